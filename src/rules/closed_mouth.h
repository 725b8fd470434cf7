#pragma once
// A ball with a closed mouth takes part in no reaction: no neighbour
// reaction, blast ring, radar or water spread counts it.
#include "board/ball.h"

namespace hexpop {

inline bool IsOpen(const Ball& ball) { return !ball.HasState(BallState::MOUTH_CLOSED); }

}  // namespace hexpop
