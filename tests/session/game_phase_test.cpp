/*
 * Drives the phase machine through its public calls. An allowed change moves the phase and raises
 * one event with the old and the new phase, a refused one leaves the phase alone and logs the
 * reason, and a change to the current phase succeeds in silence. The table tests take a new
 * GamePhase for each row, walk it to the starting phase and only then subscribe, so the events of
 * the walk are not counted.
 */
#include "session/game_phase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace hexpop {
namespace {

using enum GameState;

// Walks the phase along `path` from Map; every step must be allowed.
void Walk(GamePhase& phase, std::initializer_list<GameState> path) {
  // A failed assertion returns from this helper only; the calling test goes on from the phase
  // reached so far.
  for (GameState s : path) ASSERT_TRUE(phase.Change(s)) << GameStateName(s);
}

TEST(GamePhase, EveryAllowedChangeRaisesOneEventWithBothPhases) {
  struct Row {
    std::initializer_list<GameState> before;  // from Map
    GameState to;
  } rows[] = {
      {{}, Ready},
      {{Ready}, Playing},
      {{Ready, Playing}, Shooting},
      {{Ready, Playing, Shooting}, Playing},
      {{Ready, Playing, Shooting}, Win},
      {{Ready, Playing}, Failed},
      {{Ready, Playing, Failed}, Ready},
      {{Ready, Playing, Shooting, Win}, Map},
  };
  for (const Row& row : rows) {
    GamePhase phase;
    Walk(phase, row.before);
    const GameState from = phase.current();
    std::vector<std::pair<GameState, GameState>> seen;
    phase.changed().Subscribe([&](GameState a, GameState b) { seen.emplace_back(a, b); });
    EXPECT_TRUE(phase.Change(row.to));
    EXPECT_EQ(phase.current(), row.to);
    // An assertion, because seen[0] below must not be read from an empty list.
    ASSERT_EQ(seen.size(), 1u) << GameStateName(from) << " -> " << GameStateName(row.to);
    EXPECT_EQ(seen[0], std::pair(from, row.to));
  }
}

TEST(GamePhase, AChangeTheTableDoesNotAllowIsLoggedAndRefused) {
  struct Row {
    std::initializer_list<GameState> before;
    GameState to;
    // Searched for as part of the log line, so a row may give only a piece of it.
    const char* logged;
  } rows[] = {
      {{}, Shooting, "a shot from Map to Shooting is not allowed; the phase stays Map"},
      {{}, Win, "a shot from Map to Win is not allowed"},
      {{Ready}, Shooting, "from Ready to Shooting is not allowed"},
      {{Ready, Playing, Shooting, Win}, Playing, "from Win to Playing is not allowed"},
      {{Ready, Playing, Failed}, Shooting, "from Failed to Shooting is not allowed"},
  };
  for (const Row& row : rows) {
    GamePhase phase;
    Walk(phase, row.before);
    const GameState before = phase.current();
    int events = 0;
    phase.changed().Subscribe([&](GameState, GameState) { ++events; });
    engine::LogCapture log;
    // The second argument opens the logged sentence: "a shot from Map to Shooting ...".
    EXPECT_FALSE(phase.Change(row.to, "a shot"));
    EXPECT_EQ(phase.current(), before);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(log.Contains(row.logged)) << row.logged;
  }
}

TEST(GamePhase, ChangingToThePhaseInForceIsNoChange) {
  GamePhase phase;
  Walk(phase, {Ready});
  int events = 0;
  phase.changed().Subscribe([&](GameState, GameState) { ++events; });
  engine::LogCapture log;
  // The result is true although nothing moved, so a caller cannot tell a repeat from a real change
  // by it.
  EXPECT_TRUE(phase.Change(Ready));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(GamePhase, EveryPhaseCanBeLeftForTheMapAndReachedFromIt) {
  for (int s = 0; s < kGameStateCount; ++s) {
    const GameState state = GameState(s);
    if (state != Map) EXPECT_TRUE(GamePhase::Allows(state, Map)) << GameStateName(state);
  }
  // Map -> Ready -> Playing -> Shooting -> Win/Failed: the way a level is played.
  GamePhase phase;
  // Failed follows Shooting here and Playing in the first table, so both ways of losing are
  // covered. The Map in the middle shows that one object can go on to another level after a loss.
  Walk(phase, {Ready, Playing, Shooting, Failed, Map, Ready, Playing, Shooting, Win});
}

}  // namespace
}  // namespace hexpop
