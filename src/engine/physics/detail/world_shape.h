#pragma once
// The geometry a collider presents to a cast, already in world space, and the
// exact segment tests against it. Casts never report a shape that contains
// the segment's start: they find where a segment *enters* a shape.
#include <optional>
#include <span>

#include "engine/core/math.h"

namespace engine::detail {

// origin + t × direction for t in [0, maxDistance]; direction is a unit vector.
struct CastSegment {
  Vec2 origin;
  Vec2 direction;
  float maxDistance;
};

struct SegmentEntry {
  float distance;
  Vec2 normal;
};

// An oriented box: centre, unit x axis (the y axis is its left turn), half sizes.
struct OrientedBox {
  Vec2 center;
  Vec2 axisX;
  Vec2 halfSize;
};

// World-axis bounds, the broad phase of every cast.
struct Aabb {
  Vec2 min, max;
};
Aabb BoundsOf(const OrientedBox& box);
Aabb BoundsOf(std::span<const Vec2> corners);

// Tests one segment against many bounds; the division is done once.
class BoundsProbe {
 public:
  explicit BoundsProbe(const CastSegment& s);
  // How far along the segment it reaches the bounds (0 when it starts
  // inside); a negative value when it misses them.
  float Reach(const Aabb& b) const;

 private:
  Vec2 origin_, inverse_;
  bool parallelX_, parallelY_;
  float maxDistance_;
};

// Where the segment enters the box; none when it misses, or starts inside.
std::optional<SegmentEntry> EnterBox(const CastSegment& s, const OrientedBox& box);

// Where the segment first crosses an edge of the closed polygon (convex or
// concave); none when it misses, or starts inside (even-odd rule).
std::optional<SegmentEntry> EnterPolygon(const CastSegment& s, std::span<const Vec2> corners);

}  // namespace engine::detail
