#include "services/desktop/frame_hook.h"

#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace services {

namespace {

struct Hook {
  const void* key;  // null: removed while the hooks ran; dropped after them
  std::function<void()> run;
};

// While the hooks run, a hook may add or remove hooks: additions wait in
// `added` and removals only clear the key, so no std::function is moved or
// destroyed while it runs and an idle frame copies nothing.
struct Hooks {
  std::vector<Hook> list, added;
  bool running = false;
};

Hooks& AllHooks() {
  static Hooks hooks;
  return hooks;
}

void RunHooks() {
  Hooks& hooks = AllHooks();
  hooks.running = true;
  for (size_t i = 0; i < hooks.list.size(); ++i)
    if (hooks.list[i].key) hooks.list[i].run();
  hooks.running = false;
  std::erase_if(hooks.list, [](const Hook& h) { return h.key == nullptr; });
  for (Hook& h : hooks.added) hooks.list.push_back(std::move(h));
  hooks.added.clear();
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
  Hooks& hooks = AllHooks();
  for (const std::vector<Hook>* list : {&hooks.list, &hooks.added})
    for (const Hook& h : *list)
      if (h.key == key) return;
  (hooks.running ? hooks.added : hooks.list).push_back({key, std::move(hook)});
}

void RemoveFrameHook(const void* key) {
  Hooks& hooks = AllHooks();
  std::erase_if(hooks.added, [key](const Hook& h) { return h.key == key; });
  if (!hooks.running) {
    std::erase_if(hooks.list, [key](const Hook& h) { return h.key == key; });
    return;
  }
  for (Hook& h : hooks.list)
    if (h.key == key) h.key = nullptr;
}

}  // namespace services
