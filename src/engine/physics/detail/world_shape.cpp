#include "engine/physics/detail/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

constexpr float kParallel = 1e-12f;

Vec2 LeftTurn(Vec2 v) { return {-v.y, v.x}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The slab of one box axis: narrows [enter, exit] and remembers which face
// the segment enters through.
struct Slabs {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vec2 enterNormal;

  // `offset` is the start's coordinate along the axis, `speed` the direction's.
  bool Clip(float offset, float speed, float half, Vec2 axis) {
    if (std::fabs(speed) < kParallel) return std::fabs(offset) <= half;
    float near = (-half - offset) / speed, far = (half - offset) / speed;
    Vec2 face = speed > 0 ? -axis : axis;  // the face met first faces against the motion
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterNormal = face;
    }
    exit = std::min(exit, far);
    return enter <= exit;
  }
};

// One axis of the broad-phase box test: narrows [enter, exit] to where the
// segment is between `min` and `max`; false when it runs parallel outside them.
bool NarrowToSlab(float origin, float inverse, bool parallel, float min, float max, float& enter, float& exit) {
  if (parallel) return !(origin < min || origin > max);
  float t1 = (min - origin) * inverse, t2 = (max - origin) * inverse;
  enter = std::max(enter, std::min(t1, t2));
  exit = std::min(exit, std::max(t1, t2));
  return true;
}

bool ContainsEvenOdd(Vec2 p, std::span<const Vec2> corners) {
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    Vec2 a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

Aabb BoundsOf(const OrientedBox& box) {
  Vec2 axisY = LeftTurn(box.axisX);
  Vec2 reach{std::fabs(box.axisX.x) * box.halfSize.x + std::fabs(axisY.x) * box.halfSize.y,
             std::fabs(box.axisX.y) * box.halfSize.x + std::fabs(axisY.y) * box.halfSize.y};
  return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(std::span<const Vec2> corners) {
  if (corners.empty()) return {};
  Aabb b{corners[0], corners[0]};
  for (Vec2 c : corners) {
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
  }
  return b;
}

BoundsProbe::BoundsProbe(const CastSegment& s)
    : origin_(s.origin),
      inverse_(std::fabs(s.direction.x) < kParallel ? 0 : 1 / s.direction.x,
               std::fabs(s.direction.y) < kParallel ? 0 : 1 / s.direction.y),
      parallelX_(std::fabs(s.direction.x) < kParallel),
      parallelY_(std::fabs(s.direction.y) < kParallel),
      maxDistance_(s.maxDistance) {}

float BoundsProbe::Reach(const Aabb& b) const {
  float enter = 0, exit = maxDistance_;
  if (!NarrowToSlab(origin_.x, inverse_.x, parallelX_, b.min.x, b.max.x, enter, exit) ||
      !NarrowToSlab(origin_.y, inverse_.y, parallelY_, b.min.y, b.max.y, enter, exit))
    return -1;
  return enter <= exit ? enter : -1;
}

std::optional<SegmentEntry> EnterBox(const CastSegment& s, const OrientedBox& box) {
  Vec2 axisY = LeftTurn(box.axisX);
  Vec2 rel = s.origin - box.center;
  Slabs slabs;
  if (!slabs.Clip(Vec2::Dot(rel, box.axisX), Vec2::Dot(s.direction, box.axisX), box.halfSize.x, box.axisX))
    return std::nullopt;
  if (!slabs.Clip(Vec2::Dot(rel, axisY), Vec2::Dot(s.direction, axisY), box.halfSize.y, axisY))
    return std::nullopt;
  // A negative entry means the start lies inside (or the box lies behind).
  if (slabs.enter < 0 || slabs.enter > s.maxDistance) return std::nullopt;
  return SegmentEntry{slabs.enter, slabs.enterNormal};
}

std::optional<SegmentEntry> EnterPolygon(const CastSegment& s, std::span<const Vec2> corners) {
  if (corners.size() < 3 || ContainsEvenOdd(s.origin, corners)) return std::nullopt;
  std::optional<SegmentEntry> best;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    Vec2 a = corners[j], edge = corners[i] - a;
    float denom = Cross(s.direction, edge);
    if (std::fabs(denom) < kParallel) continue;  // parallel: the neighbouring edges report the touch
    Vec2 rel = a - s.origin;
    float t = Cross(rel, edge) / denom;  // along the segment
    float u = Cross(rel, s.direction) / denom;  // along the edge
    if (t < 0 || t > s.maxDistance || u < 0 || u > 1) continue;
    if (best && best->distance <= t) continue;
    Vec2 normal = LeftTurn(edge).Normalized();
    if (Vec2::Dot(normal, s.direction) > 0) normal = -normal;
    best = SegmentEntry{t, normal};
  }
  return best;
}

}  // namespace engine::detail
