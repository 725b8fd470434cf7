#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr Uint16 kChunkFrames = 1024;

struct Voice {
  const std::vector<int16_t>* samples = nullptr;  // null: the slot is free
  size_t position = 0;                            // in samples, not frames
  bool loop = false;
  float gain = 0;
  VoiceId id = kNoVoice;
};

float ClampedGain(float gain) { return std::clamp(gain, 0.f, 1.f); }

// Every value the game thread and the callback share is touched only with
// the device locked (SDL holds the lock while the callback runs).
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

struct SdlAudioDevice::Voices {
  SDL_AudioDeviceID device = 0;
  std::array<Voice, kChannels> slots{};
  std::vector<float> mix;  // the callback's sum, one chunk long
  VoiceId serial = 0;

  ~Voices() {
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
  }

  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<Voices*>(self)->Fill(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
  }

  void Fill(int16_t* out, size_t count) {
    mix.assign(count, 0.f);  // capacity reserved at opening: no allocation here
    for (Voice& voice : slots)
      if (voice.samples) Add(voice);
    for (size_t i = 0; i < count; ++i) out[i] = int16_t(std::clamp(mix[i], -32768.f, 32767.f));
  }

  // A looping voice wraps within the chunk, so the seam is sample-exact.
  void Add(Voice& voice) {
    const std::vector<int16_t>& samples = *voice.samples;
    for (size_t i = 0; i < mix.size(); ++i) {
      if (voice.position >= samples.size()) {
        if (!voice.loop) {
          voice.samples = nullptr;
          return;
        }
        voice.position = 0;
      }
      mix[i] += float(samples[voice.position++]) * voice.gain;
    }
  }

  // The slot that still plays `voice`, or null when it has ended or its slot
  // went to a newer voice. Call with the device locked.
  Voice* Find(VoiceId voice) {
    if (voice == kNoVoice) return nullptr;
    Voice& slot = slots[size_t(voice % kChannels)];
    return slot.id == voice && slot.samples ? &slot : nullptr;
  }
};

namespace {

class SdlSound final : public AudioDevice::Sound {
 public:
  SdlSound(std::vector<int16_t> samples, const std::shared_ptr<SdlAudioDevice::Voices>& voices)
      : samples_(std::move(samples)), voices_(voices) {}
  // A freed clip stops its voices first, as the callback reads its samples.
  ~SdlSound() override {
    auto voices = voices_.lock();
    if (!voices) return;
    DeviceLock lock(voices->device);
    for (Voice& voice : voices->slots)
      if (voice.samples == &samples_) voice.samples = nullptr;
  }
  const std::vector<int16_t>& samples() const { return samples_; }
  bool BelongsTo(const SdlAudioDevice::Voices& voices) const { return voices_.lock().get() == &voices; }

 private:
  std::vector<int16_t> samples_;  // in the device's format
  std::weak_ptr<SdlAudioDevice::Voices> voices_;
};

// The WAV's samples converted to the device's format; false, with `error`
// set, when the file is not a WAV SDL can read or convert.
bool ReadWav(const std::string& path, std::vector<int16_t>& samples, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec spec;
  Uint8* wav = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(file, /*freesrc=*/1, &spec, &wav, &length)) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kOutputChannels, kFrequency) <
      0) {
    error = std::string("cannot convert its samples: ") + SDL_GetError();
    SDL_FreeWAV(wav);
    return false;
  }
  std::vector<Uint8> buffer(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), wav, length);
  SDL_FreeWAV(wav);
  cvt.buf = buffer.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert its samples: ") + SDL_GetError();
    return false;
  }
  const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
  // Whole frames only, so a voice always ends on a frame.
  samples.resize(bytes / sizeof(int16_t) / kOutputChannels * kOutputChannels);
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
  return true;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<Voices> voices) : voices_(std::move(voices)) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  auto voices = std::make_shared<Voices>();
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kChunkFrames;
  wanted.callback = &Voices::Callback;
  wanted.userdata = voices.get();
  SDL_AudioSpec obtained;
  // No changes allowed: SDL converts for the hardware, the clips stay in one format.
  voices->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (!voices->device) {
    error = std::string("SDL audio: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  voices->mix.reserve(std::max<size_t>(obtained.size / sizeof(int16_t), size_t(kChunkFrames) * kOutputChannels));
  SDL_PauseAudioDevice(voices->device, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(voices)));
}

SdlAudioDevice::~SdlAudioDevice() {
  voices_.reset();  // closes the device; clips still alive find it gone
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const AudioDevice::Sound> SdlAudioDevice::Load(const std::string& path, std::string& error) {
  std::vector<int16_t> samples;
  if (!ReadWav(path, samples, error)) return nullptr;
  return std::make_shared<const SdlSound>(std::move(samples), voices_);
}

VoiceId SdlAudioDevice::Play(const Sound& sound, bool loop, float gain) {
  // A clip loaded while the output was silent, or on an earlier device, has
  // no samples here.
  auto* clip = dynamic_cast<const SdlSound*>(&sound);
  if (!clip || !clip->BelongsTo(*voices_) || clip->samples().empty()) return kNoVoice;
  DeviceLock lock(voices_->device);
  auto free = std::find_if(voices_->slots.begin(), voices_->slots.end(), [](const Voice& v) { return !v.samples; });
  if (free == voices_->slots.end()) return kNoVoice;  // every voice busy: the cue is dropped
  const VoiceId id = ++voices_->serial * kChannels + VoiceId(free - voices_->slots.begin());
  *free = Voice{&clip->samples(), 0, loop, ClampedGain(gain), id};
  return id;
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
  DeviceLock lock(voices_->device);
  if (Voice* slot = voices_->Find(voice)) slot->gain = ClampedGain(gain);
}

void SdlAudioDevice::Stop(VoiceId voice) {
  DeviceLock lock(voices_->device);
  if (Voice* slot = voices_->Find(voice)) slot->samples = nullptr;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  DeviceLock lock(voices_->device);
  return voices_->Find(voice) != nullptr;
}

}  // namespace engine::sdl

namespace engine {

std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error) { return sdl::SdlAudioDevice::Open(error); }

// SDL frees its per-thread data only for the threads it made itself.
void ReleasePlatformThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
