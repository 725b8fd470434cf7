/*
 * Does the vector and path arithmetic behind the aim line: ray points can be cut short, then split
 * into the sliding stretches of the dots.
 */
#include "board/aim.h"

#include <cmath>

#include "state/booster_table.h"

namespace hexpop {

bool IsStraightAimSelected() {
  const BoosterRow* booster = SelectedBooster();
  return booster && booster->aim == BoosterAim::Straight;
}

engine::Vec2 UnitOrZero(engine::Vec2 v) {
  const float length = v.Length();
  return length < 0.00001f ? engine::Vec2{} : v / length;
}

std::vector<engine::Vec2> ShortAimPath(std::vector<engine::Vec2> points) {
  if (points.size() > 2) points.resize(2);
  if (points.size() == 2 && engine::Vec2::Distance(points[0], points[1]) > kShortAimAfterBounce)
    points[1] = points[0] + UnitOrZero(points[1] - points[0]) * kShortAimAfterBounce;
  return points;
}

void LayDots(const std::vector<engine::Vec2>& path, std::vector<DotStretch>& out) {
  out.clear();
  for (size_t k = 1; k < path.size(); ++k) {
    const engine::Vec2 segment = path[k] - path[k - 1];
    const float e = segment.Length();
    // A segment of no length leaves one dot that stands still.
    const engine::Vec2 v = e <= 0.00001f ? engine::Vec2{} : segment / e;
    // The factor 2 is 1 / kDotSpacing, so the two must change together. A length of 1.2 gives n =
    // 2: dots start at -0.1, 0.4 and 0.9.
    const int n = static_cast<int>(std::floor(2 * e));
    engine::Vec2 q = path[k - 1] - v * kDotLeadIn;
    for (int m = 0; m <= n; ++m) {
      out.push_back({q, q + v * kDotSpacing});
      q = q + v * kDotSpacing;
    }
  }
}

}  // namespace hexpop
