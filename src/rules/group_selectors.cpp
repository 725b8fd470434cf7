/*
 * Builds the predicates that judge a search path by its last ball, the path's length telling how
 * far that ball is from the start.
 */
#include "rules/group_selectors.h"

namespace hexpop {

Ball::PathSelector MatchSelector(const Ball& landed) {
  // The ball is captured by reference, so it must outlive the selector.
  return [&landed](const std::vector<Ball*>& path) {
    const Ball& last = *path.back();
    return landed.SameColor(last) && !(path.size() == 2 && last.HasState(BallState::COBWEB));
  };
}

Ball::PathSelector RainbowSelector() {
  return [](const std::vector<Ball*>& path) {
    if (path.size() == 1) return true;
    const Ball& last = *path.back();
    if (path.size() == 2) return !last.HasState(BallState::COBWEB);
    // Compared with the first neighbour, not the start, so each neighbour spreads its own colour.
    return path[1]->SameColor(last);
  };
}

Ball::PathSelector AnyBall() {
  return [](const std::vector<Ball*>&) { return true; };
}

}  // namespace hexpop
