#pragma once
// Every test of game code starts and ends with the one reset the app uses:
// the engine's singletons first (scene objects may still write game state
// as they go), then the game session (app/game_session_setup.h).
#include <array>
#include <deque>
#include <vector>
#include <optional>

#include "app/game_session_setup.h"
#include "session/game_session.h"
#include "support/engine_reset.h"

namespace hexpop::testing {

inline GameSession& ResetGame() {
  engine::testing::ResetEngineState();
  return OpenGameSession();
}

// Moves the phase to `target` the way play would, through the changes the
// phase machine allows (shortest way), so a test can start in any phase.
inline void EnterPhase(GameState target) {
  GamePhase& phase = GameSession::Current().phase();
  std::array<std::optional<GameState>, kGameStateCount> cameFrom{};
  std::deque<GameState> open{phase.current()};
  cameFrom[int(phase.current())] = phase.current();
  while (!open.empty() && !cameFrom[int(target)]) {
    const GameState from = open.front();
    open.pop_front();
    for (int to = 0; to < kGameStateCount; ++to)
      if (!cameFrom[to] && GamePhase::Allows(from, GameState(to))) {
        cameFrom[to] = from;
        open.push_back(GameState(to));
      }
  }
  std::vector<GameState> path;
  for (GameState s = target; s != phase.current(); s = *cameFrom[int(s)]) path.insert(path.begin(), s);
  for (GameState s : path) phase.Change(s, "a test");
}

}  // namespace hexpop::testing
