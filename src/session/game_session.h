#pragma once
// GameSession: the one owner of the game's state. It holds the phase
// machine, the level flow and the registry of every mutable static of the
// game folders; Reset() puts all of them back to their start values at once.
//
// The app opens the one session (app/game_session_setup.h): it registers the
// statics, plugs in the level flow and resets. Tests and the scripted driver
// go through that same function, so every run starts from the same state.
#include <cassert>
#include <memory>

#include "session/game_phase.h"
#include "session/level_flow.h"
#include "session/session_statics.h"

namespace hexpop {

class GameSession {
 public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The open session. Game code runs only while one is open.
  static GameSession& Current() {
    assert(current_ && "no game session is open (app/game_session_setup.h opens it)");
    return *current_;
  }
  static bool IsOpen() { return current_ != nullptr; }

  GamePhase& phase() { return phase_; }
  SessionStatics& statics() { return statics_; }
  LevelFlow& flow() {
    assert(flow_ && "the session has no level flow plugged in");
    return *flow_;
  }
  void SetFlow(std::unique_ptr<LevelFlow> flow) { flow_ = std::move(flow); }

  // Every registered static to its start value and the phase to Map.
  void Reset();

 private:
  static inline GameSession* current_ = nullptr;
  GamePhase phase_;
  SessionStatics statics_;
  std::unique_ptr<LevelFlow> flow_;
};

}  // namespace hexpop
