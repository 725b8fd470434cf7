#pragma once
// GameEvents: the analytics events of the level flow and the map, each with
// the parameters the event catalogue gives it (docs/services.md). The level
// flow and the map send them through these, so a name or a parameter is
// spelled once; everything goes out through FirebaseManager::OnCustomEvent.
namespace hexpop::GameEvents {

// The queue of a new level is ready: "OnLevelStart" (level), then "level_start".
void LevelStarted(int level);
// The win panel opens: "OnLevelWin" (level, leftballs 0, leftshoot, stars).
void LevelWon(int level, int movesLeft, int stars);
// The fail sequence starts: "OnLevelFail" (level, leftballs, leftshoot 0, stars).
void LevelFailed(int level, int ballsLeft, int stars);
// The map has moved the highest opened level on: "OnLevelChange" (level), and
// at 5, 7, 10, 15 and 20 also "game_complete_" + the level.
void LevelReached(int lastLevel);

}  // namespace hexpop::GameEvents
