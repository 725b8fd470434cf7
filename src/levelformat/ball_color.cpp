/*
 * Looks up the name of a ball kind in a table that follows the enum's order.
 */
#include "levelformat/ball_color.h"

#include <iterator>

namespace hexpop {

const char* BallColorName(BallColor kind) {
  static constexpr const char* kNames[] = {
      "EMPTY", "RED",   "YELLOW",     "GREEN",     "BLUE",       "VIOLET",    "TURQUOISE",  "RANDOM",   "RANDOM_POOL",
      "GRAY",  "STONE", "BLACK_HOLE", "DANDELION", "SLIME_BOMB", "BOMB_BALL", "PAINT_BALL", "DYE_BALL", "MAX",
  };
  // MAX has a name too, hence the plus one; a kind added without a name stops the build.
  static_assert(std::size(kNames) == size_t(BallColor::MAX) + 1);
  int32_t index = int32_t(kind);
  return index >= 0 && index <= int32_t(BallColor::MAX) ? kNames[index] : "?";
}

}  // namespace hexpop
