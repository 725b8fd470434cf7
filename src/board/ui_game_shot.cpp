// UIGame: the shot — from the release to the moment the next ball is ready.
//
//   Playing → release → Shooting → flight and landing → resolution (awaited)
//   → moves − 1 → drop step (awaited; it sets Playing or wins) → mouths,
//   counters, next colours → the queue advances → the moves left are checked.
//
// Between taking the launcher ball and SwitchBalls the launcher is empty, so
// no second shot can start.
#include <algorithm>
#include <climits>
#include <optional>

#include "board/aim.h"
#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/bind_to.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "monetization/ad_manager.h"
#include "rules/queue.h"
#include "rules/rule_sounds.h"
#include "rules/score.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/booster_table.h"
#include "state/states.h"

namespace hexpop {

namespace {

// Flight time per unit of path: about 28.6 units a second.
constexpr float kSecondsPerUnit = 0.035f;
constexpr float kInterstitialWeightPerShot = 0.1f;

// While a shot of a radar's colour casts its ray, the radar's capture area
// can end it. Balls with a closed mouth never capture.
std::vector<engine::PolygonCollider2D*> RadarCaptureAreas(const UIGame& game, BallColor shotColor) {
  std::vector<engine::PolygonCollider2D*> areas;
  if (States::curBoost) return areas;
  for (const auto& [key, ball] : game.balls()) {
    if (!ball || !ball->HasState(BallState::RADAR) || ball->baseColor() != shotColor ||
        ball->HasState(BallState::MOUTH_CLOSED))
      continue;
    auto colliders = ball->gameObject()->GetComponentsInChildren<engine::PolygonCollider2D>(true);
    if (!colliders.empty()) areas.push_back(colliders.front());
  }
  return areas;
}

void EnableAll(const std::vector<engine::PolygonCollider2D*>& areas, bool enabled) {
  for (engine::PolygonCollider2D* area : areas) area->SetEnabled(enabled);
}

std::vector<engine::Vec3> Waypoints(const std::vector<engine::RaycastHit2D>& hits) {
  std::vector<engine::Vec3> points;
  for (const engine::RaycastHit2D& hit : hits) points.emplace_back(hit.point);
  return points;
}

float PathLength(engine::Vec2 start, const std::vector<engine::Vec3>& points) {
  float length = 0;
  for (const engine::Vec3& p : points) {
    length += engine::Vec2::Distance(start, p.xy());
    start = p.xy();
  }
  return length;
}

}  // namespace

engine::Task<void> UIGame::Shoot(engine::Vec2 dir) {
  co_await engine::BindTo(this);
  Ball* ball = ballCatapult.get();
  if (!ball) co_return;
  AdManager::IncInterstitialWeight(kInterstitialWeightPerShot);
  GameSession::Current().phase().Change(GameState::Shooting, "a shot");
  PlayCue(&SoundBase::shoot);
  shootingBall = ball;
  ballCatapult = nullptr;
  isLinesDirty = true;
  // A ball still moving into the launcher is put there before it flies.
  engine::KillTweens(ball->gameObject(), true);

  const std::vector<engine::PolygonCollider2D*> radars = RadarCaptureAreas(*this, ball->baseColor());
  EnableAll(radars, true);
  const std::vector<engine::RaycastHit2D> hits = Raycast(dir);
  EnableAll(radars, false);

  SetBallOnLine(nullptr);
  if (!hits.empty())
    if (engine::GameObject* last = hits.back().gameObject.get()) SetBallOnLine(last->GetComponent<Ball>());

  if (const BoosterRow* booster = SelectedBooster(); booster && booster->shot == BoosterShot::FliesThrough) {
    co_await RocketFlight(hits, dir);
  } else {
    const bool landed = co_await FlyAndLand(hits);
    if (!landed) {
      ReturnShotToLauncher();
      co_return;
    }
  }
  co_await DestroyAloneBall();
  OnUpdateMouthBalls();
  SetBallOnLine(nullptr);
  if (Utils::gameStatus() == GameState::Win) co_return;
  OnUpdateNumBalls();
  OnUpdateNextBalls();
  SwitchBalls();
  MakeWaitingBall();
  CheckMovesLeft();
}

// Flies the shot ball along the ray and puts it into the free cell nearest
// to where the ray ended, then resolves it and takes the move. False when
// it could not be placed (nothing was hit, or no free cell is near).
engine::Task<bool> UIGame::FlyAndLand(std::vector<engine::RaycastHit2D> hits) {
  co_await engine::BindTo(this);
  const std::vector<engine::Vec3> points = Waypoints(hits);
  hitWorldPosition = points.empty() ? engine::Vec2{} : points.back().xy();
  if (points.empty()) {
    engine::Log::Info("未击中球体");
    co_return false;
  }
  if (Ball* ball = shootingBall.get()) {
    const float seconds = PathLength(LauncherPosition(), points) * kSecondsPerUnit;
    co_await engine::DoPath(ball->gameObject(), points, seconds, engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear);
  }
  Ball* ball = shootingBall.get();
  const std::optional<Coord> cell = LandingCell(hitWorldPosition);
  if (!ball || !cell) {
    engine::Log::Info("未击中球体");
    co_return false;
  }
  SetBall(cell->row, cell->col, ball);
  co_await ball->StopBall();
  States::limitAmount -= 1;
  co_return true;
}

std::optional<Coord> UIGame::LandingCell(engine::Vec2 worldPoint) const {
  const engine::GameObject* container = bubbles();
  const engine::Vec2 hitPos = worldPoint - (container ? container->transform().position().xy() : engine::Vec2{});
  const Coord c = PositionToCoord(hitPos);
  std::optional<Coord> best;
  float bestDistance = 0;
  for (const Coord& cell : GetAround(c.row, c.col, 1)) {
    if (GetBall(cell.row, cell.col)) continue;
    const float distance = engine::Vec2::Distance(CoordToLocalPosition(cell.row, cell.col), hitPos);
    if (!best || distance < bestDistance) {
      best = cell;
      bestDistance = distance;
    }
  }
  return best;
}

// A shot that could not land must not cost the ball or the turn: the ball
// flies back into the launcher, no move is taken, and play goes on.
// (Should the ball itself be gone, the queue moves on instead.)
void UIGame::ReturnShotToLauncher() {
  Ball* ball = shootingBall.get();
  if (ball && boxFirst()) {
    MoveToHolder(*ball->gameObject(), *boxFirst(), 1);
    ballCatapult = ball;
  } else {
    SwitchBalls();
    MakeWaitingBall();
  }
  isLinesDirty = true;
  GameSession::Current().phase().Change(GameState::Playing, "a shot returned to the launcher");
}

// Straight through the field: at most one ball per row, each row above the
// last struck one. No cell is taken and no move is spent.
engine::Task<void> UIGame::RocketFlight(std::vector<engine::RaycastHit2D> hits, engine::Vec2 dir) {
  co_await engine::BindTo(this);
  engine::Vec2 start = LauncherPosition();
  int hitCount = 1;
  PlayCue(&SoundBase::rocket);
  int lastRow = INT_MAX;
  for (const engine::RaycastHit2D& hit : hits) {
    engine::GameObject* struck = hit.gameObject.get();
    Ball* target = struck ? struck->GetComponent<Ball>() : nullptr;
    if (!target || target->row() >= lastRow) continue;
    const engine::Vec2 point = hit.point;
    if (lastRow == INT_MAX) hitWorldPosition = point;
    const int row = target->row();
    engine::Ref<Ball> targetRef(target);
    if (Ball* ball = shootingBall.get())
      co_await engine::DoMove(ball->gameObject(), engine::Vec3(point), engine::Vec2::Distance(point, start) * kSecondsPerUnit)
          .SetEase(engine::Ease::Linear);
    lastRow = row;
    start = point;
    Ball* b = targetRef.get();
    if (!b || b->destroyed) continue;
    b->Hit();
    if (b->stateMask() != BallStateMask::None)
      PlayCue(&SoundBase::breakableUnlock);
    else
      PlayRandomCue(&SoundBase::combo);
    hitCount += 1;
  }
  States::SetScore(States::Score() + GroupScore(hitCount));
  const engine::Vec2 end = LauncherPosition() + dir * ROCKET_RANGE;
  if (Ball* ball = shootingBall.get())
    co_await engine::DoMove(ball->gameObject(), engine::Vec3(end), engine::Vec2::Distance(end, start) * kSecondsPerUnit)
        .SetEase(engine::Ease::Linear);
  if (Ball* ball = shootingBall.get()) {
    ball->UseBoost();
    ball->destroy();
  }
}

// Offers at 10 and 4 moves left; at 0 the out-of-moves panel once a level,
// the failure the next time.
void UIGame::CheckMovesLeft() {
  const int left = States::limitAmount;
  if (left == 10) {
    ShowMoves10();
  } else if (left == 4) {
    ShowMoves3();
  } else if (left <= 0) {
    PlayCue(&SoundBase::OutOfMoves);
    if (isOut) {
      OnFailed();
    } else {
      isOut = true;
      GameSession::Current().flow().OpenOutOfMovesPanel(*this);
    }
  }
}

}  // namespace hexpop
