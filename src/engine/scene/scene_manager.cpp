/*
 * Queues scene loads and carries them out at the end of a frame, in the order they were asked for.
 * LoadScene and LoadSceneAsync only add to the shared queue; EndOfFrame builds a scene held back,
 * waits if its operation forbids activation, then activates it, tells the sceneLoaded handlers and
 * completes the operation. Until then the current scenes stay as they are.
 */
#include "engine/scene/scene_manager.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_data_builder.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct PendingLoad {
  std::string name;
  LoadSceneMode mode;
  // Null for loads from LoadScene, which therefore cannot be held back.
  std::shared_ptr<AsyncOperation> operation;
  Scene* scene = nullptr;  // built, waiting for activation
};

struct SceneLoads {
  std::deque<PendingLoad> pending;
  Event<Scene*, LoadSceneMode> sceneLoaded;
};

SceneLoads& Loads() {
  static SceneLoads loads;
  return loads;
}

// The scene's objects, in a new scene held back from activation. A missing
// or broken file gives the empty scene.
Scene* BuildHeldBack(const std::string& name) {
  Scene* scene = World::Get().CreateScene(name, false);
  std::string path = "Scenes/" + name;
  std::shared_ptr<TextAsset> file = Resources::Load<TextAsset>(path);
  if (!file) {
    Log::Error("Scene '" + name + "' not found (" + path + ".json); loading an empty scene");
    return scene;
  }
  if (std::optional<SceneData> data = ParseSceneData(file->text(), path + ".json"))
    BuildSceneObjects(*data, *scene, path + ".json");
  else
    Log::Error("Scene '" + name + "' is broken; loading an empty scene");
  return scene;
}

// Compares addresses only and never reads through `scene`, so it can be asked about one that is
// already gone.
bool IsLoaded(const Scene* scene) {
  for (Scene* s : World::Get().scenes())
    if (s == scene) return true;
  return false;
}

// For a Single load the other scenes are unloaded before the new one is activated; the persistent
// scene stays. An additive load leaves the active scene unchanged.
void Activate(PendingLoad& load) {
  World& world = World::Get();
  if (load.mode == LoadSceneMode::Single)
    for (Scene* s : world.scenes())
      if (s != load.scene && s != world.persistentScene()) world.UnloadScene(s);
  world.ActivateScene(load.scene);
  if (load.mode == LoadSceneMode::Single) world.SetActiveScene(load.scene);
}

}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Loads().pending.push_back({std::string(name), mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  Loads().pending.push_back({std::string(name), mode, operation});
  return operation;
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }

std::string SceneManager::activeSceneName() {
  Scene* s = GetActiveScene();
  return s ? s->name() : std::string();
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Loads().sceneLoaded; }

void SceneManager::EndOfFrame() {
  auto& pending = Loads().pending;
  // Loads asked for by sceneLoaded handlers wait for the next end of frame,
  // so a handler that always loads another scene cannot hang the frame.
  for (size_t due = pending.size(); due > 0 && !pending.empty(); --due) {
    PendingLoad& load = pending.front();
    // Clearing the pointer makes the next step build the scene again.
    if (load.scene && !IsLoaded(load.scene)) load.scene = nullptr;  // unloaded while held back
    if (!load.scene) {
      load.scene = BuildHeldBack(load.name);
      // 0.9 means built and waiting; 1 follows only after activation.
      if (load.operation) load.operation->progress_ = 0.9f;
    }
    // Returns instead of going on to the next load, so a held load also holds those queued behind
    // it and the order is kept.
    if (load.operation && !load.operation->allowSceneActivation) return;
    // Taken off the queue before any handler runs, since handlers may queue more loads or clear
    // the queue.
    PendingLoad done = std::move(load);
    pending.pop_front();
    Activate(done);
    if (done.operation) done.operation->progress_ = 1;
    Loads().sceneLoaded.Invoke(done.scene, done.mode);
    // Comes last, so whoever waits on the operation finds the scene active and the handlers
    // finished.
    if (done.operation) done.operation->done_.TrySetResult();
  }
}

// A load that is built but still forbidden to activate does not count, as there is nothing to do
// for it yet.
bool SceneManager::HasLoadsToApply() {
  for (const PendingLoad& load : Loads().pending)
    if (!load.scene || !load.operation || load.operation->allowSceneActivation) return true;
  return false;
}

// Drops waiting loads without completing their operations, and removes the handlers.
void SceneManager::Reset() {
  Loads().pending.clear();
  Loads().sceneLoaded.Clear();
}

}  // namespace engine
