/*
 * Predicts a shot with two flood fills over a board snapshot. The first gathers the shot's group
 * from the landing cell; if it has three or more balls, those that can go are removed from a copy,
 * and the second fill, from the top row and the dandelions, finds what still hangs. An open black
 * hole or a smaller group ends the prediction before the copy is made. Both fills step through
 * ForEachNeighbour, which keeps them inside the grid.
 */
#include "sim/shot_outcome.h"

#include <array>
#include <vector>

namespace hexpop::sim {

namespace {

using Steps = std::array<Coord, 6>;

// The six neighbours of a cell as steps from an even and from an odd row,
// read once from the grid's own neighbourhood of an inner cell.
Steps StepsFrom(int row) {
  constexpr int col = 5;
  Steps steps{};
  size_t i = 0;
  for (const Coord& c : Board::GetAround(row, col, 1))
    if (!(c.row == row && c.col == col) && i < steps.size()) steps[i++] = {c.row - row, c.col - col};
  return steps;
}

// The column offsets depend on the row's parity, so rows 2 and 3 stand in for all even and odd
// rows; each set is worked out once, on the first call.
const Steps& StepsAt(int row) {
  static const Steps even = StepsFrom(2), odd = StepsFrom(3);
  return row % 2 == 0 ? even : odd;
}

template <class Visit>
void ForEachNeighbour(Coord c, Visit visit) {
  for (const Coord& s : StepsAt(c.row)) {
    const Coord n{c.row + s.row, c.col + s.col};
    if (Board::IsInGrid(n.row, n.col)) visit(n);
  }
}

constexpr BallStateMask kNeverMatches =
    BallStateMask::RADAR | BallStateMask::SHIELD1 | BallStateMask::SHIELD2 | BallStateMask::MOUTH_CLOSED;
// Locked, watered or frozen balls are here but not in kNeverMatches: they count towards the group
// and pass it on, yet stay on the board when it bursts.
constexpr BallStateMask kPeelsFirst = BallStateMask::MOUTH_CLOSED | BallStateMask::LOCK1 | BallStateMask::LOCK2 |
                                      BallStateMask::SHIELD1 | BallStateMask::SHIELD2 | BallStateMask::WATER |
                                      BallStateMask::FROZEN;

// A ball matches by either its kind or its half.
bool Matches(const SnapshotCell& cell, BallColor color) {
  if (!IsOrdinaryColor(cell.kind)) return false;
  if (cell.kind != color && cell.half != color) return false;
  return (cell.states & kNeverMatches) == BallStateMask::None;
}

bool GoesWhenHit(const SnapshotCell& cell) {
  return (cell.states & kPeelsFirst) == BallStateMask::None && cell.kind != BallColor::STONE &&
         cell.kind != BallColor::BLACK_HOLE;
}

std::vector<Coord> Group(const BoardSnapshot& board, Coord landing, BallColor color) {
  std::vector<Coord> group = {landing};
  // One row more than the board has, so a landing just below the last row has a slot too.
  std::vector<bool> seen(static_cast<size_t>((board.rows() + 1) * Board::maxCols), false);
  auto mark = [&](Coord c) {
    const size_t key = static_cast<size_t>(Board::CellKey(c.row, c.col));
    if (key >= seen.size() || seen[key]) return false;
    seen[key] = true;
    return true;
  };
  mark(landing);
  // The group grows while it is walked, hence the index; ForEachNeighbour takes its cell by value,
  // so a reallocation in push_back cannot upset the visit.
  for (size_t i = 0; i < group.size(); ++i)
    ForEachNeighbour(group[i], [&](Coord n) {
      const SnapshotCell& cell = board.At(n.row, n.col);
      // A cobwebbed ball cannot be the first step away from the shot.
      if (i == 0 && HasState(cell.states, BallState::COBWEB)) return;
      // A cobwebbed ball passed over in the first step was not marked, so it can still join
      // through a later ball of the group.
      if (Matches(cell, color) && mark(n)) group.push_back(n);
    });
  return group;
}

// Balls joined to the top row or to a dandelion through any balls.
std::vector<bool> Supported(const BoardSnapshot& board) {
  const int rows = board.rows();
  std::vector<bool> held(static_cast<size_t>(rows * Board::maxCols), false);
  std::vector<Coord> open;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < Board::maxCols; ++c) {
      const SnapshotCell& cell = board.At(r, c);
      if (cell.kind == BallColor::EMPTY || (r != 0 && cell.kind != BallColor::DANDELION)) continue;
      held[static_cast<size_t>(Board::CellKey(r, c))] = true;
      open.push_back({r, c});
    }
  while (!open.empty()) {
    const Coord c = open.back();
    open.pop_back();
    ForEachNeighbour(c, [&](Coord n) {
      if (n.row >= rows || !board.Occupied(n.row, n.col)) return;
      const size_t key = static_cast<size_t>(Board::CellKey(n.row, n.col));
      if (held[key]) return;
      held[key] = true;
      open.push_back(n);
    });
  }
  return held;
}

}  // namespace

ShotOutcome PredictShot(const BoardSnapshot& snapshot, Coord landing, BallColor color) {
  ShotOutcome out;
  ForEachNeighbour(landing, [&](Coord n) {
    const SnapshotCell& cell = snapshot.At(n.row, n.col);
    if (cell.kind == BallColor::BLACK_HOLE && !HasState(cell.states, BallState::MOUTH_CLOSED)) out.swallowed = true;
  });
  if (out.swallowed) return out;
  const std::vector<Coord> group = Group(snapshot, landing, color);
  out.group = static_cast<int>(group.size());
  // The group includes the shot, so pairs is 0 or 1 here.
  if (group.size() < 3) {
    out.pairs = out.group - 1;
    return out;
  }
  BoardSnapshot board = snapshot;
  // The shot is placed as a plain ball, so it counts in burst, and in supportCut when it lands in
  // row 0. With one plain and one frozen partner, group is 3 and burst 2.
  board.Set(landing.row, landing.col, {color, BallColor::EMPTY, BallStateMask::None});
  for (const Coord& c : group) {
    if (!GoesWhenHit(board.At(c.row, c.col))) continue;
    ++out.burst;
    if (c.row == 0) ++out.supportCut;
    board.Set(c.row, c.col, {});
  }
  // Worked out only after the whole burst is removed, or balls hanging from it would still seem
  // held.
  const std::vector<bool> held = Supported(board);
  bool ordinaryLeft = false;
  for (int r = 0; r < board.rows(); ++r)
    for (int c = 0; c < Board::maxCols; ++c) {
      const SnapshotCell& cell = board.At(r, c);
      if (cell.kind == BallColor::EMPTY) continue;
      if (!held[static_cast<size_t>(Board::CellKey(r, c))])
        ++out.dropped;
      else if (IsOrdinaryColor(cell.kind))
        ordinaryLeft = true;
    }
  // Falling balls do not count against a clear; only ordinary balls still held do.
  out.clears = !ordinaryLeft;
  return out;
}

}  // namespace hexpop::sim
