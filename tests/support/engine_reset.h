#pragma once
// Returns the engine's singletons to a fresh start between tests.
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {

// Pending loads and scene-loaded subscribers, tasks, tweens, then every object.
inline void ResetEngineState() {
  SceneManager::Reset();
  Scheduler::Get().Reset();
  TweenManager::Get().Reset();
  World::Get().Reset();
}

}  // namespace engine::testing
