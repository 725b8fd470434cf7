/*
 * Leaves the waiting to World::Destroy by passing it the delay, so the component keeps no timer
 * and has no Update.
 */
#include "shell/auto_destroy.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace hexpop {

void AutoDestroy::OnEnable() { engine::World::Destroy(gameObject(), sec); }

void AutoDestroy::Hide() { gameObject()->SetActive(false); }

void ReflectAutoDestroy(engine::Registry& r) {
  r.Class<AutoDestroy>("AutoDestroy", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("sec", &AutoDestroy::sec)
      .Method("Hide", &AutoDestroy::Hide);
}

}  // namespace hexpop
