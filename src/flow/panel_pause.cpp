/*
 * Forwards the pause panel's switches to Utils and leaves the level by loading a scene: the map to
 * quit, the game scene to replay. Both exits do nothing while a fade is running, and otherwise
 * close the panel before the load starts. The switches have no such guard.
 */
#include "flow/panel_pause.h"

#include "shell/utils.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelPause::OnBtnSound() { Utils::SwitchSound(); }

void PanelPause::OnBtnMusic() { Utils::SwitchMusic(); }

void PanelPause::OnBtnColourBlind() { Utils::SwitchColourBlind(); }

void PanelPause::OnBtnQuit() {
  if (Utils::isFading) return;
  UIManager::CloseUI(this);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene), "UIPause_Quit");
}

void PanelPause::OnBtnReplay() {
  if (Utils::isFading) return;
  UIManager::CloseUI(this);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kGameScene), "UIPause_Replay");
}

void ReflectPanelPause(engine::Registry& r) {
  r.Class<PanelPause>("PanelPause", engine::Assembly::Game)
      .Base<engine::Component>()
      .Method("OnBtnSound", &PanelPause::OnBtnSound)
      .Method("OnBtnMusic", &PanelPause::OnBtnMusic)
      .Method("OnBtnColourBlind", &PanelPause::OnBtnColourBlind)
      .Method("OnBtnQuit", &PanelPause::OnBtnQuit)
      .Method("OnBtnReplay", &PanelPause::OnBtnReplay);
}

}  // namespace hexpop
