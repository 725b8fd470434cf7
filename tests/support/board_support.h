#pragma once
// Board helpers shared by the tests and the benchmarks.
#include <memory>
#include <vector>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_data.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/time/time_keeper.h"
#include "engine/tween/tween_manager.h"

namespace hexpop::testing {

// The plainest ball template: a box collider and the Ball.
inline std::shared_ptr<engine::Template> BallTemplate() {
  engine::ObjectData data;
  data.name = "ball";
  data.components.push_back({"BoxCollider2D", false, {}});
  data.components.push_back({"Ball", true, {}});
  return std::make_shared<engine::Template>(std::move(data));
}

// Takes every ball off the board and destroys it before the next frame.
inline void ClearBoard(UIGame& game) {
  std::vector<engine::Ref<Ball>> placed;
  for (const auto& [key, ball] : game.balls()) placed.push_back(ball);
  for (const engine::Ref<Ball>& ball : placed) {
    game.SetBall(ball->row(), ball->col(), nullptr);
    engine::World::Destroy(ball->gameObject());
  }
  engine::World::Get().EndOfFrame();
}

// One frame of what the rules wait on (tasks, tweens, destroys) on a
// simulated clock, without updates or drawing.
inline void StepRuleFrame(engine::TimeKeeper& keeper) {
  const engine::Time& t = keeper.BeginFrame();
  engine::World::Get().SetTime(t.time);
  engine::Scheduler::Get().Tick(t);
  engine::TweenManager::Get().Tick(t);
  engine::World::Get().EndOfFrame();
}

}  // namespace hexpop::testing
