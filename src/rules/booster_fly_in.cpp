/*
 * Sends one effect per point along a curved path to a target, then runs a completion callback
 * once. The points share a centre and a sideways direction, from which each gets its own control
 * point, bent further out on the side it already lies on. UIGame::FillBoost is the entry that
 * booster charging uses.
 */
#include "rules/booster_fly_in.h"

#include <cmath>

#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "rules/effects.h"

namespace hexpop {

namespace {

constexpr float kLeastSeparation = 0.00001f;
constexpr float kControlJitter = 0.2f;
constexpr float kControlSideOffset = 0.5f;
constexpr int kPathResolution = 10;
// An effect outlives its flight a little so its last particles fade out
// at the button instead of vanishing mid-air.
constexpr float kEffectAfterArrival = 0.4f;

engine::Vec2 Mean(const std::vector<engine::Vec2>& points) {
  engine::Vec2 sum;
  for (const engine::Vec2& p : points) sum = sum + p;
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

}  // namespace

engine::Vec2 FlyInSideways(engine::Vec2 center, engine::Vec2 target) {
  const engine::Vec2 d = target - center;
  const float length = d.Length();
  // A centre on top of the target gives a zero vector instead of a division by almost nothing; the
  // control points then fall halfway along the straight line.
  return length <= kLeastSeparation ? engine::Vec2{} : engine::Vec2{d.y, d.x} / length;
}

engine::Vec2 FlyInControlPoint(engine::Vec2 p, engine::Vec2 center, engine::Vec2 target, engine::Vec2 sideways,
                               float jitter) {
  float f = engine::Vec2::Dot(sideways, p - center);
  // The side is chosen from f before the addition, and the jitter is smaller than the offset, so
  // it cannot flip it: with jitter 0.1, f = 0.3 becomes 0.9 and f = -0.3 becomes -0.7.
  f += jitter + (f >= 0 ? kControlSideOffset : -kControlSideOffset);
  return (target + p) / 2 + sideways * f;
}

// The points, effect and callback are taken by value, so the coroutine owns them across its waits.
engine::Task<void> FlyInCharge(UIGame& game, std::vector<engine::Vec2> points, engine::Vec2 targetPos,
                               std::shared_ptr<engine::Template> effect, std::function<void()> onComplete) {
  co_await engine::BindTo(&game);
  const engine::Vec2 center = Mean(points);
  const engine::Vec2 sideways = FlyInSideways(center, targetPos);
  engine::Random& random = engine::Random::Shared();
  for (const engine::Vec2& p : points) {
    // The waits add up, so the effects leave one after another.
    co_await engine::Delay(random.Range(kFlyInLeastWait, kFlyInMostWait));
    const engine::Vec2 control =
        FlyInControlPoint(p, center, targetPos, sideways, random.Range(-kControlJitter, kControlJitter));
    engine::GameObject* spark =
        SpawnEffect(effect, engine::Vec3(p.x, p.y, 0), nullptr, kFlyInSeconds + kEffectAfterArrival);
    if (!spark) continue;
    engine::DoPath(spark, {engine::Vec3(control.x, control.y, 0), engine::Vec3(targetPos.x, targetPos.y, 0)},
                   kFlyInSeconds, engine::PathType::CatmullRom, kPathResolution)
        .SetEase(engine::Ease::Linear);
  }
  // Counted from the last launch, so the earlier effects have arrived too. With no points the
  // callback still runs after this wait, and the charge is not lost.
  co_await engine::Delay(kFlyInSeconds);
  if (onComplete) onComplete();
}

engine::Task<void> UIGame::FillBoost(std::vector<engine::Vec2> points, engine::Vec2 targetPos,
                                     std::shared_ptr<engine::Template> effect, std::function<void()> onComplete) {
  return FlyInCharge(*this, std::move(points), targetPos, std::move(effect), std::move(onComplete));
}

}  // namespace hexpop
