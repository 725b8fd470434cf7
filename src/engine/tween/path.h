#pragma once
// A path through control points, flattened into a polyline so that a point
// can be found by the fraction of the path's length travelled (constant
// speed). Linear paths are the control points themselves; Catmull-Rom paths
// pass through every control point on a smooth curve, sampled `resolution`
// times between two control points (the ends are doubled, so the curve
// starts and stops at the first and last point).
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class Path {
 public:
  Path() = default;
  Path(const std::vector<Vec3>& controlPoints, PathType type, int resolution = 10);

  // The point after `fraction` of the length; Back and Elastic eases may
  // push the fraction past the ends, where the end segments are extended.
  Vec3 PointAt(float fraction) const;
  float length() const { return length_; }
  const std::vector<Vec3>& points() const { return points_; }

  static Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

 private:
  std::vector<Vec3> points_;
  std::vector<float> distances_;  // from the start to each point
  float length_ = 0;
};

}  // namespace engine
