/*
 * Handles the back button by checking the game's state, clicking and loading the map scene.
 */
#include "shell/back_to_map.h"

#include "shell/sound_base.h"
#include "shell/utils.h"

namespace hexpop {

void BackToMap::OnBtnBack() {
  // Checked before the sound, so a refused tap is silent as well.
  if (Utils::isFading || Utils::gameStatus() == GameState::Shooting) return;
  if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene));
}

void ReflectBackToMap(engine::Registry& r) {
  r.Class<BackToMap>("BackToMap", engine::Assembly::Game)
      .Base<engine::Component>()
      .Method("OnBtnBack", &BackToMap::OnBtnBack);
}

}  // namespace hexpop
