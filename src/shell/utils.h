#pragma once
// Utils: the application service class every subsystem leans on. This holds
// only what the board needs so far; the shell fills in the rest (scene
// changes with fades, the resume break, coins, sound switches, effects).
#include <cstdint>
#include <memory>
#include <string_view>

#include "session/game_state.h"

namespace engine {
class Sprite;
}

namespace hexpop {

class Utils {
 public:
  // Number of level files; level numbers beyond it cycle through the last 1000.
  static constexpr int levelMax = 3529;

  // The phase of play; it changes only through the session's phase machine
  // (GameSession::Current().phase().Change).
  static GameState gameStatus();
  // Real time (seconds) when the app last went to the background.
  static inline double gamePauseTime = 0;

  // The persisted ball sprite theme ("ballGroupId"); 0 when never chosen.
  static int ballGroupId();
  static void SetBallGroupId(int group);

  // The sprite "Sprites/" + name through the resource cache; null when there
  // is none (not an error: callers keep what they show).
  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view name);
};

}  // namespace hexpop
