/*
 * Keeps one sound player and starts clips on its audio source. Awake claims the static instance
 * and secures the source, and Start then takes the object out of its scene. The play methods all
 * end in PlaySound, which holds the checks for a missing clip or source. PlayLimitSound adds a
 * short memory of started clips, which a delayed task clears.
 */
#include "shell/sound_base.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/tasks/tasks.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"

namespace hexpop {

// A surplus player returns before it looks for a source, so its audioSource_ stays null and
// PlaySound on it does nothing.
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
  // An object that sits under a parent is left there and not marked to survive scene loads.
  if (!gameObject()->parent()) gameObject()->DontDestroyOnLoad();
}

// In decibels 0 means unchanged level, so a missing parameter reads as full volume and not as
// silence.
float SoundBase::mixerVolume() {
  return engine::AudioMixer::Main().GetFloat(kMixerParameter).value_or(0);
}

engine::AudioSource* SoundBase::audioSource() const { return audioSource_.get(); }

void SoundBase::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip && audioSource_) audioSource_->PlayOneShot(clip);
}

void SoundBase::PlaySoundsRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (clips.empty()) return;
  // The upper bound has to be exclusive: three clips give Range(0, 3) and an index from 0 to 2.
  PlaySound(clips[engine::Random::Shared().Range(0, static_cast<int>(clips.size()))]);
}

// Clips are matched by pointer, so two separately loaded objects with the same sound do not limit
// each other. The clip is noted before it plays, and a second call is dropped until the task
// started here has removed the note. That task is not awaited, so the caller goes on at once.
void SoundBase::PlayLimitSound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return;
  clipsPlaying.push_back(clip);
  PlaySound(clip);
  ForgetAfterLimit(clip);
}

// The clip is taken by value because the coroutine outlasts the call, and a reference could dangle
// after the first wait.
engine::Task<> SoundBase::ForgetAfterLimit(std::shared_ptr<engine::AudioClip> clip) {
  co_await engine::BindTo(this);
  co_await engine::Delay(kLimitSeconds);
  std::erase(clipsPlaying, clip);
}

void ReflectSoundBase(engine::Registry& r) {
  r.Class<SoundBase>("SoundBase", engine::Assembly::Game)
      .Base<engine::Component>()
      .StaticProperty("mixerVolume", &SoundBase::mixerVolume)
      .Field("click", &SoundBase::click)
      .Field("powerup_fill", &SoundBase::powerup_fill)
      .Field("bug", &SoundBase::bug)
      .Field("bugDissapier", &SoundBase::bugDissapier)
      .Field("pops", &SoundBase::pops)
      .Field("boiling", &SoundBase::boiling)
      .Field("hit", &SoundBase::hit)
      .Field("kreakWheel", &SoundBase::kreakWheel)
      .Field("spark", &SoundBase::spark)
      .Field("winSound", &SoundBase::winSound)
      .Field("gameOver", &SoundBase::gameOver)
      .Field("scoringStar", &SoundBase::scoringStar)
      .Field("scoring", &SoundBase::scoring)
      .Field("alert", &SoundBase::alert)
      .Field("aplauds", &SoundBase::aplauds)
      .Field("OutOfMoves", &SoundBase::OutOfMoves)
      .Field("Boom", &SoundBase::Boom)
      .Field("black_hole", &SoundBase::black_hole)
      .Field("coins", &SoundBase::coins)
      .Field("lightning", &SoundBase::lightning)
      .Field("bubble_cannon", &SoundBase::bubble_cannon)
      .Field("leaf", &SoundBase::leaf)
      .Field("wave", &SoundBase::wave)
      .Field("showStar", &SoundBase::showStar)
      .Field("breakableUnlock", &SoundBase::breakableUnlock)
      .Field("popupStart", &SoundBase::popupStart)
      .Field("hitEmpty", &SoundBase::hitEmpty)
      .Field("rocket", &SoundBase::rocket)
      .Field("open", &SoundBase::open)
      .Field("close", &SoundBase::close)
      .Field("shoot", &SoundBase::shoot)
      .Field("powerup_click", &SoundBase::powerup_click)
      .Field("combo", &SoundBase::combo)
      .Field("swish", &SoundBase::swish)
      .Field("baby", &SoundBase::baby)
      .Field("character", &SoundBase::character);
}

}  // namespace hexpop
