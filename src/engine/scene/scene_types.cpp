/*
 * Adds each record only when its own type lookup finds none, so one registered earlier is kept
 * while the other is still added.
 */
#include "engine/scene/scene_types.h"

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

void ReflectSceneTypes(Registry& r) {
  if (!TypeOf<GameObject>())
    r.Class<GameObject>("GameObject", Assembly::Engine).Method("SetActive", &GameObject::SetActive, {"value"});
  if (!TypeOf<Component>()) r.Class<Component>("Component", Assembly::Engine);
}

}  // namespace engine
