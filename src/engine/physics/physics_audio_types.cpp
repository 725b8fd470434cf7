#include "engine/physics/physics_audio_types.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

void RegisterPhysicsAudioTypes(Registry& r) {
  ReflectCollider2D(r);
  ReflectBoxCollider2D(r);
  ReflectPolygonCollider2D(r);
}

}  // namespace engine
