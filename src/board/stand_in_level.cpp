/*
 * Builds a complete level in code, with no file involved.
 */
#include "board/stand_in_level.h"

#include "levelformat/ball_color.h"
#include "levelformat/cell_value.h"

namespace hexpop {

namespace {
constexpr int kRows = 7;
constexpr BallColor kColors[] = {BallColor::RED, BallColor::YELLOW, BallColor::GREEN, BallColor::BLUE};
}  // namespace

LevelData StandInLevel() {
  LevelData level;
  level.moves = 30;
  level.star1 = 500;
  level.star2 = 1500;
  level.star3 = 3000;
  for (BallColor c : kColors) {
    level._colorsDict.push_back(static_cast<int32_t>(c));
    // A colour's bit is its value less one: value 3 sets mask 4, and a value of 0 would shift by
    // −1.
    level.colorPool |= 1 << (static_cast<int>(c) - 1);
  }
  level.map.assign(kRows * LevelData::maxCols, EncodeCell(BallColor::RANDOM_POOL));
  return level;
}

}  // namespace hexpop
