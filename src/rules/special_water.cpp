// Ball: water spreads by one ball after a miss.
#include "board/ball.h"
#include "board/ui_game.h"
#include "rules/closed_mouth.h"
#include "rules/random_picks.h"

namespace hexpop {

namespace {

bool IsWaterSource(const Ball& ball) {
  return ball.HasState(BallState::WATER) && IsOpen(ball);
}

// Only a plain ball in the visible part of the board takes water.
bool CanTakeWater(const Ball& ball, float viewTop) {
  return ball.stateMask() == BallStateMask::None && ball.gameObject()->transform().position().y < viewTop;
}

}  // namespace

// At most one ball gets water per miss: the first plain visible neighbour of
// the first source, both taken in random order.
void Ball::CheckWaterShell() {
  UIGame* game = this->game();
  if (!game) return;
  std::vector<Ball*> sources;
  for (const auto& [key, ball] : game->balls())
    if (ball && IsWaterSource(*ball)) sources.push_back(ball.get());
  Shuffle(sources);
  for (Ball* source : sources) {
    std::vector<Ball*> targets;
    for (Ball* near : source->GetNearest(1))
      if (CanTakeWater(*near, game->bubblesViewTop())) targets.push_back(near);
    if (targets.empty()) continue;
    Shuffle(targets);
    targets.front()->SetStateMask(targets.front()->stateMask() | BallStateMask::WATER);
    return;
  }
}

}  // namespace hexpop
