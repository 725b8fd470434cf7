/*
 * Keeps the balls of a hexagonal field in a map from cell key to handle, and converts between
 * cells, positions and distances. Odd rows sit half a cell further along x. While a walk is open,
 * removals only null the handles, so iterators stay valid; the last EndWalk erases those entries.
 */
#include "board/board.h"

#include <algorithm>
#include <cstdlib>

#include "board/ball.h"  // the handles cast to the complete type

namespace hexpop {

namespace {

bool IsOdd(int row) { return row % 2 != 0; }

}  // namespace

engine::Vec2 Board::CoordToLocalPosition(int row, int col) {
  float x = cellStartX + cellWidth * col + (IsOdd(row) ? cellHalfWidth : 0.f);
  float y = -cellHalfWidth - cellHeight * row;
  return {x, y};
}

// The row is the lowest one whose centre line is at or above the point, not
// the nearest: callers needing the true cell search its neighbourhood.
Coord Board::PositionToCoord(float x, float y) {
  int row = static_cast<int>((y + cellHalfWidth) / -cellHeight);
  row = std::max(row, 0);
  float shift = IsOdd(row) ? cellHalfWidth : 0.f;
  // Adding half a width before truncating picks the column with the nearest centre. Unlike the
  // column, the row has no upper limit here.
  int col = static_cast<int>((x + cellHalfWidth - cellStartX - shift) / cellWidth);
  return {row, std::clamp(col, 0, maxCols - 1)};
}

std::vector<Coord> Board::GetAround(int row, int col, int radius) {
  std::vector<Coord> cells;
  for (int i = -radius; i <= radius; ++i) {
    if (row + i < 0) continue;
    int a = std::abs(i);
    // Each row away from the centre has one cell fewer. Radius 1 around column 4 covers, in the
    // adjoining rows, columns 3 to 4 if `row` is even and 4 to 5 if odd.
    int first = col - radius + ((row % 2) + a) / 2;
    int last = first + 2 * radius - a;
    for (int c = std::max(first, 0); c <= std::min(last, maxCols - 1); ++c) cells.push_back({row + i, c});
  }
  return cells;
}

float Board::GetDistance(int row1, int col1, int row2, int col2) {
  float dr = static_cast<float>(std::abs(row1 - row2));
  // Crossing a row also covers half a column. From (0,0) to (1,1), dr is 1 and across 1.5, which
  // makes 2 steps.
  float across = std::abs((row1 % 2) * 0.5f + static_cast<float>(col1 - col2) - (row2 % 2) * 0.5f);
  return std::max(dr, dr * 0.5f + across);
}

std::vector<Ball*> Board::Snapshot() const {
  std::vector<Ball*> balls;
  for (const auto& [key, ball] : cells_)
    if (Ball* b = ball.get()) balls.push_back(b);
  return balls;
}

Ball* Board::At(int row, int col) const {
  if (!IsInGrid(row, col)) return nullptr;
  auto it = cells_.find(CellKey(row, col));
  return it == cells_.end() ? nullptr : it->second.get();
}

std::optional<Board::Previous> Board::Put(int row, int col, Ball* ball) {
  if (!IsInGrid(row, col)) return std::nullopt;
  const int key = CellKey(row, col);
  Previous previous;
  if (auto it = cells_.find(key); it != cells_.end()) {
    previous.ball = it->second.get();
    // Stale means the handle is null though neither Put nor Clear emptied it during this walk.
    previous.stale = !previous.ball && !emptiedDuringWalk_.contains(key);
  }
  if (ball) {
    cells_[key] = ball;
    // Left in the set, the key would hide a handle that goes stale here later in the walk.
    emptiedDuringWalk_.erase(key);
  } else if (walkers_ > 0) {
    if (auto it = cells_.find(key); it != cells_.end()) {
      it->second = nullptr;
      emptiedDuringWalk_.insert(key);
    }
  } else {
    cells_.erase(key);
  }
  return previous;
}

void Board::Clear() {
  if (walkers_ == 0) {
    cells_.clear();
    return;
  }
  for (auto& [key, ball] : cells_) {
    ball = nullptr;
    emptiedDuringWalk_.insert(key);
  }
}

std::vector<Ball*> Board::GetNearest(int row, int col, int radius) const {
  std::vector<Ball*> near;
  for (Coord cell : GetAround(row, col, radius))
    if (Ball* ball = At(cell.row, cell.col)) near.push_back(ball);
  return near;
}

std::optional<Coord> Board::FindEmptyCoord() const {
  for (int row = 0; row < maxRows; ++row)
    for (int col = 0; col < maxCols; ++col)
      if (!At(row, col)) return Coord{row, col};
  return std::nullopt;
}

int Board::LowestRow() const {
  // Keys grow with the row, so the last live handle is in the lowest row. An empty board also
  // gives 0.
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
    if (it->second) return it->first / maxCols;
  return 0;
}

void Board::EndWalk() const {
  // The count drops first, so it stays right even when nothing was emptied.
  if (--walkers_ > 0 || emptiedDuringWalk_.empty()) return;
  for (int key : emptiedDuringWalk_)
    if (auto it = cells_.find(key); it != cells_.end() && !it->second) cells_.erase(it);
  emptiedDuringWalk_.clear();
}

}  // namespace hexpop
