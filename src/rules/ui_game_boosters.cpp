// UIGame: cancelling the selected booster.
#include "board/ball.h"
#include "board/ui_game.h"
#include "state/states.h"

namespace hexpop {

void UIGame::OnBtnCancel() {
  Ball* ball = ballCatapult.get();
  if (!ball) return;
  States::curBoost = nullptr;
  States::curBoostName = "";
  ball->ClearBoost();
}

}  // namespace hexpop
