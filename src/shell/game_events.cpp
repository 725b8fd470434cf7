/*
 * Turns steps of the level flow into analytics events with fixed names and key, value arguments,
 * keeping no state between calls.
 */
#include "shell/game_events.h"

#include <algorithm>
#include <array>
#include <string>

#include "shell/firebase_manager.h"

namespace hexpop::GameEvents {

namespace {
// The levels whose reaching the attribution service hears of.
constexpr std::array kMilestoneLevels = {5, 7, 10, 15, 20};
}  // namespace

void LevelStarted(int level) {
  FirebaseManager::OnCustomEvent("OnLevelStart", {"level", level});
  FirebaseManager::OnCustomEvent("level_start");
}

void LevelWon(int level, int movesLeft, int stars) {
  // Sends the same four keys as a fail, so the two events can be compared; here leftballs is fixed
  // at 0, there leftshoot.
  FirebaseManager::OnCustomEvent("OnLevelWin", {"level", level, "leftballs", 0, "leftshoot", movesLeft, "stars", stars});
}

void LevelFailed(int level, int ballsLeft, int stars) {
  FirebaseManager::OnCustomEvent("OnLevelFail", {"level", level, "leftballs", ballsLeft, "leftshoot", 0, "stars", stars});
}

void LevelReached(int lastLevel) {
  FirebaseManager::OnCustomEvent("OnLevelChange", {"level", lastLevel});
  // Only an exact match counts: 10 also sends "game_complete_10", 11 sends nothing more, and a
  // step from 9 straight to 11 passes the milestone by.
  if (std::ranges::find(kMilestoneLevels, lastLevel) != kMilestoneLevels.end())
    FirebaseManager::OnCustomEvent("game_complete_" + std::to_string(lastLevel));
}

}  // namespace hexpop::GameEvents
