#include "sim/board_snapshot.h"

#include "board/ball.h"

namespace hexpop::sim {

namespace {
const SnapshotCell kNoBall{};
}

BoardSnapshot::BoardSnapshot(const UIGame& game) {
  for (const auto& [key, ref] : game.balls()) {
    const Ball* ball = ref.get();
    if (!ball || ball->destroyed) continue;
    Set(ball->row(), ball->col(), {ball->baseColor(), ball->halfColor(), ball->stateMask()});
  }
}

const SnapshotCell& BoardSnapshot::At(int row, int col) const {
  if (!UIGame::IsInGrid(row, col)) return kNoBall;
  const size_t key = static_cast<size_t>(UIGame::CellKey(row, col));
  return key < cells_.size() ? cells_[key] : kNoBall;
}

void BoardSnapshot::Set(int row, int col, SnapshotCell cell) {
  if (!UIGame::IsInGrid(row, col)) return;
  const size_t key = static_cast<size_t>(UIGame::CellKey(row, col));
  if (key >= cells_.size()) cells_.resize((key / UIGame::maxCols + 1) * UIGame::maxCols);
  cells_[key] = cell;
}

}  // namespace hexpop::sim
