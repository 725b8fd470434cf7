#pragma once
// The world: every loaded scene, the component list the frame loop walks, and
// the queue of destroys that take effect at the end of the frame.
//
// Per frame the loop calls RunUpdates (Start for components that have not
// started, then Update), later RunLateUpdates, then EndOfFrame (due delayed
// destroys, then every pending destroy). Components added while a pass runs
// join from the next pass; destroys requested during a pass wait for EndOfFrame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
class Scene;

class World {
 public:
  static World& Get();

  // Destroys every object and scene and starts over with one empty scene
  // named "Untitled" (tests, and the program's shutdown).
  void Reset();

  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  // Where DontDestroyOnLoad objects live; never unloaded.
  Scene* persistentScene() const { return persistent_; }
  // Loaded scenes, persistent one last.
  std::vector<Scene*> scenes() const;
  Scene* FindScene(const std::string& name) const;

  // A new empty scene; `activated` false holds its objects back (no Awake,
  // inactive in hierarchy) until ActivateScene.
  Scene* CreateScene(std::string name, bool activated = true);
  void ActivateScene(Scene* scene);
  // Destroys the scene's objects at once and forgets the scene.
  void UnloadScene(Scene* scene);

  // Frame steps.
  void RunUpdates();
  void RunLateUpdates();
  void EndOfFrame();
  // The scaled game time that delayed destroys are measured against.
  void SetTime(double time) { time_ = time; }

  void BroadcastPause(bool paused);
  void BroadcastQuit();

  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  static void DestroyImmediate(GameObject* object);
  static void DestroyImmediate(Component* component);

  // While one is alive, new components are not woken; the outermost batch
  // wakes them in creation order when it ends. Templates use it so that
  // Awake sees every field already set.
  class ConstructionBatch {
   public:
    ConstructionBatch();
    ~ConstructionBatch();
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
  };

  size_t liveComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  World();
  void Register(Component* c);
  void Unregister(Component* c);
  void Wake(Component* c);         // Awake if needed, then OnEnable if enabled
  void Sleep(Component* c);        // OnDisable if OnEnable ran
  void DestroyNow(GameObject* o);  // the whole subtree
  void DestroyNow(Component* c);
  void Compact();

  struct DelayedDestroy {
    std::shared_ptr<LifeToken> target;
    bool isComponent;
    double due;
  };

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::vector<Component*> live_;  // creation order; null where destroyed
  size_t nulls_ = 0;
  std::vector<std::shared_ptr<LifeToken>> pendingObjects_;
  std::vector<std::shared_ptr<LifeToken>> pendingComponents_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<Component*> batchWake_;
  int batchDepth_ = 0;
  double time_ = 0;
};

}  // namespace engine
