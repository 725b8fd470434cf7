#pragma once
// The geometry of aiming, apart from the scene: the aim limit, the short
// aim line without the aim booster, and where the dots of a path go.
#include <vector>

#include "engine/core/math.h"

namespace hexpop {

// An aim must point upwards by more than this (unit vector; about 14.5°
// above the horizontal), or nothing is drawn or fired.
constexpr float kMinAimUp = 0.25f;
// Without the aim booster the line stops this far past its first bounce.
constexpr float kShortAimAfterBounce = 2;
// Dots are this far apart and start this far before each segment.
constexpr float kDotSpacing = 0.5f;
constexpr float kDotLeadIn = 0.1f;

// The unit vector along v; the zero vector when v is shorter than 0.00001.
engine::Vec2 UnitOrZero(engine::Vec2 v);

inline bool IsAimAllowed(engine::Vec2 dir) { return dir.y > kMinAimUp; }

// The selected booster aims straight through the field instead of bouncing
// (the rocket; state/booster_table.h).
bool IsStraightAimSelected();

// The ray points cut to the first two, the second no further than
// kShortAimAfterBounce from the first.
std::vector<engine::Vec2> ShortAimPath(std::vector<engine::Vec2> points);

// One dot's stretch: it slides from `from` to `to`.
struct DotStretch {
  engine::Vec2 from;
  engine::Vec2 to;
};

// The dots of a path, in drawing order: for each segment of length e,
// floor(2e) + 1 dots 0.5 apart, the first 0.1 before the segment's start.
// The stretches are appended to `out` (cleared first), so a caller can keep
// one buffer from frame to frame.
void LayDots(const std::vector<engine::Vec2>& path, std::vector<DotStretch>& out);

}  // namespace hexpop
