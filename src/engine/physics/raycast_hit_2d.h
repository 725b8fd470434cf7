#pragma once
// One hit of a 2D ray or line cast. It keeps weak handles, so a hit kept
// across frames (a shot flying along its ray) never dangles: once the collider
// or its object is destroyed the handles test false.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class GameObject;

struct RaycastHit2D {
  Vec2 point;            // where the cast enters the collider, in world space
  Vec2 normal;           // unit surface normal at the point, facing the cast's origin
  float distance = 0;    // from the cast's origin to the point
  Ref<Collider2D> collider;
  Ref<GameObject> gameObject;  // the collider's object

  // False for a miss (and once the collider is gone).
  explicit operator bool() const { return bool(collider); }
};

}  // namespace engine
