#pragma once
// The aims a player can take: directions across the launcher's whole range,
// each cast with the game's own bounced ray and landed with the game's own
// landing rule. Neighbouring directions that land in the same cell are one
// option, aimed at the middle of their stretch, so a small aiming error
// still lands there.
#include <vector>

#include "board/ui_game.h"
#include "engine/core/math.h"

namespace hexpop::sim {

struct AimOption {
  engine::Vec2 dir;
  Coord cell;
  int bounces = 0;    // walls the ray met before it ended
  float width = 0;    // degrees of aim that land in this cell
};

// Directions this many degrees apart, from the flattest allowed aim on the
// left to the flattest on the right.
constexpr float kSweepStepDegrees = 0.75f;

std::vector<AimOption> SweepAims(const UIGame& game, float stepDegrees = kSweepStepDegrees);

// The unit direction at `degrees` from the +x axis.
engine::Vec2 DirectionAt(float degrees);

}  // namespace hexpop::sim
