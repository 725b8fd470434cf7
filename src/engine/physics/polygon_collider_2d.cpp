/*
 * Keeps a polygon's local corners and a world-space copy that casts are tested against. New points
 * mark the shape stale, and the registry has the copy rebuilt before the next cast uses it.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/vector_property.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  NoteShapeChange();
}

detail::Aabb PolygonCollider2D::BuildWorldShape(const Placement& p) {
  worldPoints_.clear();
  // The offset is added before the transform, so it scales and turns too: point (1, 0) with offset
  // (1, 0) at scale 2, unrotated at the origin, lands on (4, 0).
  for (Vec2 local : points_) worldPoints_.push_back(p.ToWorld(local + offset()));
  return detail::BoundsOf(worldPoints_);
}

std::optional<detail::SegmentEntry> PolygonCollider2D::Enter(const detail::CastSegment& segment) const {
  return detail::EnterPolygon(segment, worldPoints_);
}

void ReflectPolygonCollider2D(Registry& r) {
  r.Class<PolygonCollider2D>("PolygonCollider2D", Assembly::Engine)
      .Base<Collider2D>()
      .Property(
          "points", [](PolygonCollider2D& c) { return ToValue(c.points()); },
          [](PolygonCollider2D& c, const Value& v) {
            auto points = ReadVec2List(v);
            if (!points) {
              LogBadFieldValue("PolygonCollider2D", "points", c, "a list of [x, y]", v);
              return;
            }
            // Too few points are logged but still stored, replacing the old ones; EnterPolygon
            // reports no entry below three corners.
            if (points->size() < 3)
              Log::Error("PolygonCollider2D.points on '" + OwnerName(c) + "' has " +
                         std::to_string(points->size()) + " points; casts ignore it until it has three");
            c.SetPoints(std::move(*points));
          });
}

}  // namespace engine
