/*
 * Turns an Escape press into one action, chosen in order: nothing during a fade, the close of the
 * active top panel, or the settings button while a level is being played.
 */
#include "flow/back_key.h"

#include "board/ui_game.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "shell/utils.h"
#include "state/ui/panel_common.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// Matched by exact object name, so renaming either panel would make the key close it.
bool IsBanner(const engine::GameObject& panel) {
  return panel.name() == "PanelReady" || panel.name() == "PanelVictory";
}

}  // namespace

void BackKey::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Press();
}

void BackKey::Press() {
  if (Utils::isFading) return;
  // An active panel always ends the press here, even a banner, so the key cannot pause the game
  // behind it.
  if (PanelCommon* top = PanelCommon::curPanel.get(); top && top->gameObject()->activeInHierarchy()) {
    if (!IsBanner(*top->gameObject())) top->gameObject()->SendMessage("OnBtnClose");
    return;
  }
  const GameState phase = Utils::gameStatus();
  if (UIGame* game = UIGame::instance(); game && (phase == GameState::Playing || phase == GameState::Shooting))
    game->OnBtnSettings();
}

void ReflectBackKey(engine::Registry& r) {
  r.Class<BackKey>("BackKey", engine::Assembly::Game).Base<engine::Component>().StaticMethod("Press", &BackKey::Press);
}

}  // namespace hexpop
