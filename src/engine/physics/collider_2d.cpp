/*
 * Ties a collider's life to the registry that casts read, and reduces its transform to a 2D
 * placement. Enabling adds it and disabling removes it, while shape setters only mark it stale.
 * The registry then asks for a rebuild, which passes WorldPlacement to the subclass.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/physics/detail/collider_registry.h"
#include "engine/scene/vector_property.h"
#include "engine/scene/game_object.h"

namespace engine {

// Destruction always passes OnDisable first; this covers a collider deleted
// some other way while still registered.
Collider2D::~Collider2D() { detail::ColliderRegistry::Remove(this); }

void Collider2D::OnEnable() { detail::ColliderRegistry::Add(this); }

void Collider2D::OnDisable() { detail::ColliderRegistry::Remove(this); }

void Collider2D::NoteShapeChange() { detail::ColliderRegistry::NoteShapeChange(this); }

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  NoteShapeChange();
}

// Scales first, then rotates, then translates. With scale (2, 1), a quarter turn (axisX (0, 1))
// and position (5, 5), local (1, 0) becomes (2, 0), then (0, 2), then (5, 7).
Vec2 Collider2D::Placement::ToWorld(Vec2 local) const {
  Vec2 scaled{local.x * scale.x, local.y * scale.y};
  return position + Vec2{scaled.x * axisX.x - scaled.y * axisX.y, scaled.x * axisX.y + scaled.y * axisX.x};
}

Collider2D::Placement Collider2D::WorldPlacement() const {
  const Transform& t = transform();
  float degrees = t.rotationZ();
  // Unrotated objects skip the trigonometry and get the exact unit axis.
  Vec2 axisX = degrees == 0 ? Vec2{1, 0} : Vec2{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
  Vec3 scale = t.lossyScale();
  return {t.position().xy(), axisX, {scale.x, scale.y}};
}

void ReflectCollider2D(Registry& r) {
  auto b = r.Class<Collider2D>("Collider2D", Assembly::Engine);
  b.Property("enabled", &Component::enabled, &Component::SetEnabled);
  Vec2Property(
      b, "Collider2D", "offset", [](Collider2D& c) { return c.offset(); },
      [](Collider2D& c, Vec2 p) { c.SetOffset(p); });
}

}  // namespace engine
