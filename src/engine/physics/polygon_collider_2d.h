#pragma once
// A closed polygon through its points (local units, shifted by the offset),
// in either winding, convex or concave. It turns and scales with its object.
// Fewer than three points make a polygon that casts never hit.
#include <vector>

#include "engine/core/reflection.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  ENGINE_REFLECTED(PolygonCollider2D)

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  std::optional<detail::SegmentEntry> Enter(const detail::CastSegment& segment) const override;

 private:
  detail::Aabb BuildWorldShape(const Placement& placement) override;

  // A unit square until data or code gives the outline.
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<Vec2> worldPoints_;
};

void ReflectPolygonCollider2D(Registry& r);

}  // namespace engine
