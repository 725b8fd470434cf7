#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// The world is 2D with a depth: rotation is about z only, z adds up.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; NoteChange(); }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; NoteChange(); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; NoteChange(); }

  // World-space values, through every ancestor.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotationZ() const;  // world rotation in degrees
  Vec3 lossyScale() const;

  // A point in this object's local space, in world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Change stamps, so caches of world placements (the physics queries') can
  // tell what to recompute. changeCount() counts every change of any
  // transform's local values or parent, and each change stamps its transform
  // with the new count. ChangedSince(T) is true when this transform or an
  // ancestor changed after changeCount() read T; while it is false, the world
  // placement is the one it had then.
  static uint64_t changeCount() { return changeCount_; }
  bool ChangedSince(uint64_t count) const;
  // Called by the setters, and by GameObject::SetParent after a reparent.
  void NoteChange() { stamp_ = ++changeCount_; }

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t stamp_ = 0;
  static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
