// Ball: leaving a cell in motion — falling off the board, flying to an empty
// cell, being swallowed by a black hole or a radar.
#include <algorithm>
#include <cmath>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/time/random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace hexpop {

namespace {

// After reaching the bottom a falling ball bounces once, then drops out of
// view shrinking; it turns all the way down, one way or the other.
constexpr float kBounceHeight = 0.55f;
constexpr float kBounceUpSeconds = 0.16f;
constexpr float kBounceDownSeconds = 0.3f;

}  // namespace

// The drop step waits for the returned time, the fall to the bottom; the
// bounce after it is only for the eye. The tumble's direction follows the
// sideways drift, so the shared generator is drawn from as before.
float Ball::StartFall() {
  if (falling) return 0;
  falling = true;
  UIGame* game = this->game();
  const float bottom = game ? game->bubblesViewBottom() : 0.f;
  if (game) game->SetBall(row(), col(), nullptr);
  engine::Random& random = engine::Random::Shared();
  engine::GameObject* object = gameObject();
  const engine::Vec3 from = object->transform().position();
  const float duration = random.value() * 0.2f + 0.1f * std::abs(from.y - bottom);
  const float drift = random.Range(-0.5f, 0.5f);
  const float total = duration + kBounceUpSeconds + kBounceDownSeconds;
  engine::DoMoveX(object, from.x + drift, duration).SetEase(engine::Ease::InOutQuart);
  engine::DoLocalRotate(object, {0, 0, drift * 720}, total).SetEase(engine::Ease::OutQuad);
  engine::DoMoveY(object, bottom, duration).SetEase(engine::Ease::InBack, 1.05f).OnComplete([this, object, bottom, drift] {
    engine::Sequence bounce = engine::Sequence::Create();
    bounce.Append(engine::DoMoveY(object, bottom + kBounceHeight, kBounceUpSeconds).SetEase(engine::Ease::OutQuad))
        .Join(engine::DoMoveX(object, object->transform().position().x + drift * 0.6f, kBounceUpSeconds + kBounceDownSeconds))
        .Append(engine::DoMoveY(object, bottom - 2 * kBounceHeight, kBounceDownSeconds).SetEase(engine::Ease::InQuad))
        .Join(engine::DoScale(object, 0.f, kBounceDownSeconds).SetEase(engine::Ease::InQuad))
        .AppendCallback([this] { destroy(); });
    bounce.SetTarget(object);
  });
  return duration;
}

float Ball::FlyToEmpty() {
  UIGame* game = this->game();
  if (!game) return 0;
  const std::optional<Coord> empty = game->FindEmptyBallCoord();
  if (!empty) return 0;
  engine::GameObject* object = gameObject();
  const engine::Vec3 from = object->transform().localPosition();
  game->SetBall(row(), col(), nullptr);
  game->SetBall(empty->row, empty->col, this);
  if (engine::GameObject* overlay = statesLayer()[static_cast<int>(BallState::FLY)].get())
    if (engine::GameObject* wings = overlay->Find("fly")) wings->SetActive(true);
  const engine::Vec3 to = object->transform().localPosition();
  const float duration = std::min(0.2f * (to - from).Length(), 1.f);
  const Coord cell = *empty;
  engine::DoLocalMove(object, to, duration)
      .From(from)
      .SetEase(engine::Ease::InBack, 1.05f)
      .OnComplete([this, cell] {
        if (UIGame* board = this->game()) board->SetBall(cell.row, cell.col, this);
        SetStateMask(stateMask() & ~BallStateMask::FLY);
      });
  return duration;
}

void Ball::FallInBlackHole(engine::Vec3 position) {
  if (UIGame* game = this->game(); game && row() >= 0) game->SetBall(row(), col(), nullptr);
  engine::GameObject* object = gameObject();
  engine::KillTweens(object);
  engine::DoMove(object, position, 0.2f).SetEase(engine::Ease::InQuad);
  engine::DoScale(object, 0.f, 0.2f).SetEase(engine::Ease::InQuad).OnComplete([this] { destroy(); });
}

}  // namespace hexpop
