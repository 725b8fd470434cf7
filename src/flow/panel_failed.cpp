/*
 * Handles the choices after a lost level. Both ways to replay end in OnBtnReplay, which spends the
 * switch booster if it is on, closes the panel and loads the game scene; the video only sets a
 * bomb flag first. Scene changes are ignored while a fade is running.
 */
#include "flow/panel_failed.h"

#include "board/ui_game.h"
#include "engine/tasks/bind_to.h"
#include "flow/pre_level_boosters.h"
#include "shell/utils.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelFailed::OnEnable() { PreLevelBoosters::Reset(itemSwitch); }

void PanelFailed::OnBtnClose() {
  if (Utils::isFading) return;
  Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene), "UIFailed_Close");
}

void PanelFailed::OnBtnAim() { PreLevelBoosters::ToggleAim(); }

void PanelFailed::OnBtnSwitch() { PreLevelBoosters::ToggleSwitch(*this); }

void PanelFailed::OnBtnReplay() {
  if (Utils::isFading) return;
  PreLevelBoosters::SpendSwitchIfOn();
  UIManager::CloseUI(this);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kGameScene), "UIFailed_Replay");
}

engine::Task<> PanelFailed::ReplayAfterVideo() {
  co_await engine::BindTo(this);
  // A video that does not succeed leaves the panel as it was, with no flag set and no replay.
  if (!co_await Utils::ShowRewardedVideo("PanelFailed_Replay")) co_return;
  // The flag is static, so it outlives the scene change that follows.
  UIGame::rewardedBomb = true;
  OnBtnReplay();
}

void ReflectPanelFailed(engine::Registry& r) {
  r.Class<PanelFailed>("PanelFailed", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("itemSwitch", &PanelFailed::itemSwitch)
      .Method("OnBtnClose", &PanelFailed::OnBtnClose)
      .Method("OnBtnAim", &PanelFailed::OnBtnAim)
      .Method("OnBtnSwitch", &PanelFailed::OnBtnSwitch)
      .Method("OnBtnReplay", &PanelFailed::OnBtnReplay)
      .Method("OnBtnReplayAd", &PanelFailed::OnBtnReplayAd);
}

}  // namespace hexpop
