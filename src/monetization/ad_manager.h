#pragma once
// AdManager: advertisements and their pacing. Until the ad service is built
// this is the least that lets the shell run its chain: the interstitial
// weight is kept (every shot adds 0.1), banners and interstitials are
// logged requests, and a rewarded video fails with the "videos are not
// available" text, which the panels show as a tip.
#include <string>

#include "engine/tasks/task.h"

namespace hexpop {

class SessionStatics;

class AdManager {
 public:
  static float interstitialWeight() { return interstitialWeight_; }
  static void IncInterstitialWeight(float amount) { interstitialWeight_ += amount; }
  static void ResetInterstitialWeight() { interstitialWeight_ = 0; }

  static void HideBanner();
  static void DisplayBanner();
  // Nothing for an empty placement name.
  static void ShowInterstitial(const std::string& scene);
  static engine::Task<bool> ShowRewardedVideo(std::string scene);
  // Real time (seconds) of the last ad shown; far in the past when none was.
  static double lastAdTime() { return lastAdTime_; }

 private:
  friend void RegisterMonetizationStatics(SessionStatics& statics);
  static inline float interstitialWeight_ = 0;
  static inline double lastAdTime_ = -1e9;
};

}  // namespace hexpop
