#pragma once
// OnDestroyEvent: effects a ball leaves behind. When its object is
// destroyed while the game runs on (not at quit, not by its scene
// unloading), and a Ball was found on the parent when it started, each
// template of `instantiatePrefabs` is spawned at the object's position.
#include <memory>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Template;
}

namespace hexpop {

class OnDestroyEvent : public engine::Component {
 public:
  ENGINE_REFLECTED(OnDestroyEvent)

  std::vector<std::shared_ptr<engine::Template>> instantiatePrefabs;
  // The parent's Ball. The shell sits below the board and does not see its
  // classes, so the ball is recognised by its registered type name.
  engine::Ref<engine::Component> ball;
  bool isQuitting = false;

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting = true; }
};

void ReflectOnDestroyEvent(engine::Registry& r);

}  // namespace hexpop
