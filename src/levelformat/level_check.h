#pragma once
// The rules every shipped level keeps. The level generator refuses to write
// a level that breaks one, and the test of the shipped file reads each level
// back and checks it again.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hexpop {

class LevelData;

// For each cell of a board (row-major, 11 per row): whether it holds a ball
// joined to a ball of row 0 through neighbouring balls. Rows are offset: odd
// rows sit half a cell to the right, so an even row's cell touches columns
// c − 1 and c of the rows above and below, an odd row's cell c and c + 1.
std::vector<bool> ConnectedToTop(std::span<const int32_t> cells);

// What is wrong with a level, one sentence per problem; empty when it is
// playable: at least one move, thresholds 0 < star1 < star2 < star3, one to
// six colours, at most 70 rows, known kinds and states only, one state per
// ball, ordinary colours and half colours from the level's pool, radii 1 to 3
// on radar and special balls, counters 1 … 15 on NUM balls and nowhere else,
// states on coloured balls only, an ordinary ball to clear, and every ball
// joined to the top row.
std::vector<std::string> LevelProblems(const LevelData& level);

}  // namespace hexpop
