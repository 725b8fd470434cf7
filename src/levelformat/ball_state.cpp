/*
 * Looks up the name of an overlay state in a table that follows the enum's order.
 */
#include "levelformat/ball_state.h"

#include <iterator>

namespace hexpop {

const char* BallStateName(BallState state) {
  static constexpr const char* kNames[] = {
      "RADAR",  "NUM",     "ROCKET",  "NEXT", "LOCK1",      "LOCK2",        "WATER", "FROZEN",
      "COBWEB", "SHIELD1", "SHIELD2", "FLY",  "MOUTH_OPEN", "MOUTH_CLOSED", "MAX",
  };
  static_assert(std::size(kNames) == size_t(BallState::MAX) + 1);
  int32_t index = int32_t(state);
  // MAX is accepted as well: 14 gives "MAX", 15 and -1 give "?".
  return index >= 0 && index <= int32_t(BallState::MAX) ? kNames[index] : "?";
}

}  // namespace hexpop
