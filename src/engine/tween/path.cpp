/*
 * Flattens control points into a polyline once, in the constructor, and answers position lookups
 * from it. The constructor also adds up the length at each point, so the distance table runs
 * parallel to the points. A lookup then needs only a binary search in that table and one
 * interpolation.
 */
#include "engine/tween/path.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Vec3 Path::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Path::Path(const std::vector<Vec3>& control, PathType type, int resolution) {
  if (control.empty()) return;
  if (type == PathType::Linear || control.size() < 2) {
    points_ = control;
  } else {
    if (resolution < 1) {
      Log::Warning("Path resolution below 1; using 1");
      resolution = 1;
    }
    // Past the last control point the last one is repeated, because the final curve piece has no
    // fourth neighbour.
    auto at = [&](size_t i) { return control[std::min(i, control.size() - 1)]; };
    points_.push_back(control.front());
    for (size_t i = 0; i + 1 < control.size(); ++i) {
      Vec3 p0 = i == 0 ? control[0] : control[i - 1];
      // Sampling starts at 1 since the previous piece already stored this piece's first point.
      for (int s = 1; s <= resolution; ++s)
        points_.push_back(CatmullRom(p0, control[i], control[i + 1], at(i + 2), float(s) / resolution));
    }
  }
  distances_.push_back(0);
  for (size_t i = 1; i < points_.size(); ++i) {
    length_ += Vec3::Distance(points_[i - 1], points_[i]);
    distances_.push_back(length_);
  }
}

Vec3 Path::PointAt(float fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || length_ <= 0) return points_.front();
  // With distances 0, 2, 6 and fraction 0.5, d is 3, the search gives index 2, and t is (3 - 2) /
  // 4 = 0.25.
  float d = fraction * length_;
  // The segment holding d; before the start or past the end, the first or last one.
  size_t i = std::upper_bound(distances_.begin(), distances_.end(), d) - distances_.begin();
  i = std::clamp<size_t>(i, 1, points_.size() - 1);
  float segment = distances_[i] - distances_[i - 1];
  float t = segment > 0 ? (d - distances_[i - 1]) / segment : 1.f;
  return Vec3::Lerp(points_[i - 1], points_[i], t);
}

}  // namespace engine
