// The extra-moves offers during play and the game screen's buttons that
// lead out of the board: pause, free coins.
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_level_flow.h"
#include "shell/panel_buy.h"
#include "flow/screen_points.h"
#include "flow/ui_tweens.h"
#include "rules/rule_sounds.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// Once a level: the offer button appears and flies from the launcher to its place.
void ShowOffer(UIGame& game, bool& canUse, engine::GameObject* button) {
  // The flag is a field of the game screen, one for each offer. It is cleared before the button is
  // looked at, so the offer counts as made even when there is no button to show.
  if (!canUse) return;
  canUse = false;
  PlayCue(&SoundBase::alert);
  if (!button) return;
  button->SetActive(true);
  auto* rect = button->GetComponent<engine::RectTransform>();
  engine::GameObject* launcher = game.boxFirst();
  if (!rect || !launcher) return;
  // The button's laid-out place is read before the tween moves it, because it is where the flight
  // ends.
  const engine::Vec2 place = rect->anchoredPosition();
  // Without a camera or canvas there is no starting point, and the button simply appears at its
  // place.
  if (std::optional<engine::Vec2> from = AnchoredAtWorldPoint(*button, launcher->transform().position().xy()))
    DoAnchorPos(rect, place, 0.3f).From(*from);
}

// Adds to what is left at that moment: with 4 moves left, the ten-move offer gives 14. The moves
// are added even if the button is gone by then.
void HideAndAddMoves(engine::Ref<engine::GameObject> button, int moves) {
  if (button) button->SetActive(false);
  States::limitAmount += moves;
}

}  // namespace

void GameLevelFlow::ShowMoves10(UIGame& game) { ShowOffer(game, game.canUseMoves10, game.moves10.get()); }

void GameLevelFlow::ShowMoves3(UIGame& game) { ShowOffer(game, game.canUseMoves3, game.moves3.get()); }

void GameLevelFlow::OpenOutOfMovesPanel(UIGame&) { UIManager::OpenUI("PanelOut", std::string(UIManager::kPanels)); }

void UIGame::OnBtnMoves10() {
  // The callback holds its own reference to the button and not the screen, so it touches no UIGame
  // member when it runs.
  engine::Ref<engine::GameObject> button = moves10;
  PanelBuy::BuyItem("moves10", [button] { HideAndAddMoves(button, 10); });
}

void UIGame::OnBtnMoves3() {
  engine::Ref<engine::GameObject> button = moves3;
  PanelBuy::BuyItemAd("moves3", [button] { HideAndAddMoves(button, 3); });
}

void UIGame::OnBtnSettings() { UIManager::OpenUI("PanelPause", std::string(UIManager::kPanels)); }

void UIGame::OnBtnCoin() { PanelBuy::BuyItemAd("coins5", nullptr); }

}  // namespace hexpop
