// Ball: showing, removing and consuming a booster on the launcher ball.
#include <string>

#include "board/ball.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "rules/booster_looks.h"
#include "state/states.h"

namespace hexpop {

namespace {

constexpr float kShowShrinkSeconds = 0.3f;
constexpr float kShowPauseSeconds = 0.3f;
constexpr float kShowGrowSeconds = 0.3f;
constexpr float kClearShrinkSeconds = 0.2f;
constexpr float kClearGrowSeconds = 0.2f;

void ShowLayers(engine::GameObject* shown, engine::GameObject* hidden) {
  if (shown) shown->SetActive(true);
  if (hidden) hidden->SetActive(false);
}

}  // namespace

// Swaps the booster layer while the ball is scaled to nothing: it shrinks until 0.3 s, pauses
// until 0.6 s, trades the layers, and is back at full size by 0.9 s. The look is loaded before the
// old layer is destroyed, so an unknown name leaves the current layer in place.
void Ball::SetBoost(const std::string& name) {
  engine::GameObject* self = gameObject();
  // A change that is still running ends first, so its callback cannot show
  // a layer that is about to go.
  engine::KillTweens(self, true);
  auto look = LoadBoosterBall(name);
  if (!look) {
    engine::Log::Error("Ball: there is no booster ball \"" + BoosterBallPath(name) +
                       "\"; the launcher ball keeps its colour");
    return;
  }
  if (boostLayer) engine::World::DestroyImmediate(boostLayer.get());
  engine::GameObject* layer = engine::Instantiate(look, self);
  if (!layer) return;
  // Hidden until the callback, or the new layer would show over the base colour during the shrink.
  layer->SetActive(false);
  boostLayer = layer;
  engine::Ref<engine::GameObject> shown(layer);
  engine::Ref<engine::GameObject> base(baseLayer());
  engine::Sequence::Create()
      .Append(engine::DoScale(self, 0.f, kShowShrinkSeconds))
      .AppendInterval(kShowPauseSeconds)
      .AppendCallback([shown, base] { ShowLayers(shown.get(), base.get()); })
      .Append(engine::DoScale(self, 1.f, kShowGrowSeconds).SetEase(engine::Ease::OutBack))
      .SetTarget(self);
}

void Ball::ClearBoost() {
  if (!boostLayer) return;
  engine::GameObject* self = gameObject();
  // Finishes a SetBoost still in progress; left running, its callback would hide the base layer
  // again after this swap back.
  engine::KillTweens(self, true);
  engine::Ref<engine::GameObject> former = boostLayer;
  // Cleared at once, though the layer itself lives until the ball has shrunk, so a second
  // ClearBoost returns early and GetColor already gives the base colour.
  boostLayer = nullptr;
  engine::Ref<engine::GameObject> base(baseLayer());
  engine::Sequence::Create()
      .Append(engine::DoScale(self, 0.f, kClearShrinkSeconds))
      .AppendCallback([former, base] {
        ShowLayers(base.get(), nullptr);
        if (engine::GameObject* layer = former.get()) engine::World::Destroy(layer);
      })
      .Append(engine::DoScale(self, 1.f, kClearGrowSeconds).SetEase(engine::Ease::OutBack))
      .SetTarget(self);
}

void Ball::UseBoost() {
  const std::shared_ptr<ItemInfo> item = States::curBoost;
  if (!item) return;
  // A full charge is spent before the stock: with fill 1 and a count of 3 the count stays 3, while
  // with fill 0.4 it drops to 2 and the fill is kept.
  if (item->fill() >= 1)
    item->SetFill(0);
  else if (item->boost() > 0)
    item->SetBoost(item->boost() - 1);
  States::curBoost = nullptr;
  States::curBoostName = "";
}

}  // namespace hexpop
