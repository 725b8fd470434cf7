/*
 * Checks a level against the rules and collects the problems as text instead of stopping at the
 * first. Level-wide values are tested first, then each cell for its own fields and for a chain of
 * balls up to row 0. That chain comes from a flood fill over the whole board, made once before the
 * cell loop. A cell reports at most one problem of its fields, plus one if it is not joined.
 */
#include "levelformat/level_check.h"

#include <bit>

#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"

namespace hexpop {
namespace {

constexpr int kCols = LevelData::maxCols;

// Positions off the board count as holding no ball, so the flood fill can ask about neighbours
// without checking the edges. The size test also covers a last row that is cut short.
bool HoldsBall(std::span<const int32_t> cells, int row, int col) {
  if (row < 0 || col < 0 || col >= kCols) return false;
  size_t index = size_t(row) * kCols + size_t(col);
  return index < cells.size() && MakesBall(DecodeCell(cells[index]));
}

bool InPool(int32_t colorPool, int color) {
  // Colour c is bit c - 1: a pool of 5, binary 101, holds colours 1 and 3. The range test comes
  // first and keeps the shift valid.
  return color >= 1 && color <= kOrdinaryColorCount && ((uint32_t(colorPool) >> (color - 1)) & 1u);
}

std::string Where(size_t index) {
  return "row " + std::to_string(index / kCols) + ", column " + std::to_string(index % kCols);
}

// The problem of one cell, or "" when it is fine.
std::string CellProblem(int32_t value, int32_t colorPool) {
  CellFields cell = DecodeCell(value);
  if (!MakesBall(cell)) return value == 0 ? "" : "an empty cell with stray bits";
  // Bits from 14 up belong to no state. This comes before the count, which would take such a bit
  // for a state.
  if (uint32_t(cell.states) >= (1u << uint32_t(BallState::MAX))) return "an unknown state bit";
  int stateCount = std::popcount(uint32_t(cell.states));
  if (stateCount > 1) return "more than one state";
  BallColor kind = BallColor(cell.kind);
  if (IsOrdinaryColor(kind) && !InPool(colorPool, cell.kind)) return "a colour outside the level's pool";
  // True when just one of the two is present: NUM with counter 0, or a counter without NUM.
  if (HasState(cell.states, BallState::NUM) != (cell.counter != 0))
    return cell.counter ? "a counter without NUM" : "a NUM ball without a counter";
  if (IsSpecialKind(kind)) {
    if (stateCount) return "a state on a special ball";
    if (cell.nibble < 1 || cell.nibble > 3) return "a special ball's radius outside 1 to 3";
    return "";
  }
  if (HasState(cell.states, BallState::RADAR)) {
    if (cell.nibble < 1 || cell.nibble > 3) return "a radar radius outside 1 to 3";
    return "";
  }
  // 0 means no half colour, and a random half has no fixed colour to look up in the pool. Kinds 9
  // to 15 fall through and fail the pool test.
  bool plainHalf = cell.nibble == 0 || IsRandomColor(BallColor(cell.nibble));
  if (!plainHalf && (!InPool(colorPool, cell.nibble) || cell.nibble == cell.kind))
    return "a half colour that is not another colour of the pool";
  return "";
}

}  // namespace

// A flood fill with a stack. A cell is marked before it is pushed, so it is pushed only once and
// the loop ends.
std::vector<bool> ConnectedToTop(std::span<const int32_t> cells) {
  std::vector<bool> reached(cells.size(), false);
  std::vector<size_t> pending;
  for (int col = 0; col < kCols; ++col)
    if (HoldsBall(cells, 0, col)) {
      reached[size_t(col)] = true;
      pending.push_back(size_t(col));
    }
  while (!pending.empty()) {
    size_t index = pending.back();
    pending.pop_back();
    int row = int(index / kCols), col = int(index % kCols);
    int shift = row % 2;  // odd rows touch columns c and c + 1 above and below
    // In row 1, column 3 touches columns 3 and 4 of rows 0 and 2; in row 2, column 3 touches
    // columns 2 and 3 of rows 1 and 3.
    const int neighbours[6][2] = {{row - 1, col - 1 + shift}, {row - 1, col + shift}, {row, col - 1}, {row, col + 1},
                                  {row + 1, col - 1 + shift}, {row + 1, col + shift}};
    for (const auto& [r, c] : neighbours) {
      if (!HoldsBall(cells, r, c)) continue;
      size_t next = size_t(r) * kCols + size_t(c);
      if (reached[next]) continue;
      reached[next] = true;
      pending.push_back(next);
    }
  }
  return reached;
}

std::vector<std::string> LevelProblems(const LevelData& level) {
  std::vector<std::string> problems;
  if (level.moves < 1) problems.push_back("no moves");
  if (!(0 < level.star1 && level.star1 < level.star2 && level.star2 < level.star3))
    problems.push_back("star thresholds not rising from above 0: " + std::to_string(level.star1) + ", " +
                       std::to_string(level.star2) + ", " + std::to_string(level.star3));
  // Six colours use bits 0 to 5, so valid pools run from 1 to 63.
  if (level.colorPool <= 0 || level.colorPool >= (1 << kOrdinaryColorCount))
    problems.push_back("colour bits " + std::to_string(level.colorPool) + " name no colour or more than six");
  if (level.map.size() > size_t(LevelData::maxRows) * kCols)
    problems.push_back("more than " + std::to_string(LevelData::maxRows) + " rows");
  std::vector<bool> connected = ConnectedToTop(level.map);
  bool anyOrdinary = false;
  for (size_t i = 0; i < level.map.size(); ++i) {
    std::string problem = CellProblem(level.map[i], level.colorPool);
    if (!problem.empty()) problems.push_back(Where(i) + ": " + problem);
    CellFields cell = DecodeCell(level.map[i]);
    // Empty cells are never reached by the fill and would each be reported as not joined.
    if (!MakesBall(cell)) continue;
    if (!connected[i]) problems.push_back(Where(i) + ": a ball not joined to the top row");
    // Kinds 1 to 8 count, random placeholders included, since they turn into a colour.
    if (cell.kind <= int(BallColor::RANDOM_POOL)) anyOrdinary = true;
  }
  if (!anyOrdinary) problems.push_back("no ordinary ball to clear");
  return problems;
}

}  // namespace hexpop
