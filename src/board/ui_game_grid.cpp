// UIGame: the hex grid. Cells are (row, col) in offset coordinates, row 0 at
// the top, odd rows shifted right by half a cell; positions are local to the
// board container.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/log.h"

namespace hexpop {

namespace {

bool IsOdd(int row) { return row % 2 != 0; }

}  // namespace

engine::Vec2 UIGame::CoordToLocalPosition(int row, int col) {
  float x = Ball::cellStartX + Ball::cellWidth * col + (IsOdd(row) ? Ball::cellHalfWidth : 0.f);
  float y = -Ball::cellHalfWidth - Ball::cellHeight * row;
  return {x, y};
}

// The row is the lowest one whose centre line is at or above the point, not
// the nearest: callers needing the true cell search its neighbourhood.
Coord UIGame::PositionToCoord(float x, float y) {
  int row = static_cast<int>((y + Ball::cellHalfWidth) / -Ball::cellHeight);
  row = std::max(row, 0);
  float shift = IsOdd(row) ? Ball::cellHalfWidth : 0.f;
  int col = static_cast<int>((x + Ball::cellHalfWidth - Ball::cellStartX - shift) / Ball::cellWidth);
  return {row, std::clamp(col, 0, maxCols - 1)};
}

// Rows from top to bottom, columns left to right; the centre cell included.
// Rows above row 0 and columns outside the row are left out.
std::vector<Coord> UIGame::GetAround(int row, int col, int radius) {
  std::vector<Coord> cells;
  for (int i = -radius; i <= radius; ++i) {
    if (row + i < 0) continue;
    int a = std::abs(i);
    int first = col - radius + ((row % 2) + a) / 2;
    int last = first + 2 * radius - a;
    for (int c = std::max(first, 0); c <= std::min(last, maxCols - 1); ++c) cells.push_back({row + i, c});
  }
  return cells;
}

std::vector<Ball*> UIGame::GetNearest(int row, int col, int radius) const {
  std::vector<Ball*> near;
  for (Coord cell : GetAround(row, col, radius))
    if (Ball* ball = GetBall(cell.row, cell.col)) near.push_back(ball);
  return near;
}

std::vector<Ball*> UIGame::GetAllNearest(const std::vector<Ball*>& balls, int radius) {
  std::vector<Ball*> all;
  if (!instance()) return all;
  for (Ball* ball : balls)
    for (Ball* near : instance()->GetNearest(ball->row(), ball->col(), radius))
      if (std::find(all.begin(), all.end(), near) == all.end()) all.push_back(near);
  return all;
}

Ball* UIGame::GetBall(int row, int col) const {
  if (!IsInGrid(row, col)) return nullptr;
  auto it = balls_.find(CellKey(row, col));
  return it == balls_.end() ? nullptr : it->second.get();
}

// A ball already in the cell is only unfixed: it stays in the scene, off the
// board. The cell a moved ball came from is not cleared here.
bool UIGame::SetBall(int row, int col, Ball* ball) {
  if (!IsInGrid(row, col)) return false;
  int key = CellKey(row, col);
  if (auto it = balls_.find(key); it != balls_.end()) {
    if (Ball* previous = it->second.get())
      previous->Unfixed();
    else
      engine::Log::Warning("原坐标（" + std::to_string(row) + "," + std::to_string(col) + "）未及时清理！");
  }
  if (ball) {
    ball->Fixed(row, col);
    balls_[key] = ball;
  } else {
    balls_.erase(key);
  }
  return true;
}

std::optional<Coord> UIGame::FindEmptyBallCoord() const {
  for (int row = 0; row < maxRows; ++row)
    for (int col = 0; col < maxCols; ++col)
      if (!GetBall(row, col)) return Coord{row, col};
  return std::nullopt;
}

// The number of radius-1 steps between two cells.
float UIGame::GetDistance(int row1, int col1, int row2, int col2) {
  float dr = static_cast<float>(std::abs(row1 - row2));
  float across = std::abs((row1 % 2) * 0.5f + static_cast<float>(col1 - col2) - (row2 % 2) * 0.5f);
  return std::max(dr, dr * 0.5f + across);
}

}  // namespace hexpop
