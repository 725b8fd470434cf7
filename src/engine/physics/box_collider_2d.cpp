/*
 * Keeps a box's local size and turns it into the oriented world box that casts are tested against.
 * Setting the size only marks the cached shape stale; the collider registry rebuilds it at the
 * next cast, and Enter reads that cached box.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/scene/vector_property.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  NoteShapeChange();
}

detail::Aabb BoxCollider2D::BuildWorldShape(const Placement& p) {
  // A negative scale or size mirrors the box onto itself; only the extent matters.
  Vec2 half{std::fabs(size_.x * p.scale.x) * 0.5f, std::fabs(size_.y * p.scale.y) * 0.5f};
  // Size (2, 4) at scale (-3, 1) gives half sizes (3, 2); the scale's sign still moves the centre,
  // through ToWorld.
  worldBox_ = {p.ToWorld(offset()), p.axisX, half};
  return detail::BoundsOf(worldBox_);
}

std::optional<detail::SegmentEntry> BoxCollider2D::Enter(const detail::CastSegment& segment) const {
  return detail::EnterBox(segment, worldBox_);
}

void ReflectBoxCollider2D(Registry& r) {
  auto b = r.Class<BoxCollider2D>("BoxCollider2D", Assembly::Engine).Base<Collider2D>();
  Vec2Property(
      b, "BoxCollider2D", "size", [](BoxCollider2D& c) { return c.size(); },
      [](BoxCollider2D& c, Vec2 s) { c.SetSize(s); });
}

}  // namespace engine
