#pragma once
// The colliders casts test: every collider between its OnEnable and OnDisable,
// with the world bounds of each (the broad phase). World shapes are rebuilt
// for all colliders at the first cast after any transform changed
// (Transform::changeCount) or any collider's shape fields changed; between
// such changes casts only read the cached shapes.
#include <span>
#include <vector>

#include "engine/physics/detail/world_shape.h"

namespace engine {
class Collider2D;
}

namespace engine::detail {

class ColliderRegistry {
 public:
  static void Add(Collider2D* collider);
  static void Remove(Collider2D* collider);  // no-op when absent
  static void NoteShapeChange();

  struct Snapshot {
    std::span<Collider2D* const> colliders;
    std::span<const Aabb> bounds;  // same order
  };
  // Up-to-date shapes; valid until the next registry change.
  static Snapshot Current();
};

}  // namespace engine::detail
