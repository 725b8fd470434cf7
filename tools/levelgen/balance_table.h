#pragma once
// The moves and star thresholds measured for each level (tools/levelgen/
// balance.csv, written by scripts/balance.sh from the simulator's runs). A
// level with a row takes its figures from it instead of the estimate. Its
// variant, when not 0, builds the level from another seed: the board the
// bot found far too hard at any number of moves is made again.
//
//   level,variant,moves,star1,star2,star3
//   1,0,12,30,280,520
#include <map>
#include <optional>
#include <string>

namespace levelgen {

struct Tuning {
  int variant = 0;
  int moves = 0;
  int star1 = 0, star2 = 0, star3 = 0;
};

using BalanceTable = std::map<int, Tuning>;

// Nullopt, with `error` naming the file and line, when the file cannot be
// read or a row is not six numbers with variant ≥ 0, moves ≥ 1 and
// 0 < star1 < star2 < star3.
std::optional<BalanceTable> ReadBalanceTable(const std::string& path, std::string& error);

}  // namespace levelgen
