// UIGame: the blasts of the bomb and lightning boosters.
#include "board/ball.h"
#include "board/ui_game.h"
#include "rules/effects.h"
#include "rules/rule_sounds.h"

namespace hexpop {

namespace {

constexpr float kBlastEffectSeconds = 2;

}  // namespace

void UIGame::PlayEffectBomb(Ball* ball) {
  if (!ball) return;
  SpawnEffect(effectBomb, ball->gameObject()->transform().position(), bubbles(), kBlastEffectSeconds);
}

// Everything within the radius of the landed ball, the ball itself included.
engine::Task<void> UIGame::DestroyAround(Ball* thisBall, int radius) {
  PlayEffectBomb(thisBall);
  std::vector<Ball*> area = GetNearest(thisBall->row(), thisBall->col(), radius);
  PlayCue(&SoundBase::pops);
  HitBalls(area);
  co_return;
}

// The whole row of the ball, left to right.
engine::Task<void> UIGame::DestroyLightning(Ball* thisBall) {
  const int row = thisBall->row();
  std::vector<Ball*> line;
  for (int col = 0; col < maxCols; ++col)
    if (Ball* ball = GetBall(row, col)) line.push_back(ball);
  const engine::Vec3 at = thisBall->gameObject()->transform().position();
  SpawnEffect(effectLightning, {0, at.y, at.z}, canvas.get(), kBlastEffectSeconds);
  PlayCue(&SoundBase::wave);
  HitBalls(line);
  co_return;
}

}  // namespace hexpop
