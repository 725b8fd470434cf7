/*
 * Decides phase changes by looking them up in a constant table, and tells the listeners about
 * those that went through. The table, the names and the enum must keep the same order, because the
 * enum value is the index into both arrays.
 */
#include "session/game_phase.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace hexpop {

namespace {

using Row = std::array<bool, kGameStateCount>;
// One-character names keep the table below readable as a grid.
constexpr bool o = true;
constexpr bool _ = false;

// Rows: from; columns: to, in the order of GameState (see the table in game_phase.h).
constexpr std::array<Row, kGameStateCount> kAllowed = {{
    //  Map Ready Playing Shooting Failed Win
    {_, o, _, _, _, _},  // Map
    {o, _, o, _, _, _},  // Ready
    {o, o, _, o, o, o},  // Playing
    {o, o, o, _, o, o},  // Shooting
    {o, o, _, _, _, _},  // Failed
    {o, o, _, _, _, _},  // Win
}};

// Guards the array lookups against a value cast from an out-of-range integer.
bool InEnum(GameState s) { return static_cast<int>(s) >= 0 && static_cast<int>(s) < kGameStateCount; }

}  // namespace

std::string_view GameStateName(GameState state) {
  static constexpr std::string_view kNames[] = {"Map", "Ready", "Playing", "Shooting", "Failed", "Win"};
  static_assert(std::size(kNames) == kGameStateCount);
  return InEnum(state) ? kNames[static_cast<int>(state)] : "?";
}

bool GamePhase::Allows(GameState from, GameState to) {
  return InEnum(from) && InEnum(to) && kAllowed[static_cast<int>(from)][static_cast<int>(to)];
}

bool GamePhase::Change(GameState to, std::string_view reason) {
  // This must precede the table check: the table's diagonal is false, so Allows(Map, Map) is false
  // although Change to Map from Map succeeds.
  if (to == current_) return true;
  if (!Allows(current_, to)) {
    engine::Log::Error("GamePhase: " + std::string(reason.empty() ? "a change" : reason) + " from " +
                       std::string(GameStateName(current_)) + " to " + std::string(GameStateName(to)) +
                       " is not allowed; the phase stays " + std::string(GameStateName(current_)));
    return false;
  }
  const GameState from = current_;
  // Set before the event is raised, so listeners that read current() already see the new phase.
  current_ = to;
  changed_.Invoke(from, to);
  return true;
}

}  // namespace hexpop
