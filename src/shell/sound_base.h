#pragma once
// SoundBase: the one sound player of the app. Its clip slots name the sound
// cues every part of the game plays; the scene fills them. Cues are played
// once on the player's audio source and may overlap. The first player made
// lives across scene loads; a copy a later scene brings destroys itself.
//
// Its audio source plays through the mixer group "Sound", whose exposed
// volume is "soundVolume" (Utils::InitSoundAndMusic switches both).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace engine {
class AudioSource;
}

namespace hexpop {

class SessionStatics;

class SoundBase : public engine::Component {
 public:
  ENGINE_REFLECTED(SoundBase)

  // The live player; null when the scene has none.
  static SoundBase* Instance() { return instance_.get(); }
  static constexpr std::string_view kMixerParameter = "soundVolume";
  // The mixer's "soundVolume" in decibels (0 when the mixer has none).
  static float mixerVolume();

  // Single cues.
  std::shared_ptr<engine::AudioClip> click;
  std::shared_ptr<engine::AudioClip> powerup_fill;
  std::shared_ptr<engine::AudioClip> bug;
  std::shared_ptr<engine::AudioClip> bugDissapier;
  std::shared_ptr<engine::AudioClip> pops;
  std::shared_ptr<engine::AudioClip> boiling;
  std::shared_ptr<engine::AudioClip> hit;
  std::shared_ptr<engine::AudioClip> kreakWheel;
  std::shared_ptr<engine::AudioClip> spark;
  std::shared_ptr<engine::AudioClip> winSound;
  std::shared_ptr<engine::AudioClip> gameOver;
  std::shared_ptr<engine::AudioClip> scoringStar;
  std::shared_ptr<engine::AudioClip> scoring;
  std::shared_ptr<engine::AudioClip> alert;
  std::shared_ptr<engine::AudioClip> aplauds;
  std::shared_ptr<engine::AudioClip> OutOfMoves;
  std::shared_ptr<engine::AudioClip> Boom;
  std::shared_ptr<engine::AudioClip> black_hole;
  std::shared_ptr<engine::AudioClip> coins;
  std::shared_ptr<engine::AudioClip> lightning;
  std::shared_ptr<engine::AudioClip> bubble_cannon;
  std::shared_ptr<engine::AudioClip> leaf;
  std::shared_ptr<engine::AudioClip> wave;
  std::shared_ptr<engine::AudioClip> showStar;
  std::shared_ptr<engine::AudioClip> breakableUnlock;
  std::shared_ptr<engine::AudioClip> popupStart;
  std::shared_ptr<engine::AudioClip> hitEmpty;
  std::shared_ptr<engine::AudioClip> rocket;
  std::shared_ptr<engine::AudioClip> open;
  std::shared_ptr<engine::AudioClip> close;
  std::shared_ptr<engine::AudioClip> shoot;
  // Cue sets: one is picked at random.
  std::vector<std::shared_ptr<engine::AudioClip>> powerup_click;
  std::vector<std::shared_ptr<engine::AudioClip>> combo;
  std::vector<std::shared_ptr<engine::AudioClip>> swish;
  std::vector<std::shared_ptr<engine::AudioClip>> baby;
  std::vector<std::shared_ptr<engine::AudioClip>> character;
  // Clips started by PlayLimitSound in the last 0.01 s.
  std::vector<std::shared_ptr<engine::AudioClip>> clipsPlaying;

  // Plays the clip once; nothing for a missing clip.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  // Plays one clip of the list, picked uniformly; nothing for an empty list.
  void PlaySoundsRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
  // Plays the clip unless the same clip started less than 0.01 s ago.
  void PlayLimitSound(const std::shared_ptr<engine::AudioClip>& clip);
  static constexpr float kLimitSeconds = 0.01f;

  engine::AudioSource* audioSource() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task<> ForgetAfterLimit(std::shared_ptr<engine::AudioClip> clip);

  friend void RegisterShellStatics(SessionStatics& statics);
  static inline engine::Ref<SoundBase> instance_;
  engine::Ref<engine::AudioSource> audioSource_;
};

void ReflectSoundBase(engine::Registry& r);

}  // namespace hexpop
