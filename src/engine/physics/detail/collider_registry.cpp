#include "engine/physics/detail/collider_registry.h"

#include <cstdint>

#include "engine/physics/collider_2d.h"
#include "engine/scene/transform.h"

namespace engine::detail {
namespace {

struct Entries {
  std::vector<Collider2D*> colliders;
  std::vector<Aabb> bounds;
  // Every cached shape matches the world as of this Transform::changeCount().
  uint64_t checkedAt = 0;
  bool shapesChanged = false;  // some collider has shapeChanged_ set
};

// Never destroyed: colliders still alive at exit leave it from their destructors.
Entries& State() {
  static auto& entries = *new Entries;
  return entries;
}

}  // namespace

void ColliderRegistry::Add(Collider2D* collider) {
  if (collider->registryIndex_ != size_t(-1)) return;
  Entries& e = State();
  collider->registryIndex_ = e.colliders.size();
  e.colliders.push_back(collider);
  e.bounds.emplace_back();
  // Its transform may have changed while it was out of the registry.
  collider->shapeChanged_ = true;
  e.shapesChanged = true;
}

void ColliderRegistry::Remove(Collider2D* collider) {
  Entries& e = State();
  size_t index = collider->registryIndex_;
  if (index >= e.colliders.size() || e.colliders[index] != collider) return;
  e.colliders[index] = e.colliders.back();
  e.bounds[index] = e.bounds.back();
  e.colliders[index]->registryIndex_ = index;
  e.colliders.pop_back();
  e.bounds.pop_back();
  collider->registryIndex_ = size_t(-1);
}

void ColliderRegistry::NoteShapeChange(Collider2D* collider) {
  collider->shapeChanged_ = true;
  State().shapesChanged = true;
}

ColliderRegistry::Snapshot ColliderRegistry::Current() {
  Entries& e = State();
  const uint64_t now = Transform::changeCount();
  if (!e.shapesChanged && e.checkedAt == now) return {e.colliders, e.bounds};
  for (size_t i = 0; i < e.colliders.size(); ++i) {
    Collider2D* c = e.colliders[i];
    if (!c->shapeChanged_ && !c->transform().ChangedSince(e.checkedAt)) continue;
    e.bounds[i] = c->RebuildWorldShape();
    c->shapeChanged_ = false;
  }
  e.checkedAt = now;
  e.shapesChanged = false;
  return {e.colliders, e.bounds};
}

}  // namespace engine::detail
