/*
 * Spawns effects where an object is destroyed during play. Start looks for the ball on the parent
 * once and OnDestroy relies on that result, so a ball added to the parent later is not noticed.
 */
#include "shell/on_destroy_event.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

// The first component whose registered name is exactly "Ball", or null; a derived type registered
// under another name does not match.
engine::Component* BallOf(const engine::GameObject& object) {
  for (const auto& component : object.components())
    if (const engine::TypeInfo* type = component->GetTypeInfo(); type && type->name == "Ball") return component.get();
  return nullptr;
}

}  // namespace

void OnDestroyEvent::Start() {
  if (engine::GameObject* parent = gameObject()->parent()) ball = BallOf(*parent);
}

void OnDestroyEvent::OnDestroy() {
  engine::Scene* scene = gameObject()->scene();
  // Checked before anything is spawned, as effects made during an unload would go into a scene
  // that is being taken down.
  if (isQuitting || !ball || !scene || !scene->isLoaded()) return;
  engine::Vec3 at = transform().position();
  for (const auto& effect : instantiatePrefabs) Utils::PlayEffect(effect.get(), at);
}

void ReflectOnDestroyEvent(engine::Registry& r) {
  r.Class<OnDestroyEvent>("OnDestroyEvent", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("instantiatePrefabs", &OnDestroyEvent::instantiatePrefabs)
      .Field("isQuitting", &OnDestroyEvent::isQuitting);
}

}  // namespace hexpop
