// Ball: the colour test and the group search shared by matching, the
// rainbow booster and the drop step.
#include "board/ball.h"
#include "rules/ball_group.h"

namespace hexpop {

namespace {

constexpr BallStateMask kNeverMatches =
    BallStateMask::RADAR | BallStateMask::SHIELD1 | BallStateMask::SHIELD2 | BallStateMask::MOUTH_CLOSED;

}  // namespace

// Only this ball's base colour counts; a two-coloured target matches on either.
bool Ball::SameColor(const Ball& target) const {
  if (!IsOrdinaryColor(target.baseColor())) return false;
  if (target.baseColor() != baseColor() && target.halfColor() != baseColor()) return false;
  return (target.stateMask() & kNeverMatches) == BallStateMask::None;
}

std::vector<Ball*> Ball::BFS(const PathSelector& selector) {
  BallGroup all;
  std::vector<Ball*> depths;
  SelectNearest(all, depths, selector);
  return all.Take();
}

// Depth first. A rejected ball is not remembered: another path may reach and
// accept it later (a cobwebbed ball joins through a second group ball).
void Ball::SelectNearest(BallGroup& all, std::vector<Ball*>& depths, const PathSelector& selector) {
  if (all.Contains(this)) return;
  depths.push_back(this);
  if (selector(depths)) {
    all.Add(this);
    for (Ball* next : GetNearest(1)) next->SelectNearest(all, depths, selector);
  }
  depths.pop_back();
}

}  // namespace hexpop
