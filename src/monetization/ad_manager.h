#pragma once
// AdManager: advertisements and their pacing. So far only the interstitial
// weight is kept: play adds to it (every shot adds 0.1) and the pacing rules
// that will read it come with the ad service.
namespace hexpop {

class SessionStatics;

class AdManager {
 public:
  static float interstitialWeight() { return interstitialWeight_; }
  static void IncInterstitialWeight(float amount) { interstitialWeight_ += amount; }
  static void ResetInterstitialWeight() { interstitialWeight_ = 0; }

 private:
  friend void RegisterMonetizationStatics(SessionStatics& statics);
  static inline float interstitialWeight_ = 0;
};

}  // namespace hexpop
