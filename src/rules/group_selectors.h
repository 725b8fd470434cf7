#pragma once
// The path selectors of the group searches (Ball::BFS, Ball::SelectNearest).
#include "board/ball.h"

namespace hexpop {

// The colour group of a landed ball: balls of its colour (Ball::SameColor),
// where a cobwebbed ball cannot be the first step away from it.
Ball::PathSelector MatchSelector(const Ball& landed);
// The rainbow booster: every direct neighbour without a cobweb, whatever its
// kind, and from each of them the balls of that neighbour's own colour.
Ball::PathSelector RainbowSelector();
// Every ball: what is connected at all (the drop step's support search,
// ConnectedBalls).
Ball::PathSelector AnyBall();

}  // namespace hexpop
