/*
 * Rates a score against the level's star thresholds, tested from three stars down so that the best
 * one reached wins.
 */
#include "rules/score.h"

#include <algorithm>

namespace hexpop {

int StarsForScore(int score, const LevelData& level) {
  if (score >= level.star3) return 3;
  if (score >= level.star2) return 2;
  if (score >= level.star1) return 1;
  return 0;
}

float StarBarFill(int score, const LevelData& level) {
  if (level.star3 <= 0) return 1;
  return std::min(static_cast<float>(score) / static_cast<float>(level.star3), 1.f);
}

}  // namespace hexpop
