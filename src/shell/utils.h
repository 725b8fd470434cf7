#pragma once
// Utils: the application service class every subsystem leans on. This holds
// only what the board needs so far; the shell fills in the rest (scene
// changes with fades, the resume break, coins, sound switches, effects).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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
  static inline bool isFading = false;  // a fade of the scene overlay is running
  // Real time (seconds) when the app last went to the background.
  static inline double gamePauseTime = 0;

  // The persisted ball sprite theme ("ballGroupId"); 0 when never chosen.
  static int ballGroupId();
  static void SetBallGroupId(int group);

  // The sprite "Sprites/" + name through the resource cache; null when there
  // is none (not an error: callers keep what they show).
  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view name);

  // Persisted flags: "noAds" (banners and interstitials off) and the version
  // of the first install ("FirstVersion", written on the first read).
  static bool noAds();
  static void SetNoAds(bool value);
  static std::string FirstVersion();
  // Available device memory in MiB, through the Android side; 0 when it
  // cannot be told.
  static int64_t GetFreeMemory();

  // Service configuration by channel (package_channel.cpp). The channel is
  // persisted under "PackageChannel"; reading it when absent writes the default.
  static constexpr std::string_view DefaultPackageChannel = "PUBLISH_GOOGLEPLAY";
  static std::string PackageChannel();
  static inline std::string AdjustToken;
  static inline std::map<std::string, std::string> AdjustEvents;  // event name -> attribution event token
  static inline std::string ApplovinAppKey;
  static inline std::string IronsourceToken;
  static inline std::string BanerPlacementID;
  static inline std::string AdmobID;
  // Chooses the identifiers for the current channel and logs them masked.
  static void InitializePackageChannel();
  // The phone maker's preinstall queries; false when the maker's class is
  // missing or the call fails (logged).
  static bool IsPreinstalledPackage();
  static bool IsPreinstalledPAIPackage();
};

}  // namespace hexpop
