#include "monetization/ad_manager.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "state/localization.h"

namespace hexpop {

void AdManager::HideBanner() {}

void AdManager::DisplayBanner() {}

void AdManager::ShowInterstitial(const std::string& scene) {
  if (scene.empty()) return;
  engine::Log::Info("AdManager: no interstitial service for '" + scene + "'");
}

engine::Task<bool> AdManager::ShowRewardedVideo(std::string scene) {
  engine::Log::Info("AdManager: no rewarded video service for '" + scene + "'");
  throw std::runtime_error(Localization::Find("tips.ad.sdk_not_ready"));
  co_return false;
}

}  // namespace hexpop
