/*
 * Prepares and starts a level from the map. Each opening resets the boosters and draws the stored
 * stars of States::openLevel; confirming moves the session to Ready, spends the switch booster if
 * it is on, closes the panel and loads the game scene.
 */
#include "flow/panel_play.h"

#include "engine/ui/image.h"
#include "flow/level_record.h"
#include "flow/pre_level_boosters.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void ShowStarRow(engine::GameObject* row, int count) {
  if (!row) return;
  // The child's index decides its sprite, so with a count of 2 children 0 and 1 are lit and child
  // 2 is empty. A child without an image still takes up an index.
  for (size_t i = 0; i < row->childCount(); ++i)
    if (auto* image = row->child(i)->GetComponent<engine::Image>())
      image->sprite = Utils::LoadSprite(static_cast<int>(i) < count ? "UI/icon_star" : "UI/icon_star_empty");
}

void PanelPlay::OnEnable() {
  PreLevelBoosters::Reset(itemSwitch);
  ShowStarRow(stars.get(), LevelRecord::StoredStars(States::openLevel));
}

void PanelPlay::OnBtnAim() { PreLevelBoosters::ToggleAim(); }

void PanelPlay::OnBtnSwitch() { PreLevelBoosters::ToggleSwitch(*this); }

void PanelPlay::OnBtnConfirm() {
  if (Utils::isFading) return;
  GameSession::Current().phase().Change(GameState::Ready, "the play panel's confirm");
  PreLevelBoosters::SpendSwitchIfOn();
  UIManager::CloseUI(this);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kGameScene));
}

void ReflectPanelPlay(engine::Registry& r) {
  r.Class<PanelPlay>("PanelPlay", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("itemSwitch", &PanelPlay::itemSwitch)
      .Field("stars", &PanelPlay::stars)
      .Method("OnBtnAim", &PanelPlay::OnBtnAim)
      .Method("OnBtnSwitch", &PanelPlay::OnBtnSwitch)
      .Method("OnBtnConfirm", &PanelPlay::OnBtnConfirm);
}

}  // namespace hexpop
