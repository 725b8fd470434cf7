#pragma once
// The fly-in of booster charge: one effect after another leaves a point of
// the board and curves into the booster's button; when the last one has
// arrived the charge is handed over.
//
//   FlyInCharge(game, {p1, p2, p3}, buttonWorld, game.effectRocketFill, [] { rocket.fill += 0.15; });
//
// Each effect waits a random 0.05–0.15 s after the one before, then flies
// 0.6 s along a Catmull-Rom curve through a control point pushed sideways
// off the straight line (to one side or the other by where the point lies
// against the group's centre), so the effects fan out instead of queueing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tasks/task.h"

namespace engine {
class Template;
}

namespace hexpop {

class UIGame;

inline constexpr float kFlyInSeconds = 0.6f;
inline constexpr float kFlyInLeastWait = 0.05f;
inline constexpr float kFlyInMostWait = 0.15f;

// The sideways direction of the curves for points around `center` flying to
// `target`: the unit vector of (target − center) with its components
// swapped; zero when the two coincide.
engine::Vec2 FlyInSideways(engine::Vec2 center, engine::Vec2 target);
// The curve's control point for a point p; `jitter` is the random part in
// [−0.2, 0.2].
engine::Vec2 FlyInControlPoint(engine::Vec2 p, engine::Vec2 center, engine::Vec2 target, engine::Vec2 sideways,
                               float jitter);

// Runs the fly-in; `onComplete` runs 0.6 s after the last spawn. Bound to the game: a game that goes away ends it silently.
engine::Task<void> FlyInCharge(UIGame& game, std::vector<engine::Vec2> points, engine::Vec2 targetPos,
                               std::shared_ptr<engine::Template> effect, std::function<void()> onComplete);

}  // namespace hexpop
