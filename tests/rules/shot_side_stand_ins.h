#pragma once
// Weak stand-ins for the operations of the shot, queue, score, booster and
// level-flow code that the rules call, so the rule tests and the rule
// benchmark link while that code is still being written. The game's own
// definitions replace these wherever they are linked; delete this file once
// they all exist. Include it from one source file of a program.
#include "board/ball.h"
#include "board/ui_game.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

__attribute__((weak)) void UIGame::SetComboCount(int count) { comboCount_ = count; }

__attribute__((weak)) void UIGame::FlyText(engine::GameObject*) {}

__attribute__((weak)) engine::Task<void> UIGame::FillBoost(std::vector<engine::Vec2>, engine::Vec2,
                                                           std::shared_ptr<engine::Template>,
                                                           std::function<void()> onComplete) {
  if (onComplete) onComplete();
  co_return;
}

__attribute__((weak)) void UIGame::SetColorsForNewBall() {}

__attribute__((weak)) void UIGame::OnWin() { Utils::gameStatus = GameState::Win; }

__attribute__((weak)) void Ball::UseBoost() { States::curBoost = nullptr; }

}  // namespace hexpop
