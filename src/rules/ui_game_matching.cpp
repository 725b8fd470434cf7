// UIGame: destroying a list of balls with everything it sets off, and the
// drop step that follows every shot.
#include <algorithm>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "rules/ball_group.h"
#include "rules/board_shake.h"
#include "rules/booster_charge.h"
#include "rules/closed_mouth.h"
#include "rules/rule_sounds.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

bool Holds(const std::vector<Ball*>& balls, const Ball* ball) {
  return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

// The balls touching `core` (radius `radius`) that are outside `outside` and
// have no closed mouth.
std::vector<Ball*> OpenRing(const std::vector<Ball*>& core, const std::vector<Ball*>& outside, int radius) {
  std::vector<Ball*> ring;
  for (Ball* ball : UIGame::GetAllNearest(core, radius))
    if (!Holds(outside, ball) && IsOpen(*ball)) ring.push_back(ball);
  return ring;
}

// (n − 1) × (5n − 10) + 20: 30 for 3 balls, 50 for 4, 80 for 5, 380 for 10.
int BurstScore(int count) { return (count - 1) * (5 * count - 10) + 20; }

constexpr int kScorePerDroppedBall = 100;

}  // namespace

// Out of line: reading the handle needs the complete Ball.
Ball* UIGame::ballOnLine() const { return ballOnLine_.get(); }
void UIGame::SetBallOnLine(Ball* ball) { ballOnLine_ = ball; }

// The ring is taken once, before anything is hit: bomb balls in it explode
// (themselves and their neighbours outside the list are hit), paint balls in
// it recolour the ordinary balls around them with random pool colours and
// are hit. Every bomb-blast ball and paint ball adds to the scored count.
void UIGame::HitBalls(const std::vector<Ball*>& b) {
  if (b.empty()) return;
  PlayRandomCue(&SoundBase::combo);
  if (std::any_of(b.begin(), b.end(), [](const Ball* ball) { return ball->stateMask() != BallStateMask::None; }))
    PlayCue(&SoundBase::breakableUnlock);
  int count = static_cast<int>(b.size());
  const std::vector<Ball*> ring = OpenRing(b, b, 1);

  std::vector<Ball*> bombs;
  std::vector<Ball*> paints;
  for (Ball* ball : ring) {
    if (ball->baseColor() == BallColor::BOMB_BALL) bombs.push_back(ball);
    if (ball->baseColor() == BallColor::PAINT_BALL) paints.push_back(ball);
  }
  // A bomb blast may destroy a paint ball before it paints; it still paints
  // around the cell it stood in.
  std::vector<std::vector<Ball*>> painted;
  for (Ball* paint : paints) painted.push_back(paint->GetNearest(paint->effectiveRadius));

  if (!bombs.empty()) {
    const std::vector<Ball*> blast = OpenRing(bombs, b, 1);
    for (Ball* bomb : bombs) PlayEffectBomb(bomb);
    for (Ball* ball : blast) ball->Hit();
    count += static_cast<int>(blast.size());
  }
  for (size_t i = 0; i < paints.size(); ++i)
    for (Ball* ball : painted[i])
      if (!ball->destroyed && IsOrdinaryColor(ball->baseColor()) && !Holds(b, ball) && IsOpen(*ball))
        ball->SetBaseColor(static_cast<BallColor>(levelData_.GetRandomColor()));
  for (Ball* paint : paints) paint->Hit();
  count += static_cast<int>(paints.size());

  for (Ball* ball : b) ball->Hit();
  States::SetScore(States::Score() + BurstScore(count));
}

// Supported balls are those connected, through neighbours of any kind, to
// the top row or to a dandelion. The rest fall (FLY balls fly to the first
// empty cells instead) and score; the level is won when no ordinary ball is
// left among the supported ones.
engine::Task<void> UIGame::DestroyAloneBall() {
  co_await engine::BindTo(this);
  std::vector<Ball*> board;
  for (const auto& [key, ball] : balls())
    if (ball) board.push_back(ball.get());

  std::vector<Ball*> anchors;
  for (Ball* ball : board)
    if (ball->row() == 0 || ball->baseColor() == BallColor::DANDELION) anchors.push_back(ball);
  const BallGroup supported = ConnectedBalls(board_, anchors);

  std::vector<Ball*> fallers;
  std::vector<Ball*> flyers;
  for (Ball* ball : board)
    if (!supported.Contains(ball)) (ball->HasState(BallState::FLY) ? flyers : fallers).push_back(ball);
  // Taken now: during the wait below only the leaving balls move.
  const bool ordinaryLeft = std::any_of(supported.balls().begin(), supported.balls().end(),
                                        [](const Ball* ball) { return IsOrdinaryColor(ball->baseColor()); });

  const int n = static_cast<int>(fallers.size());
  if (n >= kShakingDrop) ShakeBoard(bubbles(), this);
  if (n >= 8) {
    ChargeBooster(*this, BoosterId::Bomb, fallers, effectBombFill, n >= 10 ? 0.5f : 0.3f);
    FlyText(amazing.get());
  } else if (n >= 6) {
    FlyText(perfect.get());
  } else if (n >= 4) {
    FlyText(pop.get());
  }

  float d = 0.2f;
  for (Ball* ball : fallers) d = std::max(d, ball->StartFall());
  for (Ball* ball : flyers) d = std::max(d, ball->FlyToEmpty());
  co_await engine::Delay(d * 0.5f);

  States::SetScore(States::Score() + kScorePerDroppedBall * n);
  if (ordinaryLeft) {
    co_await MoveLevelDown();
    GameSession::Current().phase().Change(GameState::Playing, "the drop step");
  } else {
    OnWin();
  }
  SetColorsForNewBall();
}

}  // namespace hexpop
