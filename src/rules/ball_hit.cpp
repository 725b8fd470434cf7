// Ball: the hit rule, destruction and the hit effects.
#include <string>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/reflection.h"
#include "engine/scene/world.h"
#include "rules/effects.h"
#include "state/booster_table.h"
#include "state/states.h"

namespace hexpop {

namespace {

// The removal waits for the end of the frame, so the lists a blast is
// walking keep valid balls.
constexpr float kRemoveSeconds = 0.00001f;

// A base layer with an OnDestroyEvent spawns its own effects when it goes.
bool SpawnsOwnEffects(const engine::GameObject* layer) {
  if (!layer) return false;
  for (const auto& component : layer->components())
    if (const engine::TypeInfo* type = component->GetTypeInfo(); type && type->name == "OnDestroyEvent") return true;
  return false;
}

}  // namespace

// The first rule that applies is the whole effect: an overlay level peels
// before anything else, a closed mouth shields the ball from everything.
void Ball::Hit() {
  const BallStateMask mask = stateMask();
  auto peel = [this, mask](BallStateMask off, BallStateMask on = BallStateMask::None) {
    SetStateMask((mask & ~off) | on);
  };
  if (HasState(BallState::MOUTH_CLOSED)) return;
  if (HasState(BallState::LOCK2)) return peel(BallStateMask::LOCK2, BallStateMask::LOCK1);
  if (HasState(BallState::LOCK1)) return peel(BallStateMask::LOCK1);
  if (HasState(BallState::SHIELD2)) return peel(BallStateMask::SHIELD2, BallStateMask::SHIELD1);
  if (HasState(BallState::SHIELD1)) return peel(BallStateMask::SHIELD1);
  if (HasAny(mask, BallStateMask::WATER | BallStateMask::FROZEN))
    return peel(BallStateMask::WATER | BallStateMask::FROZEN);
  if (baseColor() == BallColor::STONE || baseColor() == BallColor::BLACK_HOLE) return;
  destroy();
}

void Ball::destroy() {
  if (destroyed) return;
  destroyed = true;
  if (UIGame* game = this->game(); game && row() >= 0) game->SetBall(row(), col(), nullptr);
  if (boxCollider) boxCollider->SetEnabled(false);
  ExplEffect();
  engine::World::Destroy(gameObject(), kRemoveSeconds);
}

// While a booster is selected the hit effects are the booster's.
void Ball::ExplEffect() {
  if (falling) return;
  const BoosterRow* booster = SelectedBooster();
  const BoosterEffect effect = booster ? booster->effect : BoosterEffect::Plain;
  if (effect == BoosterEffect::Bomb) return PlayHitBomb();
  if (effect == BoosterEffect::Rainbow) PlayHitRainbow();
  PlayHit();
}

void Ball::PlayHit() {
  if (SpawnsOwnEffects(baseLayer())) return;
  UIGame* game = this->game();
  if (!game) return;
  SpawnEffect(game->effectHit, gameObject()->transform().position(), nullptr, kEffectSeconds, GetColor());
}

void Ball::PlayHitBomb() {
  if (UIGame* game = this->game()) SpawnEffect(game->effectHitBomb, gameObject()->transform().position());
}

void Ball::PlayHitRainbow() {
  if (UIGame* game = this->game()) SpawnEffect(game->effectHitRainbow, gameObject()->transform().position());
}

engine::Color Ball::GetColor() const {
  if (boostLayer) {
    if (const BoosterRow* booster = SelectedBooster(); booster && booster->inGame) return booster->tint;
  }
  switch (baseColor()) {
    case BallColor::RED: return {1, 0.24f, 0.5f, 1};
    case BallColor::YELLOW: return {0.99f, 0.8f, 0.14f, 1};
    case BallColor::GREEN: return {0.1f, 0.78f, 0.1f, 1};
    case BallColor::BLUE: return {0.16f, 0.7f, 1, 1};
    case BallColor::VIOLET: return {0.75f, 0.22f, 0.76f, 1};
    case BallColor::TURQUOISE: return {0.43f, 0.93f, 0.97f, 1};
    default: break;
  }
  return baseColor() >= BallColor::GRAY ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{0, 0, 0, 1};
}

}  // namespace hexpop
