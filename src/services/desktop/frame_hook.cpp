#include "services/desktop/frame_hook.h"

#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace services {

namespace {

struct Hook {
  const void* key;
  std::function<void()> run;
};

std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

void RunHooks() {
  // A hook may add or remove hooks.
  std::vector<Hook> snapshot = Hooks();
  for (const Hook& hook : snapshot) hook.run();
}

class FrameHookRunner : public engine::Component {
 protected:
  void LateUpdate() override { RunHooks(); }
  void OnApplicationQuit() override { RunHooks(); }
};

engine::Ref<FrameHookRunner>& Runner() {
  static engine::Ref<FrameHookRunner> runner;
  return runner;
}

void EnsureRunner() {
  if (Runner()) return;
  engine::GameObject* object = engine::GameObject::Create("[Services]");
  object->DontDestroyOnLoad();
  Runner() = engine::Ref<FrameHookRunner>(object->AddComponent<FrameHookRunner>());
}

}  // namespace

void AddFrameHook(const void* key, std::function<void()> hook) {
  EnsureRunner();
  for (const Hook& h : Hooks())
    if (h.key == key) return;
  Hooks().push_back({key, std::move(hook)});
}

void RemoveFrameHook(const void* key) {
  std::erase_if(Hooks(), [key](const Hook& h) { return h.key == key; });
}

}  // namespace services
