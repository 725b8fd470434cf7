#pragma once
// The score awards and the star rule, apart from the scene.
#include "levelformat/level_data.h"

namespace hexpop {

// Points for n balls destroyed together (a group, a blast, a rocket's hits
// plus one): (n − 1) × (5n − 10) + 20, so 30 for 3, 50 for 4, 80 for 5 and
// 20 for a single ball or none.
constexpr int GroupScore(int n) { return (n - 1) * (5 * n - 10) + 20; }

constexpr int kScorePerBonusBall = 300;

// The stars a score earns against the level's thresholds (0 to 3).
int StarsForScore(int score, const LevelData& level);

// The star bar's fill for a score: score / star3, at most 1. A level
// without a three-star score shows a full bar.
float StarBarFill(int score, const LevelData& level);

}  // namespace hexpop
