#pragma once
// The kind of a ball: one of the six ordinary colours, a random placeholder of
// the level file, or a special kind. The values are stored in level files.
#include <cstdint>

namespace hexpop {

enum class BallColor : int32_t {
  EMPTY = 0,  // no ball; a level cell of this kind stays empty
  RED = 1,
  YELLOW = 2,
  GREEN = 3,
  BLUE = 4,
  VIOLET = 5,
  TURQUOISE = 6,
  RANDOM = 7,       // replaced by a random colour when the ball is created
  RANDOM_POOL = 8,  // in level cells: replaced by a random colour of the level's list
  GRAY = 9,
  STONE = 10,
  BLACK_HOLE = 11,
  DANDELION = 12,
  SLIME_BOMB = 13,
  BOMB_BALL = 14,
  PAINT_BALL = 15,
  DYE_BALL = 16,
  MAX = 17,  // number of kinds; never a ball's kind
};

inline constexpr int kOrdinaryColorCount = 6;

// RED … TURQUOISE: the colours that form groups and that the win test counts.
constexpr bool IsOrdinaryColor(BallColor kind) { return kind >= BallColor::RED && kind <= BallColor::TURQUOISE; }
// GRAY … DYE_BALL.
constexpr bool IsSpecialKind(BallColor kind) { return kind >= BallColor::GRAY && kind < BallColor::MAX; }
// RANDOM and RANDOM_POOL, which stand for a colour of the level's list.
constexpr bool IsRandomColor(BallColor kind) { return kind == BallColor::RANDOM || kind == BallColor::RANDOM_POOL; }

// The name as written above ("RED", "BLACK_HOLE"); "?" outside EMPTY … MAX.
const char* BallColorName(BallColor kind);

}  // namespace hexpop
