#pragma once
// The simulator's figures per level, summed over its runs: win rate, moves
// used, score, how often each star count was reached, and shots per second
// of game time.
#include <iosfwd>
#include <map>

#include "sim/game_record.h"

namespace hexpop::sim {

struct LevelStats {
  int runs = 0;
  int wins = 0;
  int stalls = 0;
  long long movesUsed = 0;
  long long score = 0;
  int starRuns[4] = {0, 0, 0, 0};  // runs that ended with exactly 0, 1, 2, 3 stars
  long long shots = 0;
  double gameSeconds = 0;

  void Add(const LevelResult& r);
  void Merge(const LevelStats& other);
  double WinRate() const { return runs ? double(wins) / runs : 0; }
  double MeanMoves() const { return runs ? double(movesUsed) / runs : 0; }
  double MeanScore() const { return runs ? double(score) / runs : 0; }
  // Runs that reached at least `stars` stars, as a share.
  double StarRate(int stars) const;
  double ShotsPerSecond() const { return gameSeconds > 0 ? double(shots) / gameSeconds : 0; }
};

using CampaignStats = std::map<int, LevelStats>;  // by level number

// The table `hexpop sim` prints: a header, one line per level, a total line.
void PrintTable(std::ostream& out, const CampaignStats& stats);
// The same figures as CSV with a header row.
void WriteCsv(std::ostream& out, const CampaignStats& stats);

}  // namespace hexpop::sim
