/*
 * Maps level numbers to file entries and steps them forward without integer overflow.
 */
#include "board/level/level_number.h"

#include <limits>

#include "shell/utils.h"

namespace hexpop {

int LevelFileNumber(int openLevel) {
  constexpr int kCycle = 1000;
  if (openLevel <= Utils::levelMax) return openLevel;
  // With levelMax 3529, level 4530 gives 3529 + 1000 % 1000 − 999 = 2530, starting the cycle
  // again.
  return Utils::levelMax + (openLevel - Utils::levelMax - 1) % kCycle - (kCycle - 1);
}

int NextLevelNumber(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

}  // namespace hexpop
