/*
 * Lets a radar ball absorb a landed ball of its colour and keeps the radar's overlay in step with
 * its ball. The absorb searches the whole board for one radar, sends the landed ball into it, then
 * recolours and retints it. The component itself only sets up the overlay's tint and sizes at its
 * start.
 */
#include "rules/radar_ball.h"

#include "board/ball.h"
#include "board/ui_game.h"
#include "rules/closed_mouth.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "rules/effects.h"

namespace hexpop {

namespace {

bool IsActiveRadarOf(const Ball& radar, BallColor color) {
  return radar.HasState(BallState::RADAR) && IsOpen(radar) && radar.baseColor() == color;
}

}  // namespace

bool RadarBall::StopBall(Ball& stopBall) {
  UIGame* game = stopBall.game();
  if (!game) return false;
  Ball* chosen = nullptr;
  float best = 0;
  for (const auto& [key, ball] : game->balls()) {
    if (!ball || !IsActiveRadarOf(*ball, stopBall.baseColor())) continue;
    const float distance = UIGame::GetDistance(stopBall.row(), stopBall.col(), ball->row(), ball->col());
    if (distance > ball->effectiveRadius) continue;
    // Zero or less here, and lowest deepest inside the area. A radar of radius 3 at distance 2
    // gives −1 and beats one of radius 1 at distance 1, which gives 0. On a tie the first found
    // stays.
    const float reach = distance - ball->effectiveRadius;
    if (!chosen || reach < best) {
      chosen = ball.get();
      best = reach;
    }
  }
  if (!chosen) return false;
  stopBall.FallInBlackHole(chosen->gameObject()->transform().position());
  chosen->SetBaseColor(static_cast<BallColor>(game->levelData().GetRandomColor(static_cast<int>(chosen->baseColor()))));
  // Must follow SetBaseColor, because the tint is read back from the ball.
  TintOverlay(*chosen);
  return true;
}

void RadarBall::TintOverlay(Ball& radar) {
  engine::GameObject* overlay = radar.statesLayer()[static_cast<int>(BallState::RADAR)].get();
  if (!overlay) return;
  const engine::Color color = radar.GetColor();
  TintEffect(overlay, color);
  for (auto* sprite : overlay->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->color = color;
}

// The capture area reaches effectiveRadius cells; the glow is half a cell wider.
void RadarBall::Start() {
  // The component sits on the overlay, so the ball is looked up through the parents.
  Ball* ball = gameObject()->GetComponentInParent<Ball>();
  if (!ball) return;
  TintOverlay(*ball);
  // Cells become world units here. For a radius of 2 the collider is scaled to 2 cell widths, and
  // the glow's size is (2 + 0.5) * 2 = 5 cell widths, a diameter.
  const float reach = Ball::cellWidth * ball->effectiveRadius;
  if (auto colliders = gameObject()->GetComponentsInChildren<engine::PolygonCollider2D>(true); !colliders.empty()) {
    colliders.front()->gameObject()->transform().SetLocalScale({reach, reach, reach});
    colliders.front()->SetEnabled(false);
  }
  if (auto particles = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true); !particles.empty())
    particles.front()->startSize = Ball::cellWidth * (ball->effectiveRadius + 0.5f) * 2;
}

void ReflectRadarBall(engine::Registry& r) {
  r.Class<RadarBall>("RadarBall", engine::Assembly::Game).Base<engine::Component>();
}

}  // namespace hexpop
