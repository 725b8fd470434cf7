// UIGame: putting balls into the board's cells and taking them out.
#include <algorithm>
#include <string>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/log.h"

namespace hexpop {

std::vector<Ball*> UIGame::GetAllNearest(const std::vector<Ball*>& balls, int radius) {
  std::vector<Ball*> all;
  for (Ball* ball : balls)
    for (Ball* near : ball->GetNearest(radius))
      if (std::find(all.begin(), all.end(), near) == all.end()) all.push_back(near);
  return all;
}

// A ball already in the cell is only unfixed: it stays in the scene, off the
// board. The cell a moved ball came from is not cleared here.
bool UIGame::SetBall(int row, int col, Ball* ball) {
  const std::optional<Board::Previous> previous = board_.Put(row, col, ball);
  if (!previous) return false;
  if (previous->ball) previous->ball->Unfixed();
  if (previous->stale)
    engine::Log::Warning("原坐标（" + std::to_string(row) + "," + std::to_string(col) + "）未及时清理！");
  if (ball) {
    ball->SetGame(this);
    ball->Fixed(row, col);
  }
  return true;
}

}  // namespace hexpop
