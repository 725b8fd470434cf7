/*
 * Adds up simulated runs and prints the figures per level as a table or as CSV. Add takes in one
 * run and Merge another set of totals; only counts and sums are stored, so levels can be merged
 * before a mean or rate is taken.
 */
#include "sim/level_stats.h"

#include <cstdio>
#include <ostream>

namespace hexpop::sim {

void LevelStats::Add(const LevelResult& r) {
  ++runs;
  wins += r.won ? 1 : 0;
  stalls += r.stalled ? 1 : 0;
  movesUsed += r.movesUsed;
  score += r.score;
  // Clamped to 0..3 to stay inside the array: 5 stars would count as 3.
  starRuns[r.stars < 0 ? 0 : r.stars > 3 ? 3 : r.stars] += 1;
  shots += r.shots;
  gameSeconds += r.gameSeconds;
}

void LevelStats::Merge(const LevelStats& o) {
  runs += o.runs;
  wins += o.wins;
  stalls += o.stalls;
  movesUsed += o.movesUsed;
  score += o.score;
  for (int i = 0; i < 4; ++i) starRuns[i] += o.starRuns[i];
  shots += o.shots;
  gameSeconds += o.gameSeconds;
}

// Sums the exact counts from `stars` up: with starRuns {1, 2, 3, 4}, StarRate(2) is 7 / 10.
// `stars` must not be negative, as it is the first index.
double LevelStats::StarRate(int stars) const {
  int reached = 0;
  for (int s = stars; s <= 3; ++s) reached += starRuns[s];
  return runs ? double(reached) / runs : 0;
}

namespace {

// The widths line up with PrintTable's header, and its total line overwrites the six-character
// level column.
std::string Row(int level, const LevelStats& s) {
  char line[160];
  std::snprintf(line, sizeof line, "%6d %5d %7.1f%% %7.1f %9.0f %6.1f%% %6.1f%% %6.1f%% %8.2f", level, s.runs,
                100 * s.WinRate(), s.MeanMoves(), s.MeanScore(), 100 * s.StarRate(1), 100 * s.StarRate(2),
                100 * s.StarRate(3), s.ShotsPerSecond());
  return line;
}

}  // namespace

void PrintTable(std::ostream& out, const CampaignStats& stats) {
  out << " level  runs     win   moves     score  1star   2star   3star  shots/s\n";
  LevelStats total;
  for (const auto& [level, s] : stats) {
    out << Row(level, s) << "\n";
    total.Merge(s);
  }
  if (stats.size() > 1) out << Row(0, total).replace(0, 6, "   all") << "\n";
  if (total.stalls > 0) out << total.stalls << " runs stalled (see the errors above)\n";
}

void WriteCsv(std::ostream& out, const CampaignStats& stats) {
  out << "level,runs,win_rate,mean_moves,mean_score,star1_rate,star2_rate,star3_rate,shots_per_second,stalls\n";
  for (const auto& [level, s] : stats) {
    char line[200];
    // Rates stay fractions of 1 here, where the table shows percentages.
    std::snprintf(line, sizeof line, "%d,%d,%.4f,%.2f,%.1f,%.4f,%.4f,%.4f,%.3f,%d\n", level, s.runs, s.WinRate(),
                  s.MeanMoves(), s.MeanScore(), s.StarRate(1), s.StarRate(2), s.StarRate(3), s.ShotsPerSecond(),
                  s.stalls);
    out << line;
  }
}

}  // namespace hexpop::sim
