/*
 * Makes the session reachable as the current one for its lifetime and resets its state on request.
 */
#include "session/game_session.h"

namespace hexpop {

GameSession::GameSession() {
  assert(!current_ && "only one game session may be open");
  current_ = this;
}

GameSession::~GameSession() {
  if (current_ == this) current_ = nullptr;
}

// The plugged-in level flow stays in place.
void GameSession::Reset() {
  statics_.Reset();
  phase_.Reset();
}

}  // namespace hexpop
