/*
 * Computes world values on demand by recursing up the parent chain; no world value is stored, so a
 * moved ancestor shows at the next read.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

bool Transform::ChangedSince(uint64_t count) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t->stamp_ > count) return true;
  return false;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then translate. With scale 2, 90 degrees and position (5, 0), the point
  // (1, 0) goes to (2, 0), (0, 2) and at last (5, 2).
  Vec3 p = Rotate(Vec3::Scale(local, localScale_), localEuler_.z) + localPosition_;
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. An axis with scale 0 cannot be
// inverted and yields 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* up = parent();
  Vec3 p = up ? up->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localEuler_.z);
  auto inv = [](float s) { return s != 0 ? 1 / s : 0; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* up = parent();
  SetLocalPosition(up ? up->InverseTransformPoint(p) : p);
}

float Transform::rotationZ() const {
  const Transform* up = parent();
  return localEuler_.z + (up ? up->rotationZ() : 0);
}

// Multiplies scales axis by axis and ignores rotation between the levels.
Vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? Vec3::Scale(localScale_, up->lossyScale()) : localScale_;
}

}  // namespace engine
