// The service identifiers come from the settings file and reach the
// services; without an app key or token the game runs on with that service off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/mask.h"
#include "services/service_identifiers.h"
#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

using testing::ServicesGameTest;

class ServiceSettings : public ServicesGameTest {
 protected:
  void TearDown() override {
    // The variable belongs to the whole process; left set, it would send later tests to this
    // test's file.
    unsetenv(services::kServiceSettingsVariable);
    ServicesGameTest::TearDown();
  }
  // The game starts with `settings` as its service settings file.
  void StartWith(const std::string& settings) {
    const std::filesystem::path file = dir_ / "service_settings.json";
    std::ofstream(file) << settings;
    setenv(services::kServiceSettingsVariable, file.c_str(), 1);
    // The order matters: the file is written and the variable points to it before the identifiers
    // are loaded, and they are loaded before the services are installed and started with them.
    Utils::LoadServiceIdentifiers();
    Install();
    StartGame();
    loop_.AdvanceSeconds(2);
  }
};

// Only level_start has an event token, which lets the tests tell events with and without one
// apart.
const char* kSettings = R"({
  "attribution": {"app_token": "apptoken0001", "event_tokens": {"level_start": "evt001"}},
  "ad_mediation": {"app_key": "mediakey0001", "rewarded_unit_id": "rewardedunit0001", "sdk_key": "sdkkey_0001",
                   "app_token": "medtoken1", "banner_placement_id": "901"},
  "ad_network": {"app_id": "pub-0000000000000001~0000000001"}
})";

TEST_F(ServiceSettings, TheFilesIdentifiersAreWhatTheServicesReceive) {
  // Opened before the start, because the lines checked below are logged during it.
  engine::LogCapture capture;
  StartWith(kSettings);
  // Identifiers are logged in masked form, so the expected text is built with the same function.
  EXPECT_TRUE(capture.Contains("[Attribution] started: app token " + services::Masked("apptoken0001")));
  EXPECT_TRUE(capture.Contains("[Mediation] initialising with app key " + services::Masked("mediakey0001")));
  EXPECT_TRUE(AdManager::isInitialized);
  EXPECT_EQ(AdManager::IdReward, "rewardedunit0001");
  // The three characters of the placement id 901 appear as *** only.
  EXPECT_TRUE(capture.Contains("[InitializePackageChannel] PUBLISH_GOOGLEPLAY AdjustToken=" +
                               services::Masked("apptoken0001") + " ApplovinAppKey=" +
                               services::Masked("sdkkey_0001") + " BanerPlacementID=***"));
  // The events the file has no token for are named once, and are not sent there.
  EXPECT_TRUE(capture.Contains("[LoadServiceIdentifiers] no attribution event token for banner_show, banner_tap,"));
  FirebaseManager::OnCustomEvent("level_start");
  FirebaseManager::OnCustomEvent("banner_show");
  // The whole list is compared, so banner_show must have left no attribution row.
  EXPECT_EQ(EventNames("attribution"), std::vector<std::string>{"evt001"});
}

TEST_F(ServiceSettings, WithoutTheAppKeyAndTheAppTokenAdsAndAttributionStayOffAndTheGameGoesOn) {
  std::string settings = kSettings;
  // Each piece includes its comma and space, so the rest is still valid JSON. The value is part of
  // it too, which keeps the other "app_token", the one under "ad_mediation", in place. A piece
  // that no longer matches kSettings makes erase throw.
  for (std::string entry : {R"("app_token": "apptoken0001", )", R"("app_key": "mediakey0001", )"})
    settings.erase(settings.find(entry), entry.size());
  engine::LogCapture capture;
  StartWith(settings);
  EXPECT_TRUE(capture.Contains("\"attribution.app_token\" is missing or not a non-empty text; it stays empty"));
  EXPECT_TRUE(capture.Contains("[ADJUST] the service settings give no app token; the attribution service stays off"));
  EXPECT_TRUE(capture.Contains("[AdManager] the service settings give no app key; ads stay off"));
  // Checks both flags, so that a start still under way does not pass for ads being off.
  EXPECT_FALSE(AdManager::initializing || AdManager::isInitialized);
  EXPECT_FALSE(FirebaseManager::adjust.initialized());

  engine::Task<bool> video = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(2);
  // The request has to finish with false; code waiting for the video would otherwise never go on.
  // Result is read only once the task is complete.
  ASSERT_TRUE(video.IsCompleted());
  EXPECT_FALSE(video.Result());
  AdManager::IncInterstitialWeight(1);
  EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  FirebaseManager::OnCustomEvent("level_start");
  EXPECT_TRUE(EventNames("attribution").empty());
  // The last row of all services is the analytics one, since attribution recorded nothing.
  EXPECT_EQ(EventNames().back(), "level_start") << "analytics goes on";
  EXPECT_EQ(capture.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace hexpop
