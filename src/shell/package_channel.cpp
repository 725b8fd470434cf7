// Utils: the service identifiers (read from the service settings), the
// distribution channel, the preinstall queries and the device facts that go
// through the Android side.
#include <array>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "monetization/ad_manager.h"
#include "services/mask.h"
#include "services/service_identifiers.h"
#include "services/services.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

constexpr const char* kPreinstallClass = "miui.os.MiuiInit";

// The event names the game sends to the attribution service; each needs a
// token in the service settings.
constexpr std::array<std::string_view, 16> kAttributionEventNames = {
    "banner_show",      "banner_tap",      "interstitial_show", "interstitial_tap", "video_show",      "video_tap",
    "iap_success",      "ad_revenue",      "st_iaa_revenue",    "game_complete_5",  "game_complete_7", "game_complete_10",
    "game_complete_15", "game_complete_20", "level_start",      "ad_impression"};

void LogEventsWithoutToken(const std::map<std::string, std::string>& tokens) {
  std::string missing;
  for (std::string_view name : kAttributionEventNames)
    if (!tokens.contains(std::string(name))) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (!missing.empty())
    engine::Log::Error("[LoadServiceIdentifiers] no attribution event token for " + missing +
                       "; those events are not sent to the attribution service");
}

bool PreinstallQuery(const char* method) {
  try {
    return services::Services::android()
        .CallStatic(kPreinstallClass, method, {engine::Application::identifier()})
        .AsBool();
  } catch (const std::exception& e) {
    // Expected on every phone without the maker's class: not an error.
    engine::Log::Info(std::string("[") + method + "] " + e.what());
    return false;
  }
}

}  // namespace

void Utils::LoadServiceIdentifiers() {
  services::ServiceIdentifiers ids = services::ReadServiceIdentifiers();
  LogEventsWithoutToken(ids.attributionEventTokens);
  AdjustToken = ids.attributionAppToken;
  AdjustEvents = ids.attributionEventTokens;
  ApplovinAppKey = ids.mediationSdkKey;
  IronsourceToken = ids.mediationAppToken;
  BanerPlacementID = ids.bannerPlacementId;
  AdmobID = ids.adNetworkAppId;
  AdManager::appKey = ids.mediationAppKey;
  AdManager::IdReward = ids.rewardedUnitId;
}

// Every channel ships the identifiers of the one settings file, so choosing
// them leaves the loaded values in place; a build for a channel with other
// identifiers ships its own file.
void Utils::InitializePackageChannel() {
  std::string channel = PackageChannel();
  engine::Log::Info("[InitializePackageChannel] " + channel + " AdjustToken=" + services::Masked(AdjustToken) +
                    " ApplovinAppKey=" + services::Masked(ApplovinAppKey) +
                    " BanerPlacementID=" + services::Masked(BanerPlacementID));
}

bool Utils::IsPreinstalledPackage() { return PreinstallQuery("isPreinstalledPackage"); }
bool Utils::IsPreinstalledPAIPackage() { return PreinstallQuery("isPreinstalledPAIPackage"); }

int64_t Utils::GetFreeMemory() {
  try {
    services::AndroidBridge& android = services::Services::android();
    services::JavaRef info = android.New("android.app.ActivityManager$MemoryInfo", {});
    android.CurrentActivity()->Call("getSystemService", {"activity"}).AsObject()->Call("getMemoryInfo", {info});
    return info->Get("availMem").AsLong() / 1048576;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[GetFreeMemory] ") + e.what());
    return 0;
  }
}

}  // namespace hexpop
