#pragma once
// The level played when the level file cannot give the one asked for (a
// missing or damaged file, a number beyond it): seven rows of random balls of
// four colours, so a broken install still plays instead of showing an empty
// board with no way on.
#include "levelformat/level_data.h"

namespace hexpop {

LevelData StandInLevel();

}  // namespace hexpop
