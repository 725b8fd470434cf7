#pragma once
// A level's colour list against its board. The list is what random cells and
// the launcher's balls draw from, so a listed colour with no ball of it on a
// board without random cells gives the player a ball that cannot match.
#include <cstdint>
#include <string>
#include <vector>

#include "levelformat/level_data.h"

namespace levelgen {

// The ordinary colours of the board's balls and half colours, in order.
std::vector<int32_t> BoardColors(const hexpop::LevelData& level);
// Whether a cell takes a colour from the list when the board is built.
bool HasRandomCells(const hexpop::LevelData& level);
// On a board without random cells the list becomes the board's colours.
void MatchColorListToBoard(hexpop::LevelData& level);
// One sentence per listed colour that no ball of a board without random
// cells has; empty when the list fits the board.
std::vector<std::string> ColorListProblems(const hexpop::LevelData& level);

}  // namespace levelgen
