#pragma once
// The first launcher ball of the two teaching levels has a fixed colour, so
// their first shot can be laid out for it; the level generator puts that
// colour into those levels' pools.
#include "levelformat/ball_color.h"

namespace hexpop {

// The fixed opening colour of a level, or RANDOM when it has none.
constexpr BallColor OpeningColor(int level) {
  return level == 1 ? BallColor::VIOLET : level == 3 ? BallColor::YELLOW : BallColor::RANDOM;
}

}  // namespace hexpop
