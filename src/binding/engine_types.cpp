/*
 * Registers the scene-object and component records where they are absent. Both lookups register
 * first, so callers need no setup order.
 */
#include "binding/engine_types.h"

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Kestrav {

void ReflectEngineTypes(engine::Registry& r) {
  // Checking each type separately keeps an existing record and makes repeated calls harmless.
  if (!engine::TypeOf<engine::GameObject>())
    r.Class<engine::GameObject>("GameObject", engine::Assembly::Engine)
        .Method("SetActive", &engine::GameObject::SetActive, {"value"});
  if (!engine::TypeOf<engine::Component>()) r.Class<engine::Component>("Component", engine::Assembly::Engine);
}

const engine::TypeInfo* GameObjectType() {
  ReflectEngineTypes(engine::Reflection());
  return engine::TypeOf<engine::GameObject>();
}

const engine::TypeInfo* ComponentType() {
  ReflectEngineTypes(engine::Reflection());
  return engine::TypeOf<engine::Component>();
}

}  // namespace Kestrav
