#pragma once
// The rules' sound cues, played through the one sound player; nothing plays
// while the scene has none (a board under test, a headless check).
#include <memory>
#include <vector>

#include "shell/sound_base.h"

namespace hexpop {

using SoundClip = std::shared_ptr<engine::AudioClip>;

inline void PlayCue(SoundClip SoundBase::*clip) {
  if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->*clip);
}

inline void PlayRandomCue(std::vector<SoundClip> SoundBase::*clips) {
  if (SoundBase* sound = SoundBase::Instance()) sound->PlaySoundsRandom(sound->*clips);
}

}  // namespace hexpop
