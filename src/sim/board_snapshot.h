#pragma once
// BoardSnapshot: the board model's balls as plain cells, read once per
// decision, so the bot can try every landing cell without touching the balls.
#include <cstdint>
#include <vector>

#include "levelformat/ball_color.h"
#include "levelformat/ball_state.h"
#include "board/board.h"

namespace hexpop::sim {

struct SnapshotCell {
  BallColor kind = BallColor::EMPTY;  // EMPTY: no ball
  BallColor half = BallColor::EMPTY;
  BallStateMask states = BallStateMask::None;
};

class BoardSnapshot {
 public:
  BoardSnapshot() = default;
  explicit BoardSnapshot(const Board& board);

  // EMPTY kind outside the grid or below the last row.
  const SnapshotCell& At(int row, int col) const;
  void Set(int row, int col, SnapshotCell cell);
  bool Occupied(int row, int col) const { return At(row, col).kind != BallColor::EMPTY; }
  int rows() const { return static_cast<int>(cells_.size()) / Board::maxCols; }

 private:
  std::vector<SnapshotCell> cells_;  // by cell key
};

}  // namespace hexpop::sim
