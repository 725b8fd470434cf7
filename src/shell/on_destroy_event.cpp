#include "shell/on_destroy_event.h"

#include "board/ball.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "shell/utils.h"

namespace hexpop {

void OnDestroyEvent::Start() {
  if (engine::GameObject* parent = gameObject()->parent()) ball = parent->GetComponent<Ball>();
}

void OnDestroyEvent::OnDestroy() {
  engine::Scene* scene = gameObject()->scene();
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
