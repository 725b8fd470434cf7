#pragma once
// The colliders casts test: every collider between its OnEnable and OnDisable,
// with the world bounds of each (the broad phase). At the first cast after a
// change, a collider's world shape is rebuilt when its own shape fields
// changed, it was (re-)enabled, or its world placement may have moved: its
// transform or an ancestor's changed, or one of them was reparented (see
// Transform::ChangedSince). Other colliders keep their cached shapes, and
// when nothing changed anywhere a cast only reads the cache.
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
  static void NoteShapeChange(Collider2D* collider);

  struct Snapshot {
    std::span<Collider2D* const> colliders;
    std::span<const Aabb> bounds;  // same order
  };
  // Up-to-date shapes; valid until the next registry change.
  static Snapshot Current();
};

}  // namespace engine::detail
