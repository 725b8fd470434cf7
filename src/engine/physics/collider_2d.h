#pragma once
// Base of the 2D colliders that ray and line casts find (see physics_2d.h).
// A collider takes its world placement from its object's transform: world
// position, z rotation and lossy scale; the offset is in the object's local
// units. Only enabled colliders on objects active in the hierarchy take part.
// Shape fields are set through setters so the cached world shapes know when
// to rebuild (see detail/collider_registry.h).
#include <cstddef>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/detail/world_shape.h"
#include "engine/scene/component.h"

namespace engine {

class Registry;
namespace detail {
class ColliderRegistry;
}

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // Where the segment enters this collider's cached world shape; none when it
  // misses or starts inside. Casts call it after refreshing the registry.
  virtual std::optional<detail::SegmentEntry> Enter(const detail::CastSegment& segment) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void NoteShapeChange();

  // The object's transform reduced to what 2D shapes need.
  struct Placement {
    Vec2 position;
    Vec2 axisX;  // unit x axis after the z rotation
    Vec2 scale;  // lossy scale, x and y
    // A point of the collider's local space in world space.
    Vec2 ToWorld(Vec2 local) const;
  };
  // Rebuilds the cached world shape; returns its bounds.
  virtual detail::Aabb BuildWorldShape(const Placement& placement) = 0;

 private:
  friend class detail::ColliderRegistry;

  detail::Aabb RebuildWorldShape() { return BuildWorldShape(WorldPlacement()); }
  Placement WorldPlacement() const;

  Vec2 offset_;
  size_t registryIndex_ = size_t(-1);
  bool shapeChanged_ = true;  // the cached world shape is stale whatever the transforms say
};

// Registers the members every collider shares: enabled, offset.
void ReflectCollider2D(Registry& r);

}  // namespace engine
