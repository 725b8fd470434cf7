/*
 * Registers the static state of ads and purchasing with the game session under readable names. The
 * ad manager appears twice: once as a whole, through its own Reset, and once value by value, so a
 * new static there needs its own line here unless, like the pending requests, it has no start
 * value to compare.
 */
#include "monetization/monetization_statics.h"

#include "monetization/ad_manager.h"
#include "monetization/purchase_google_pay.h"
#include "session/session_statics.h"

namespace hexpop {

namespace {
// The subscriptions, the object and the pending rewarded requests, which
// have no start value to compare with, go back through AdManager::Reset.
struct AdManagerRun {
  void Reset() { AdManager::Reset(); }
} adManagerRun;
}  // namespace

void RegisterMonetizationStatics(SessionStatics& s) {
  s.KeepByReset("AdManager", adManagerRun);
  s.Keep("AdManager.instance", AdManager::instance);
  s.Keep("AdManager.initializing", AdManager::initializing);
  s.Keep("AdManager.isInitialized", AdManager::isInitialized);
  s.Keep("AdManager.isBannerDisplayed", AdManager::isBannerDisplayed);
  s.Keep("AdManager.isBannerLoaded", AdManager::isBannerLoaded);
  s.Keep("AdManager.bannerAdBg", AdManager::bannerAdBg);
  // AdManager::Reset does not touch appKey and IdReward, so they are covered only by these two
  // entries.
  s.Keep("AdManager.appKey", AdManager::appKey);
  s.Keep("AdManager.IdReward", AdManager::IdReward);
  s.Keep("AdManager.lastADTime", AdManager::lastADTime);
  s.Keep("AdManager.lastInterstitialTime", AdManager::lastInterstitialTime);
  s.Keep("AdManager.interstitialWeight", AdManager::interstitialWeight);
  s.Keep("AdManager._loadFailCount", AdManager::_loadFailCount);
  s.Keep("AdManager.interstitialHolds", AdManager::interstitialHolds);
  s.Keep("PurchaseGooglePay.instance", Corvane::Pay::PurchaseGooglePay::instance_);
}

}  // namespace hexpop
