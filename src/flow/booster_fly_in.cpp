// Booster charge flying from board points to a booster button, and the use
// of the armed booster after its shot.
#include <memory>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "flow/game_level_flow.h"
#include "rules/effects.h"
#include "state/states.h"

namespace hexpop {

// Each point's effect curves out to its own side of the line from the
// points' centre to the target, so a burst of them fans out before it meets.
engine::Task<void> GameLevelFlow::FillBoost(UIGame& game, std::vector<engine::Vec2> points, engine::Vec2 targetPos,
                                            std::shared_ptr<engine::Template> effect,
                                            std::function<void()> onComplete) {
  co_await engine::BindTo(&game);
  engine::Vec2 center{0, 0};
  for (engine::Vec2 p : points) center = center + p;
  if (!points.empty()) center = center * (1.f / static_cast<float>(points.size()));
  const engine::Vec2 d = targetPos - center;
  const engine::Vec2 dir = d.Length() <= 0.00001f ? engine::Vec2{0, 0} : engine::Vec2{d.y, d.x} * (1.f / d.Length());
  engine::Random& random = engine::Random::Shared();
  for (engine::Vec2 p : points) {
    co_await engine::Delay(random.Range(0.05f, 0.15f));
    engine::GameObject* spawned = SpawnEffect(effect, {p.x, p.y, 0});
    if (!spawned) continue;
    float f = engine::Vec2::Dot(dir, p - center);
    f = f + random.Range(-0.2f, 0.2f) + (f >= 0 ? 0.5f : -0.5f);
    const engine::Vec2 control = (targetPos + p) * 0.5f + dir * f;
    engine::DoPath(spawned, {engine::Vec3(control), engine::Vec3(targetPos)}, 0.6f, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::Linear);
  }
  co_await engine::Delay(0.6);
  if (onComplete) onComplete();
}

// A full charge is one free use; otherwise one owned booster is spent.
void GameLevelFlow::UseBoost(Ball&) {
  if (std::shared_ptr<ItemInfo> boost = States::curBoost) {
    if (boost->fill() >= 1)
      boost->SetFill(0);
    else if (boost->boost() > 0)
      boost->SetBoost(boost->boost() - 1);
  }
  States::curBoost = nullptr;
  States::curBoostName = "";
}

}  // namespace hexpop
