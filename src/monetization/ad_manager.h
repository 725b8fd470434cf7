#pragma once
// AdManager: the ad-mediation service and the rules for when ads may show.
// It starts the service on the first frame with a network connection (never
// without an app key in the service settings), keeps
// an interstitial and a rewarded video loaded (a retry loop backs off 10,
// 20, 40 s), shows interstitials at scene changes and the resume break when
// the pacing allows, turns a rewarded video into a yes/no task, shows the
// bottom banner with its optional background strip, and reports every ad
// event to analytics. All state is static; the component on "[AdManager]"
// only receives the frame call.
//
// Interstitial attempt (ShowInterstitial): the weight grows by 0.5, then the
// first of these refuses it: low_weight (< 1), no_ads, protect (level below
// config_ad_protect), cdtime (within config_ad_cdtime of the last ad), sdk_not_ready,
// ad_not_ready, busy (a shot, a fade or a purchase is running). The cool-down
// counts from the app's start, the last rewarded video and the last
// interstitial, and the last ad times are kept across restarts, so a player
// never meets two interstitials within it (docs/services.md).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_completion_source.h"

namespace hexpop {

class SessionStatics;

class AdManager : public engine::Component {
 public:
  // Persisted Unix seconds of the last ads.
  static constexpr const char* kLastAdTimeKey = "lastADTime";
  static constexpr const char* kLastInterstitialTimeKey = "lastInterstitialTime";

  static inline engine::Ref<AdManager> instance;
  static inline bool initializing = false;
  static inline bool isInitialized = false;
  static inline bool isBannerDisplayed = false;
  static inline bool isBannerLoaded = false;
  static inline engine::Ref<engine::GameObject> bannerAdBg;
  // The mediation app key and the rewarded unit id, from the service
  // settings (Utils::LoadServiceIdentifiers). Without an app key the
  // mediation is never started; without a unit id no rewarded video is ready.
  static inline std::string appKey;
  static inline std::string IdReward;
  // Unix seconds (services::UnixTimeNow) of the last rewarded-video close or
  // reward; the app's start until then.
  static inline double lastADTime = 0;
  static inline double lastInterstitialTime = 0;
  static inline float interstitialWeight = 0;
  static inline int _loadFailCount = 0;
  static inline std::optional<engine::TaskCompletionSource<>> _tscAdShow;
  static inline std::optional<engine::TaskCompletionSource<>> _tscAdRewarded;
  // Held while something must not be interrupted by an interstitial (a
  // purchase); see InterstitialHold.
  static inline int interstitialHolds = 0;

  // Before the first scene: the "[AdManager]" object, the scene-load hook.
  static void __Initialize();
  static void InitSdk();
  static bool IsRewardReady();
  static void LoadInterstitial();
  static void LoadRewardedAd();
  static void LoadBanner();
  static void DisplayBanner();
  static void HideBanner();
  static void UpdateBannerBg();
  static void IncInterstitialWeight(float weight) { interstitialWeight += weight; }
  // True when an interstitial was shown; an empty placement does nothing.
  static bool ShowInterstitial(std::string_view scene);
  // True when the reward was earned; on false the reason has been shown as
  // a tip, except for a video closed before its reward.
  static engine::Task<bool> ShowRewardedVideo(std::string scene);

  // Back to the start of a run: state, subscriptions, the object.
  static void Reset();

 protected:
  void Update() override;

 private:
  static void SubscribeHandlers();
  static engine::Task<void> RetryLoop();
  static bool InterstitialBusy();
  static void OnSceneLoaded();
};

void ReflectAdManager(engine::Registry& r);

// While one lives, interstitial attempts are refused ("busy").
class InterstitialHold {
 public:
  InterstitialHold() { ++AdManager::interstitialHolds; }
  ~InterstitialHold() { --AdManager::interstitialHolds; }
  InterstitialHold(const InterstitialHold&) = delete;
  InterstitialHold& operator=(const InterstitialHold&) = delete;
};

}  // namespace hexpop
