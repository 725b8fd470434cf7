#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// SDL2_mixer is loaded when the output opens (on the opening thread), not
// when the program starts: it brings a dozen decoder libraries of its own
// (MIDI synthesis with its GLib, tracker modules, FLAC, MP3, Opus) whose
// loading and start-up code cost 4-5 ms before main on every start.
#define HEXPOP_MIXER_CALLS(X)                                                                                     \
  X(OpenAudio) X(Init) X(Quit) X(CloseAudio) X(AllocateChannels) X(HaltChannel) X(LoadWAV_RW) X(FreeChunk)     \
  X(GroupAvailable) X(Volume) X(PlayChannel) X(Playing)

struct Mixer {
#define HEXPOP_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
  HEXPOP_MIXER_CALLS(HEXPOP_MIXER_POINTER)
#undef HEXPOP_MIXER_POINTER
  std::string error;  // why it could not be loaded; empty when it was
};

Mixer LoadMixer() {
  Mixer m;
  void* library = nullptr;
  for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
    if ((library = SDL_LoadObject(name))) break;
  if (!library) {
    m.error = std::string("SDL_mixer could not be loaded: ") + SDL_GetError();
    return m;
  }
#define HEXPOP_MIXER_RESOLVE(name)                                                                           \
  m.name = reinterpret_cast<decltype(&::Mix_##name)>(SDL_LoadFunction(library, "Mix_" #name));               \
  if (!m.name && m.error.empty()) m.error = "SDL_mixer has no Mix_" #name;
  HEXPOP_MIXER_CALLS(HEXPOP_MIXER_RESOLVE)
#undef HEXPOP_MIXER_RESOLVE
  return m;
}

// Loaded once, by whichever thread asks first; never unloaded.
const Mixer& Mix() {
  static const Mixer mixer = LoadMixer();
  return mixer;
}

class SdlSound final : public AudioDevice::Sound {
 public:
  explicit SdlSound(Mix_Chunk* chunk) : chunk_(chunk) {}
  // Freeing a chunk also silences the channels still playing it.
  ~SdlSound() override { Mix().FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

int MixerVolume(float gain) { return int(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (!Mix().error.empty()) {
    error = Mix().error;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // WAV needs no decoder library; without Vorbis only .ogg clips fail to load.
  // The opening thread logs nothing: the warning waits for the first load.
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice);
  if ((Mix().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    device->openingWarning_ = std::string("Audio: no OGG decoder (") + Mix_GetError() + "); .ogg clips will not load";
  Mix().AllocateChannels(kChannels);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix().HaltChannel(-1);
  Mix().CloseAudio();
  Mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const AudioDevice::Sound> SdlAudioDevice::Load(const std::string& path, std::string& error) {
  if (!openingWarning_.empty()) Log::Warning(std::exchange(openingWarning_, {}));
  // The file is opened and closed here: the mixer's own file loader leaks
  // the file handle when the contents are not a sound.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Chunk* chunk = Mix().LoadWAV_RW(file, /*freesrc=*/0);
  SDL_RWclose(file);
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  return std::make_shared<const SdlSound>(chunk);
}

VoiceId SdlAudioDevice::Play(const Sound& sound, bool loop, float gain) {
  // A clip loaded while the output was silent has no samples here.
  auto* samples = dynamic_cast<const SdlSound*>(&sound);
  if (!samples) return kNoVoice;
  int channel = Mix().GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return kNoVoice;  // every voice busy: the cue is dropped
  // The volume is set before the start so no sample plays at the old one.
  Mix().Volume(channel, MixerVolume(gain));
  if (Mix().PlayChannel(channel, samples->chunk(), loop ? -1 : 0) < 0) {
    Log::Warning(std::string("Audio: cannot start a voice: ") + Mix_GetError());
    return kNoVoice;
  }
  VoiceId id = ++serial_ * kChannels + VoiceId(channel);
  voiceOnChannel_[size_t(channel)] = id;
  return id;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  int channel = int(voice % kChannels);
  if (voiceOnChannel_[size_t(channel)] != voice || !Mix().Playing(channel)) return -1;
  return channel;
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix().Volume(channel, MixerVolume(gain));
}

void SdlAudioDevice::Stop(VoiceId voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    Mix().HaltChannel(channel);
    voiceOnChannel_[size_t(channel)] = kNoVoice;
  }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

}  // namespace engine::sdl

namespace engine {

std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error) { return sdl::SdlAudioDevice::Open(error); }

// SDL frees its per-thread data only for the threads it made itself.
void ReleasePlatformThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
