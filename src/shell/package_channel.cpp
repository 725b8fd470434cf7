// Utils: the service identifiers of each distribution channel, the channel
// itself, the preinstall queries and the device facts that go through the
// Android side.
#include <array>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/mask.h"
#include "services/services.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

constexpr const char* kPreinstallClass = "miui.os.MiuiInit";

constexpr std::array<std::string_view, 4> kChannels = {"PUBLISH_GOOGLEPLAY", "PUBLISH_GETAPPS", "PUBLISH_APPLESTORE",
                                                       "PREINSTALLED"};

// One channel's identifiers. Every channel ships the same values today.
struct ChannelIds {
  std::string adjustToken;
  std::string applovinAppKey;
  std::map<std::string, std::string> adjustEvents;
};

ChannelIds SharedIds() {
  return {
      "q7hk2m9xw4ab",
      "Vn3kQ8_zR2tLwP5yH9cB1mXo7dF4jS6aE0uG2iK8nT3vY5qW1rZ9pL7hD3fC6bM0xJ4sA8gU2eO5kN1wQ7tR3y",
      {{"banner_show", "k2m7qa"},      {"banner_tap", "p9x3ve"},       {"interstitial_show", "t4n8wb"},
       {"interstitial_tap", "h6r1zc"}, {"video_show", "m3j5ud"},       {"video_tap", "w8c2ye"},
       {"iap_success", "b5v9kf"},      {"ad_revenue", "z1q4tg"},       {"st_iaa_revenue", "e7l3sh"},
       {"game_complete_5", "r2d8xi"},  {"game_complete_7", "u6y1nj"},  {"game_complete_10", "c9f4ak"},
       {"game_complete_15", "g3w7pl"}, {"game_complete_20", "j8s2bm"}, {"level_start", "n4h6qn"},
       {"ad_impression", "x5t9co"}},
  };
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

// The fields hold the shared values from the start, so an unrecognised
// channel ends with them too.
const bool kIdsAtStart = [] {
  ChannelIds ids = SharedIds();
  Utils::AdjustToken = ids.adjustToken;
  Utils::ApplovinAppKey = ids.applovinAppKey;
  Utils::AdjustEvents = ids.adjustEvents;
  Utils::IronsourceToken = "4c1e9a07b";
  Utils::BanerPlacementID = "417";
  Utils::AdmobID = "pub-4819302716654823~5502918374";
  return true;
}();

}  // namespace

void Utils::InitializePackageChannel() {
  std::string channel = PackageChannel();
  for (std::string_view known : kChannels)
    if (channel == known) {
      ChannelIds ids = SharedIds();
      AdjustToken = ids.adjustToken;
      ApplovinAppKey = ids.applovinAppKey;
      AdjustEvents = ids.adjustEvents;
    }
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
