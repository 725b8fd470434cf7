#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/physics/detail/vector_values.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  NoteShapeChange();
}

detail::Aabb BoxCollider2D::BuildWorldShape(const Placement& p) {
  // A negative scale or size mirrors the box onto itself; only the extent matters.
  Vec2 half{std::fabs(size_.x * p.scale.x) * 0.5f, std::fabs(size_.y * p.scale.y) * 0.5f};
  worldBox_ = {p.ToWorld(offset()), p.axisX, half};
  return detail::BoundsOf(worldBox_);
}

std::optional<detail::SegmentEntry> BoxCollider2D::Enter(const detail::CastSegment& segment) const {
  return detail::EnterBox(segment, worldBox_);
}

void ReflectBoxCollider2D(Registry& r) {
  r.Class<BoxCollider2D>("BoxCollider2D", Assembly::Engine)
      .Base<Collider2D>()
      .Property(
          "size", [](BoxCollider2D& c) { return detail::Vec2ToValue(c.size()); },
          [](BoxCollider2D& c, const Value& v) {
            if (auto s = detail::Vec2FromValue(v))
              c.SetSize(*s);
            else
              detail::LogBadFieldValue("BoxCollider2D", "size", c, "[x, y]", v);
          });
}

}  // namespace engine
