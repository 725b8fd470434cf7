#pragma once
// A rectangle of `size` (local units, 1 × 1 by default) centred on the
// collider's offset; it turns with its object's z rotation and scales with
// its lossy scale.
#include "engine/core/reflection.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  ENGINE_REFLECTED(BoxCollider2D)

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  std::optional<detail::SegmentEntry> Enter(const detail::CastSegment& segment) const override;

 private:
  detail::Aabb BuildWorldShape(const Placement& placement) override;

  Vec2 size_{1, 1};
  detail::OrientedBox worldBox_{};
};

void ReflectBoxCollider2D(Registry& r);

}  // namespace engine
