#pragma once
// Utils: the application service class every subsystem leans on.
//
//   utils.cpp            start-up, coins, rewarded videos, effects, sprites,
//                        pages, free memory, time-outs
//   utils_scenes.cpp     scene changes behind the black fade, the spinner,
//                        the resume break
//   utils_settings.cpp   the persisted keys, sound and music switches
//   utils_console.cpp    the debug console's commands
//
// Scene objects it works on come with the scenes: "LoadingFade" (a
// full-screen image), "Loading" (an input-blocking image with the spinner
// "Image" below it) and "Music" (an audio source).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/tween.h"
#include "levelformat/level_file.h"
#include "session/game_state.h"

namespace engine {
class GameObject;
class Sprite;
class Template;
}  // namespace engine

namespace hexpop {

class Utils {
 public:
  // Number of level files; level numbers beyond it cycle through the last 1000.
  static constexpr int levelMax = LevelFile::kShippedLevelCount;
  static constexpr std::string_view kLoadingScene = "loading";
  static constexpr std::string_view kMapScene = "map";
  static constexpr std::string_view kGameScene = "game";
  static constexpr int kFrameRate = 120;
  // The message of a time-out (WaitTimeout).
  static constexpr std::string_view kTimeoutMessage = "The operation has timed out.";
  // Configuration values: the pages the privacy and terms buttons open.
  static inline std::string privacyPolicyUrl = "https://hexpop.example.com/privacy";
  static inline std::string termsOfServiceUrl = "https://hexpop.example.com/terms";

  // The phase of play; it changes only through the session's phase machine
  // (GameSession::Current().phase().Change).
  static GameState gameStatus();
  static inline bool playNextLevel = false;
  static inline bool vibrate = false;
  static inline bool isFading = false;  // a fade of the scene overlay is running
  static inline bool isSplashing = false;
  // Real time (seconds) when the app last went to the background.
  static inline double gamePauseTime = 0;

  // --- start-up ----------------------------------------------------------
  // Once after the first scene has loaded: a scene outside the chain is
  // replaced by "loading" at once (unless a developer asked for it by name:
  // keepFirstScene); the frame rate and screen sleep are set.
  static void Initialize(bool keepFirstScene = false);

  // --- persisted keys (utils_settings.cpp) ----------------------------------
  static bool agreeGDPR();
  static void SetAgreeGDPR(bool agreed);
  static bool noAds();
  static void SetNoAds(bool value);
  static int wonLevel();
  static void SetWonLevel(int level);
  static bool showRating();
  static void SetShowRating(bool value);
  static int ballGroupId();
  static void SetBallGroupId(int group);
  // Written with their defaults on the first read.
  static std::string PackageChannel();
  static void SetPackageChannel(std::string channel);
  static std::string FirstVersion();

  // --- scenes (utils_scenes.cpp) -------------------------------------------
  // Hides the banner, loads the scene behind a 0.6 s fade to black, makes the
  // interstitial attempt `adScene` (none when empty), fades the new scene in
  // over 1 s and shows the banner (on the map only if the remote setting says so).
  static engine::Task<> LoadSceneAndFadeOut(std::string sceneName, std::string adScene = "");
  static engine::Task<> FadeIn(float duration, float delay);
  static engine::Task<> FadeOut(float duration, float delay);
  static void ShowLoading(float delay, float duration);
  static void CloseLoading();
  // The resume break, when the app comes back from the background.
  static engine::Task<> Splash();

  // --- tasks -----------------------------------------------------------------
  // The task's result, or a failure with kTimeoutMessage after `timeout`
  // seconds (the task runs on, its result dropped). Zero or less: no limit.
  template <class T>
  static engine::Task<T> WaitTimeout(engine::Task<T> task, double timeout) {
    if (timeout <= 0) co_return co_await task;
    co_return co_await engine::WithTimeout(std::move(task), timeout);
  }
  // Completes with the tween when it completes; its completion callback is replaced.
  static engine::Task<engine::Tween> IsComplete(engine::Tween tween);

  // --- coins and rewards ----------------------------------------------------
  // The count stays within 0 and the int range (a sum beyond them is logged
  // and stops at the edge).
  static void AddCoins(int count);
  // Spends only with enough coins (and never a negative price), playing the coins sound.
  static bool TrySpendCoins(int count);
  // True when the reward was earned; a failure is logged, shown as a tip, false.
  static engine::Task<bool> ShowRewardedVideo(std::string scene);

  // --- sound and ball marks (utils_settings.cpp) ------------------------------
  static void SwitchSound();
  static void SwitchMusic();
  // Turns the colour-blind marks on or off (States::colourBlind).
  static void SwitchColourBlind();
  // Music source volume, player volume and the mixer's "soundVolume" from the switches.
  static void InitSoundAndMusic();

  // --- effects ----------------------------------------------------------------
  // An instance at `position` that destroys itself (after 1 s unless it says otherwise).
  static engine::GameObject* PlayEffect(const engine::Template* effect, engine::Vec3 position);
  static void ChangeEffectColor(engine::GameObject* effect, engine::Color color);
  // Squash and stretch over `duration`: width 1.1, 0.9, 1; height 0.9, 1.1, 1.
  static void BounceScale(engine::GameObject* object, float duration = 0.3f);
  // The sprite "Sprites/" + name through the resource cache; null when there is none.
  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view name);

  // --- pages and device -------------------------------------------------------
  static void OpenPrivacy();
  static void OpenServices();
  // Available device memory in MiB, through the Android side; 0 when it
  // cannot be told.
  static int64_t GetFreeMemory();

  // --- service configuration by channel (package_channel.cpp) ---------------
  // The channel is persisted under "PackageChannel" (see above).
  static constexpr std::string_view DefaultPackageChannel = "PUBLISH_GOOGLEPLAY";
  // The identifiers come from the service settings file
  // (services/service_identifiers.h), read by LoadServiceIdentifiers.
  static inline std::string AdjustToken;
  static inline std::map<std::string, std::string> AdjustEvents;  // event name -> attribution event token
  static inline std::string ApplovinAppKey;
  static inline std::string IronsourceToken;
  static inline std::string BanerPlacementID;
  static inline std::string AdmobID;
  // Reads the service settings into the fields above and into the ads' app
  // key and rewarded unit id; a missing entry is logged by name and stays
  // empty. The game session's first opening runs it before the statics are
  // registered, so the values read are the ones every reset keeps.
  static void LoadServiceIdentifiers();
  // Chooses the identifiers for the current channel and logs them masked.
  static void InitializePackageChannel();
  // The phone maker's preinstall queries; false when the maker's class is
  // missing or the call fails (logged).
  static bool IsPreinstalledPackage();
  static bool IsPreinstalledPAIPackage();

  // --- debug console (utils_console.cpp) ------------------------------------
  static void CommandCoin(int value);
  static void CommandLose();
  static void CommandLevel(int value);
  // Deletes every persisted key and saves the store.
  static void CommandDel();
  // Registers the four commands with the console.
  static void RegisterConsoleCommands();

 private:
  static void OpenPage(const std::string& url);
};

void ReflectUtils(engine::Registry& r);

}  // namespace hexpop
