#pragma once
// Every picture of the ball art: one per kind, one half per ordinary colour,
// one overlay per state, the dye ball in each colour, a colour-blind mark per
// colour, the effect particles, and the game scene's furniture (background,
// side margins, ceiling, HUD bar and badges, launcher, switch holder, star
// bar, tutorial hand). Names are sprite paths under "Sprites/".
#include <functional>
#include <string>
#include <vector>

#include "painter.h"

namespace ballart {

// Pictures are square, this many pixels a side; the ball templates scale
// them to one cell.
constexpr int kSpriteSize = 128;

struct Look {
  std::string name;  // e.g. "Board/ball_01"
  std::function<void(Painter&)> draw;
  int width = kSpriteSize, height = kSpriteSize;
};

std::vector<Look> AllLooks();

}  // namespace ballart
