// The failure: the event, the board falls, the failed panel. Nothing is
// stored, and the phase stays Playing: with no moves left no shot starts.
#include <algorithm>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "flow/game_level_flow.h"
#include "rules/rule_sounds.h"
#include "services/services.h"
#include "shell/game_events.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

engine::Task<> FailSequence(UIGame& game) {
  co_await engine::BindTo(&game);
  const std::vector<Ball*> board = BallsOnBoard(game);
  GameEvents::LevelFailed(States::openLevel, static_cast<int>(board.size()), States::stars);
  PlayCue(&SoundBase::gameOver);
  float fall = 0.2f;
  for (Ball* ball : board) fall = std::max(fall, ball->StartFall());
  if (Utils::vibrate) services::Services::haptics().Play(services::HapticPattern::Failure);
  co_await engine::Delay(fall * 0.5);
  UIManager::OpenUI("PanelFailed", std::string(UIManager::kPanels));
}

}  // namespace

std::vector<Ball*> BallsOnBoard(const UIGame& game) {
  std::vector<Ball*> board;
  for (const auto& [key, ball] : game.balls())
    if (ball) board.push_back(ball.get());
  return board;
}

void GameLevelFlow::OnFailed(UIGame& game) { FailSequence(game); }

}  // namespace hexpop
