/*
 * Compares a level's colour bit mask with the colours its board really shows. BoardColors and
 * HasRandomCells decode the map cell by cell, and both the repair and the report build on them.
 * Boards with random cells are left alone by both, since their final colours cannot be read from
 * the map.
 */
#include "color_list.h"

#include <algorithm>

#include "levelformat/ball_color.h"
#include "levelformat/cell_value.h"

namespace levelgen {

namespace {

using hexpop::BallColor;
using hexpop::CellFields;

bool Ordinary(int kind) { return kind >= int(BallColor::RED) && kind <= int(BallColor::TURQUOISE); }
bool Random(int kind) { return kind == int(BallColor::RANDOM) || kind == int(BallColor::RANDOM_POOL); }

// The half colour of a cell, or 0 when its nibble is a radius or empty.
int HalfColor(const CellFields& cell) { return hexpop::NibbleIsRadius(cell) ? 0 : cell.nibble; }

}  // namespace

std::vector<int32_t> BoardColors(const hexpop::LevelData& level) {
  std::vector<int32_t> colors;
  auto add = [&](int color) {
    // Drops special kinds, random kinds and repeats, so callers can pass a ball's kind and half
    // colour unchecked.
    if (Ordinary(color) && std::find(colors.begin(), colors.end(), color) == colors.end()) colors.push_back(color);
  };
  for (int32_t value : level.map) {
    const CellFields cell = hexpop::DecodeCell(value);
    if (!hexpop::MakesBall(cell)) continue;
    add(cell.kind);
    add(HalfColor(cell));
  }
  std::sort(colors.begin(), colors.end());
  return colors;
}

bool HasRandomCells(const hexpop::LevelData& level) {
  return std::any_of(level.map.begin(), level.map.end(), [](int32_t value) {
    const CellFields cell = hexpop::DecodeCell(value);
    return hexpop::MakesBall(cell) && (Random(cell.kind) || Random(HalfColor(cell)));
  });
}

void MatchColorListToBoard(hexpop::LevelData& level) {
  if (HasRandomCells(level)) return;
  const std::vector<int32_t> colors = BoardColors(level);
  // A board of special balls alone keeps its old list instead of getting an empty one.
  if (colors.empty()) return;
  level._colorsDict = colors;
  level.colorPool = 0;
  // Colour n is bit n - 1, so colours 1 and 3 give 1 + 4 = 5. The mask and the list must change
  // together.
  for (int32_t color : colors) level.colorPool |= 1 << (color - 1);
}

std::vector<std::string> ColorListProblems(const hexpop::LevelData& level) {
  std::vector<std::string> problems;
  if (HasRandomCells(level)) return problems;
  const std::vector<int32_t> onBoard = BoardColors(level);
  // Only the mask is checked here, not _colorsDict.
  for (int color = 1; color <= int(BallColor::TURQUOISE); ++color)
    if (((uint32_t(level.colorPool) >> (color - 1)) & 1u) &&
        std::find(onBoard.begin(), onBoard.end(), color) == onBoard.end())
      problems.push_back("the colour list names " + std::string(hexpop::BallColorName(BallColor(color))) +
                         " but no ball on the board has it");
  return problems;
}

}  // namespace levelgen
