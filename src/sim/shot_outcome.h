#pragma once
// What a shot of one colour landing in one cell is expected to do, worked out
// on a snapshot with the colour rules of matching and dropping: the group of
// the shot's colour (three or more burst; overlays peel instead of going),
// the balls left hanging from nothing, and how many top-row balls the burst
// takes (the support it cuts). A black hole beside the landing cell swallows
// the shot. Other special balls are treated as balls that never match; the
// game's own rules decide what really happens.
#include "levelformat/ball_color.h"
#include "board/board.h"
#include "sim/board_snapshot.h"

namespace hexpop::sim {

struct ShotOutcome {
  int group = 0;       // balls of the shot's group, the shot included
  int burst = 0;       // balls the burst removes (0 below a group of three)
  int dropped = 0;     // balls that fall after the burst
  int supportCut = 0;  // top-row balls the burst removes
  int pairs = 0;       // neighbours of the shot's colour, when nothing bursts
  bool clears = false; // no ordinary ball is left on the board
  bool swallowed = false;  // a black hole beside the landing cell takes the shot
};

ShotOutcome PredictShot(const BoardSnapshot& board, Coord landing, BallColor color);

}  // namespace hexpop::sim
