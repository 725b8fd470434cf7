/*
 * Expresses each transform tween as a getter and a setter over one property of the object, and
 * hands them to the generic To or DoPath. The object is passed along as the target as well as
 * captured by pointer, and that link is what stops the lambdas from being called once it is
 * destroyed. Whole-vector forms write all three axes at each step, while single-axis forms replace
 * one component of the current value.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {
// Every transform tween reads and writes through one of these; `o` is only
// used while the object lives (see tweens.h).
Transform& T(GameObject* o) { return o->transform(); }

Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
}  // namespace

// Each step sets a world position, so the destination stays fixed even if the parent moves
// meanwhile.
Tween DoMove(GameObject* o, Vec3 to, float d) {
  return To<Vec3>(o, [o] { return T(o).position(); }, [o](Vec3 v) { T(o).SetPosition(v); }, to, d);
}

Tween DoMoveX(GameObject* o, float to, float d) {
  // The setter reads the position again at each step: if a y tween has just set y to 3, this write
  // keeps that 3 instead of restoring an older y.
  return To<float>(o, [o] { return T(o).position().x; },
                   [o](float x) { T(o).SetPosition(WithX(T(o).position(), x)); }, to, d);
}

Tween DoMoveY(GameObject* o, float to, float d) {
  return To<float>(o, [o] { return T(o).position().y; },
                   [o](float y) { T(o).SetPosition(WithY(T(o).position(), y)); }, to, d);
}

Tween DoLocalMove(GameObject* o, Vec3 to, float d) {
  return To<Vec3>(o, [o] { return T(o).localPosition(); }, [o](Vec3 v) { T(o).SetLocalPosition(v); }, to, d);
}

Tween DoLocalMoveX(GameObject* o, float to, float d) {
  return To<float>(o, [o] { return T(o).localPosition().x; },
                   [o](float x) { T(o).SetLocalPosition(WithX(T(o).localPosition(), x)); }, to, d);
}

Tween DoLocalMoveY(GameObject* o, float to, float d) {
  return To<float>(o, [o] { return T(o).localPosition().y; },
                   [o](float y) { T(o).SetLocalPosition(WithY(T(o).localPosition(), y)); }, to, d);
}

// Run beside DoScaleX on the same object, this overwrites x too, so whichever tween is advanced
// later in the tick decides x.
Tween DoScale(GameObject* o, Vec3 to, float d) {
  return To<Vec3>(o, [o] { return T(o).localScale(); }, [o](Vec3 v) { T(o).SetLocalScale(v); }, to, d);
}

Tween DoScale(GameObject* o, float to, float d) { return DoScale(o, Vec3{to, to, to}, d); }

Tween DoScaleX(GameObject* o, float to, float d) {
  return To<float>(o, [o] { return T(o).localScale().x; },
                   [o](float x) { T(o).SetLocalScale(WithX(T(o).localScale(), x)); }, to, d);
}

Tween DoScaleY(GameObject* o, float to, float d) {
  return To<float>(o, [o] { return T(o).localScale().y; },
                   [o](float y) { T(o).SetLocalScale(WithY(T(o).localScale(), y)); }, to, d);
}

// The angles are blended as plain numbers with no shortest-way logic: going from 350 to 10 passes
// through 180 at half of the eased progress.
Tween DoLocalRotate(GameObject* o, Vec3 to, float d) {
  return To<Vec3>(o, [o] { return T(o).localEulerAngles(); }, [o](Vec3 v) { T(o).SetLocalEulerAngles(v); }, to,
                  d);
}

Tween DoPath(GameObject* o, std::vector<Vec3> waypoints, float d, PathType type, int resolution) {
  return DoPath(static_cast<const Object*>(o), [o] { return T(o).position(); },
                [o](Vec3 v) { T(o).SetPosition(v); }, std::move(waypoints), d, type, resolution);
}

// Waypoints are read in the parent's space, matching the getter and setter used here.
Tween DoLocalPath(GameObject* o, std::vector<Vec3> waypoints, float d, PathType type, int resolution) {
  return DoPath(static_cast<const Object*>(o), [o] { return T(o).localPosition(); },
                [o](Vec3 v) { T(o).SetLocalPosition(v); }, std::move(waypoints), d, type, resolution);
}

}  // namespace engine
