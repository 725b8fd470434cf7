#pragma once
// SoundBase: the one sound player of the app. Its clip slots name the sound
// cues every part of the game plays; the scene fills them. Cues are played
// once on the player's audio source and may overlap. The first player made
// lives across scene loads; a copy a later scene brings destroys itself.
//
// Only the cues in use so far have slots; a part that plays another cue adds
// its slot here.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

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

  // Single cues.
  std::shared_ptr<engine::AudioClip> pops;
  std::shared_ptr<engine::AudioClip> wave;
  std::shared_ptr<engine::AudioClip> breakableUnlock;
  std::shared_ptr<engine::AudioClip> hitEmpty;
  std::shared_ptr<engine::AudioClip> click;
  std::shared_ptr<engine::AudioClip> shoot;
  std::shared_ptr<engine::AudioClip> rocket;
  std::shared_ptr<engine::AudioClip> showStar;
  std::shared_ptr<engine::AudioClip> OutOfMoves;
  std::shared_ptr<engine::AudioClip> winSound;
  std::shared_ptr<engine::AudioClip> gameOver;
  // Cue sets: one is picked at random.
  std::vector<std::shared_ptr<engine::AudioClip>> combo;
  std::vector<std::shared_ptr<engine::AudioClip>> swish;

  // Plays the clip once; nothing for a missing clip.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  // Plays one clip of the list, picked uniformly; nothing for an empty list.
  void PlaySoundsRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

 protected:
  void Awake() override;
  void Start() override;

 private:
  friend void RegisterShellStatics(SessionStatics& statics);
  static inline engine::Ref<SoundBase> instance_;
  engine::Ref<engine::AudioSource> audioSource_;
};

void ReflectSoundBase(engine::Registry& r);

}  // namespace hexpop
