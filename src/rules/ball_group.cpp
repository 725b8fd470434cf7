/*
 * Stores accepted balls in a list and, for those in the grid, also in a table indexed by cell key,
 * so testing one is a single read. A ball must keep its row and column while the group is
 * searched.
 */
#include "rules/ball_group.h"

#include <algorithm>

#include "board/ball.h"
#include "board/ui_game.h"

namespace hexpop {

namespace {

int KeyOf(const Ball* ball) {
  return UIGame::IsInGrid(ball->row(), ball->col()) ? UIGame::CellKey(ball->row(), ball->col()) : -1;
}

}  // namespace

bool BallGroup::Contains(const Ball* ball) const {
  const int key = KeyOf(ball);
  if (key < 0) return std::find(balls_.begin(), balls_.end(), ball) != balls_.end();
  return key < static_cast<int>(byKey_.size()) && byKey_[key] == ball;
}

void BallGroup::Add(Ball* ball) {
  balls_.push_back(ball);
  const int key = KeyOf(ball);
  if (key < 0) return;
  if (key >= static_cast<int>(byKey_.size())) byKey_.resize(key + 1, nullptr);
  byKey_[key] = ball;
}

}  // namespace hexpop
