#include "board/level/level_number.h"

#include "shell/utils.h"

namespace hexpop {

int LevelFileNumber(int openLevel) {
  constexpr int kCycle = 1000;
  if (openLevel <= Utils::levelMax) return openLevel;
  return Utils::levelMax + (openLevel - Utils::levelMax - 1) % kCycle - (kCycle - 1);
}

}  // namespace hexpop
