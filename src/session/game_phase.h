#pragma once
// GamePhase: the one owner of the game phase. Every change goes through
// Change(), which checks it against the table below, raises `changed` and
// logs and refuses a change the table does not allow.
//
//   from \ to   Map  Ready  Playing  Shooting  Failed  Win
//   Map          .    yes     .         .        .      .    play panel confirm, --level, a game scene start
//   Ready       yes    .     yes        .        .      .    the ready banner ends; leaving to the map
//   Playing     yes   yes     .        yes      yes    yes   a shot starts; replay; fail; a bonus win
//   Shooting    yes   yes    yes        .       yes    yes   the drop step; a shot returned; win; fail
//   Failed      yes   yes     .         .        .      .    replay or back to the map
//   Win         yes   yes     .         .        .      .    next level or back to the map
//
// A change to the phase already in force is no change: nothing is raised
// and it is not refused. The map, the pause panel and ad pacing listen to
// `changed`.
#include "engine/core/event.h"
#include "session/game_state.h"

namespace hexpop {

class GamePhase {
 public:
  GameState current() const { return current_; }

  // True when the phase is `to` afterwards. A refused change is logged with
  // `reason` (who asked) and leaves the phase as it was.
  bool Change(GameState to, std::string_view reason = {});
  // Whether the table lets the phase go from `from` to `to`.
  static bool Allows(GameState from, GameState to);

  // Raised after every change with (from, to).
  engine::Event<GameState, GameState>& changed() { return changed_; }

  // Back to Map without an event; the listeners stay.
  void Reset() { current_ = GameState::Map; }

 private:
  GameState current_ = GameState::Map;
  engine::Event<GameState, GameState> changed_;
};

}  // namespace hexpop
