#include "shell/sound_base.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"

namespace hexpop {

void SoundBase::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::World::Destroy(gameObject());
    return;
  }
  instance_ = this;
  audioSource_ = GetComponent<engine::AudioSource>();
  if (!audioSource_) audioSource_ = gameObject()->AddComponent<engine::AudioSource>();
}

// Kept from the first frame on: moving the object out of its scene while the
// scene is still being built is not safe.
void SoundBase::Start() {
  if (!gameObject()->parent()) gameObject()->DontDestroyOnLoad();
}

void SoundBase::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip && audioSource_) audioSource_->PlayOneShot(clip);
}

void SoundBase::PlaySoundsRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (clips.empty()) return;
  PlaySound(clips[engine::Random::Shared().Range(0, static_cast<int>(clips.size()))]);
}

void ReflectSoundBase(engine::Registry& r) {
  r.Class<SoundBase>("SoundBase", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("pops", &SoundBase::pops)
      .Field("wave", &SoundBase::wave)
      .Field("breakableUnlock", &SoundBase::breakableUnlock)
      .Field("hitEmpty", &SoundBase::hitEmpty)
      .Field("click", &SoundBase::click)
      .Field("shoot", &SoundBase::shoot)
      .Field("rocket", &SoundBase::rocket)
      .Field("showStar", &SoundBase::showStar)
      .Field("OutOfMoves", &SoundBase::OutOfMoves)
      .Field("winSound", &SoundBase::winSound)
      .Field("gameOver", &SoundBase::gameOver)
      .Field("combo", &SoundBase::combo)
      .Field("swish", &SoundBase::swish);
}

}  // namespace hexpop
