/*
 * Copies the board's balls into a flat vector of cells, leaving out destroyed ones. Reads outside
 * the grid or past the vector return one shared empty cell; writes outside the grid are ignored.
 */
#include "sim/board_snapshot.h"

#include "board/ball.h"

namespace hexpop::sim {

namespace {
const SnapshotCell kNoBall{};
}

BoardSnapshot::BoardSnapshot(const Board& board) {
  for (const auto& [key, ref] : board.balls()) {
    const Ball* ball = ref.get();
    if (!ball || ball->destroyed) continue;
    Set(ball->row(), ball->col(), {ball->baseColor(), ball->halfColor(), ball->stateMask()});
  }
}

const SnapshotCell& BoardSnapshot::At(int row, int col) const {
  if (!Board::IsInGrid(row, col)) return kNoBall;
  const size_t key = static_cast<size_t>(Board::CellKey(row, col));
  return key < cells_.size() ? cells_[key] : kNoBall;
}

void BoardSnapshot::Set(int row, int col, SnapshotCell cell) {
  if (!Board::IsInGrid(row, col)) return;
  const size_t key = static_cast<size_t>(Board::CellKey(row, col));
  // Grows by whole rows, which keeps rows() exact: with 10 columns, key 25 would give 30 cells.
  if (key >= cells_.size()) cells_.resize((key / Board::maxCols + 1) * Board::maxCols);
  cells_[key] = cell;
}

}  // namespace hexpop::sim
