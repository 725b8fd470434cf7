#pragma once
// Scenes by name, loaded from assets/Scenes/<name>.json (resource
// "Scenes/<name>"; format: docs/templates.md).
//
// Loads take effect at the end of a frame, after the frame's destroys (the
// loop calls EndOfFrame): a Single load unloads every loaded scene except
// the one of kept objects (DontDestroyOnLoad), then activates the new scene
// and makes it the active scene; an Additive load only adds it. Then
// sceneLoaded fires, once per load, with the scene and the mode.
//
// A background load (LoadSceneAsync) builds the scene's objects at the first
// end of frame after the call, held back (inactive, not awake) until its
// allowSceneActivation is true; it is then activated at that or a later end
// of frame. Loads finish in the order they were asked for: one held back
// holds back those behind it. A load asked for from a sceneLoaded handler
// waits for the next end of frame.
//
// A missing or broken scene file is logged and loads an empty scene of that
// name, so the game goes on.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/tasks/task_completion_source.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// The progress of one scene load.
class AsyncOperation {
 public:
  // While false, the loaded scene waits for activation; set it at any time.
  bool allowSceneActivation = true;

  // 0 until the scene's objects exist, 0.9 while activation is held back, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return progress_ >= 1; }
  // Ends after the scene is active and sceneLoaded has fired; `co_await *op` waits for it.
  Task<> Completion() const { return done_.task(); }
  auto operator co_await() const { return Completion().operator co_await(); }

 private:
  friend class SceneManager;
  float progress_ = 0;
  TaskCompletionSource<> done_;
};

class SceneManager {
 public:
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);

  static Scene* GetActiveScene();
  // The active scene's name; empty when there is none.
  static std::string activeSceneName();

  // Fires after each load, with the new scene and the mode it was loaded with.
  static Event<Scene*, LoadSceneMode>& sceneLoaded();

  // The frame loop's end-of-frame step, after World::EndOfFrame; also run
  // once before the first frame so the first scene is there when it starts.
  static void EndOfFrame();
  // Whether the next end of frame has a load to build or activate (a load
  // held back by its operation waits for whoever releases it).
  static bool HasLoadsToApply();
  // Forgets pending loads and sceneLoaded's subscribers (tests, shutdown).
  static void Reset();
};

}  // namespace engine
