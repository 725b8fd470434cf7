#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Sources between OnEnable and OnDisable: the ones a mixer change reaches.
// Never destroyed: sources still alive at exit may leave it from their destructors.
std::vector<AudioSource*>& Enabled() {
  static auto& sources = *new std::vector<AudioSource*>;
  return sources;
}

}  // namespace

// A new output has none of the old one's voices: the loops that were asked
// for start again (one-shots are short cues; they are not repeated).
void AudioSource::RestartLoops() {
  for (AudioSource* s : std::vector<AudioSource*>(Enabled()))
    if (s->loop && s->playAsked_) s->Play();
}

// Destruction passes OnDisable first; this covers a source deleted some other way.
AudioSource::~AudioSource() {
  if (listed_) OnDisable();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  ApplyGains();
}

float AudioSource::GainOf(const Voice& v) const {
  return std::min(1.f, volume_ * v.scale * AudioMixer::Main().GroupGain(mixerGroup));
}

void AudioSource::ApplyGains() {
  AudioDevice& device = AudioOutput::Device();
  if (main_.id != kNoVoice) device.SetGain(main_.id, GainOf(main_));
  for (const Voice& v : oneShots_) device.SetGain(v.id, GainOf(v));
}

void AudioSource::ApplyMixerToAll() {
  for (AudioSource* s : Enabled()) s->ApplyGains();
}

VoiceId AudioSource::StartVoice(const AudioClip* c, bool looping, float scale, const char* call) {
  if (!c) {
    Log::Warning(std::string("AudioSource.") + call + " on '" + OwnerName(*this) + "' has no clip to play");
    return kNoVoice;
  }
  if (!c->sound()) return kNoVoice;
  return AudioOutput::Device().Play(*c->sound(), looping, GainOf({kNoVoice, scale}));
}

void AudioSource::Play() {
  AudioDevice& device = AudioOutput::Device();
  if (main_.id != kNoVoice) device.Stop(main_.id);
  playAsked_ = true;
  main_.id = StartVoice(clip.get(), loop, 1, "Play");
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  AudioDevice& device = AudioOutput::Device();
  // Finished voices are forgotten here, so the list stays as long as the overlap.
  std::erase_if(oneShots_, [&](const Voice& v) { return !device.IsPlaying(v.id); });
  float scale = std::max(0.f, volumeScale);
  VoiceId id = StartVoice(oneShot.get(), false, scale, "PlayOneShot");
  if (id != kNoVoice) oneShots_.push_back({id, scale});
}

void AudioSource::Stop() {
  playAsked_ = false;
  if (main_.id == kNoVoice && oneShots_.empty()) return;
  AudioDevice& device = AudioOutput::Device();
  if (main_.id != kNoVoice) device.Stop(main_.id);
  main_.id = kNoVoice;
  for (const Voice& v : oneShots_) device.Stop(v.id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return main_.id != kNoVoice && AudioOutput::Device().IsPlaying(main_.id); }

int AudioSource::playingVoiceCount() const {
  const AudioDevice& device = AudioOutput::Device();
  int count = isPlaying() ? 1 : 0;
  for (const Voice& v : oneShots_) count += device.IsPlaying(v.id) ? 1 : 0;
  return count;
}

void AudioSource::OnEnable() {
  static const bool told = (AudioOutput::SetInstalledHandler(&AudioSource::RestartLoops), true);
  (void)told;
  Enabled().push_back(this);
  listed_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(Enabled(), this);
  listed_ = false;
}

void ReflectAudioSource(Registry& r) {
  r.Class<AudioSource>("AudioSource", Assembly::Engine)
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("clip", &AudioSource::clip)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mixerGroup", &AudioSource::mixerGroup)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("PlayOneShot", &AudioSource::PlayOneShot, {"clip", {"volumeScale", Value(1.f)}});
}

}  // namespace engine
