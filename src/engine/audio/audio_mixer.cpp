/*
 * Keeps group volumes in decibels and turns them into linear gains when sources ask. Parameters
 * are found by exposed name, gains by group name, and a change is pushed to the enabled sources,
 * which then read their gain back from here.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

float DecibelsToGain(float decibels) {
  // The limit itself is silent: −80 gives 0, while −20 gives 10^(−1) = 0.1. Levels above 0 give
  // more than 1, which AudioSource::GainOf caps.
  if (!(decibels > kSilenceDecibels)) return 0;  // NaN is silence too
  return std::pow(10.f, decibels / 20.f);
}

AudioMixer& AudioMixer::Main() {
  static AudioMixer* mixer = [] {
    auto* m = new AudioMixer;  // lives for the program; sources may outlive static destruction order
    m->AddGroup("Sound", "soundVolume");
    m->AddGroup("Music", "musicVolume");
    return m;
  }();
  return *mixer;
}

void AudioMixer::AddGroup(std::string group, std::string exposedName) {
  groups_.push_back({std::move(group), std::move(exposedName), 0});
}

bool AudioMixer::SetFloat(const std::string& exposedName, float decibels) {
  for (Group& g : groups_)
    if (g.exposedName == exposedName) {
      // Must be stored first: the sources recompute their gains from this value.
      g.decibels = decibels;
      AudioSource::ApplyMixerToAll();
      return true;
    }
  Log::Warning("AudioMixer has no exposed parameter '" + exposedName + "'");
  return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view exposedName) const {
  for (const Group& g : groups_)
    if (g.exposedName == exposedName) return g.decibels;
  return std::nullopt;
}

float AudioMixer::GroupGain(std::string_view group) const {
  for (const Group& g : groups_)
    if (g.name == group) return DecibelsToGain(g.decibels);
  // A factor of 1 leaves the source's own volume unchanged.
  return 1;
}

void ReflectAudioMixer(Registry& r) {
  r.Class<AudioMixer>("AudioMixer", Assembly::Engine)
      .StaticProperty("main", [] { return &AudioMixer::Main(); })
      .Method("SetFloat", &AudioMixer::SetFloat, {"name", "value"});
}

}  // namespace engine
