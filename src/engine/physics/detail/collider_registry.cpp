#include "engine/physics/detail/collider_registry.h"

#include <cstdint>

#include "engine/physics/collider_2d.h"
#include "engine/scene/transform.h"

namespace engine::detail {
namespace {

struct Entries {
  std::vector<Collider2D*> colliders;
  std::vector<Aabb> bounds;
  uint64_t builtAtChange = ~uint64_t(0);
  bool shapesChanged = true;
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

void ColliderRegistry::NoteShapeChange() { State().shapesChanged = true; }

ColliderRegistry::Snapshot ColliderRegistry::Current() {
  Entries& e = State();
  if (e.shapesChanged || e.builtAtChange != Transform::changeCount()) {
    for (size_t i = 0; i < e.colliders.size(); ++i) e.bounds[i] = e.colliders[i]->RebuildWorldShape();
    e.builtAtChange = Transform::changeCount();
    e.shapesChanged = false;
  }
  return {e.colliders, e.bounds};
}

}  // namespace engine::detail
