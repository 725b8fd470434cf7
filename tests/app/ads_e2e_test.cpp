// The ads end to end, on a fixed seed, a fresh data directory and the
// settings files written here (--ads, --remote-config):
//  - interstitial pacing through the program: levels won one after another,
//    each going on behind the fade with the attempt "UIWin_Next", and the
//    event log read afterwards;
//  - rewarded videos the way a panel asks for them (Utils::ShowRewardedVideo,
//    the reward granted only on true), with the scripted driver pressing the
//    ad's close button and reading the tip;
//  - the remote configuration file and noAds deciding the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "monetization/ad_manager.h"
#include "services/desktop/desktop_analytics.h"
#include "services/desktop/desktop_device.h"
#include "services/desktop/desktop_services.h"
#include "services/event_log.h"
#include "services/service_identifiers.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/states.h"
#include "support/headless_game.h"
#include "support/identifier_values.h"
#include "support/end_to_end.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::ProgramRun;
using testing::Quoted;

// The analytics rows of a data directory's event log, in order.
std::vector<services::EventRow> AnalyticsRows(const fs::path& data) {
  services::EventLogReadResult read = services::ReadEventLog(data / "events.sqlite", {});
  EXPECT_EQ(read.error, "");
  std::vector<services::EventRow> rows;
  for (services::EventRow& row : read.events)
    if (row.sink == "analytics") rows.push_back(std::move(row));
  return rows;
}

bool Has(const services::EventRow& row, const std::string& parameter) {
  return row.parameters.find(parameter) != std::string::npos;
}

// ---- Interstitial pacing, through the program ---------------------------

TEST(AdsEndToEnd, InterstitialsWaitForTheProtectionTheWeightAndTheCoolDown) {
  testing::TempDirectory dir("ads-e2e");
  const fs::path levels = testing::PackTestLevels("ads", dir.path()), data = dir / "data";
  const fs::path ads = dir.Write("ads.json", R"({"seed": 3, "interstitial_seconds": 5})");
  // The keys the game reads that the file leaves out read as off; the rating
  // offer stays out of the way of the levels.
  const fs::path remote = dir.Write("remote.json", R"({"config_ad_protect": 2, "config_ad_cdtime": 40,
      "config_enable_banner": true, "config_enable_map_banner": true, "rating_level": 1000})");
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(data) + " --levels " + Quoted(levels) +
                                 " --level 1 --ads " + Quoted(ads) + " --remote-config " + Quoted(remote) +
                                 " --script " + Quoted(testing::kAppScripts / "ads_pacing.txt"));
  fs::current_path(previous);
  ASSERT_EQ(run.code, 0) << run.output;

  // Every interstitial event, in order, with what it says.
  struct Expected {
    const char* name;
    const char* parameter;
  };
  const std::vector<Expected> expected = {
      {"ReqShowInterstitialFailed", R"("result":"protect","scene":"UIWin_Next")"},
      {"ReqShowInterstitialFailed", R"("result":"cdtime","scene":"UIWin_Next")"},
      {"ReqShowInterstitial", R"("scene":"UIWin_Next")"},
      {"InterstitialAdShowed", R"("scene":"Lumen Ads")"},
      {"interstitial_show", R"("scene":"Lumen Ads")"},
      {"ad_impression", R"("ad_unit_name":"interstitial")"},
      {"InterstitialAdClosed", R"("scene":"Lumen Ads")"},
      {"interstitial_closed", R"("scene":"Lumen Ads")"},
      {"ReqShowInterstitialFailed", R"("result":"low_weight","scene":"UIWin_Next")"},
      {"ReqShowInterstitialFailed", R"("result":"cdtime","scene":"UIWin_Next")"},
      {"ReqShowInterstitial", R"("scene":"UIWin_Next")"},
      {"InterstitialAdShowed", R"("scene":"Quokka Exchange")"},
      {"interstitial_show", R"("scene":"Quokka Exchange")"},
      {"ad_impression", R"("ad_unit_name":"interstitial")"},
      {"InterstitialAdClosed", R"("scene":"Quokka Exchange")"},
      {"interstitial_closed", R"("scene":"Quokka Exchange")"},
  };
  std::vector<services::EventRow> rows;
  for (services::EventRow& row : AnalyticsRows(data))
    if ((row.name.find("nterstitial") != std::string::npos && row.name != "LoadInterstitial") ||
        (row.name == "ad_impression" && Has(row, R"("ad_unit_name":"interstitial")")))
      rows.push_back(row);
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected[i].name) << "event " << i;
    EXPECT_TRUE(Has(rows[i], expected[i].parameter)) << "event " << i << ": " << rows[i].parameters;
    EXPECT_TRUE(Has(rows[i], R"("netstat":"ReachableViaLocalAreaNetwork")")) << rows[i].parameters;
  }
  // The log's times are the game's clock: the refused second one came within
  // the cool-down of the first interstitial, the next one after it.
  EXPECT_LT(rows[9].time - rows[2].time, 40);
  EXPECT_GE(rows[10].time - rows[2].time, 40);

  // No line the program printed in the whole session names an outside
  // service's identifier, key or token in the clear.
  engine::SetDataDirectory(data);
  std::vector<std::string> secrets = testing::IdentifierValues(services::ReadServiceIdentifiers());
  secrets.push_back(engine::Store().GetString(services::DesktopMessaging::kTokenKey));
  engine::CloseStore();
  engine::SetDataDirectory({});
  ASSERT_FALSE(secrets.back().empty()) << "the messaging token was stored";
  for (const std::string& secret : secrets) EXPECT_EQ(run.output.find(secret), std::string::npos) << secret;
}

// A broken or missing service settings file: the game starts and plays on,
// with ads and attribution off, and says why without showing any value.
TEST(AdsEndToEnd, WithoutUsableServiceSettingsTheGameStartsWithAdsAndAttributionOff) {
  testing::TempDirectory dir("ads-e2e");
  struct Case {
    fs::path file;
    std::string reason;
  } cases[] = {
      {dir.Write("broken.json", R"({"attribution": {"app_token": "apptoken0001", )"),
       "is not a JSON object; every service identifier stays empty"},
      {dir.path() / "absent.json", "cannot read the service settings"},
  };
  for (const Case& c : cases) {
    setenv(services::kServiceSettingsVariable, c.file.c_str(), 1);
    const ProgramRun run =
        Program("--headless --seed 7 --fixed-dt 0.05 --frames 60 --level 1 --data-dir " + Quoted(dir.path() / "data"));
    unsetenv(services::kServiceSettingsVariable);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ads stay off"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the attribution service stays off"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[Mediation] initialising"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("apptoken0001"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Event [Firebase] level_start {"), std::string::npos) << "analytics goes on\n"
                                                                                     << run.output;
  }
}

// ---- Rewarded videos, banner and remote configuration, in this process --

// The game as the program opens it, on a 540 x 960 headless screen, with
// the services built from the settings files.
class AdsInTheGame : public ::testing::Test {
 protected:
  void Start(const std::string& adsJson, const std::string& remoteJson, const char* scene = "game") {
    services::DesktopServicesSettings settings;
    settings.remoteConfigFile = game_.dir().Write("remote.json", remoteJson);
    settings.ads = services::ReadMediationSettings(game_.dir().Write("ads.json", adsJson));
    game_.Open({.width = 540, .height = 960}, settings, scene);
  }
  void Run(const std::string& lines) { game_.Run(lines, "ads"); }
  // Read through the running log, which first writes what is still queued
  // for its writer thread (the file alone may not hold the last frame yet).
  std::vector<std::string> Names() {
    auto& analytics = dynamic_cast<services::DesktopAnalytics&>(services::Services::analytics());
    std::vector<std::string> names;
    for (const services::EventRow& row : analytics.log()->Events())
      if (row.sink == "analytics") names.push_back(row.name);
    return names;
  }

  testing::HeadlessGame game_{"ads-in-game"};
};

// As the out-of-moves panel's video button would: the reward only on true.
engine::Task<void> WatchForCoins(int coins) {
  const bool earned = co_await Utils::ShowRewardedVideo("PanelOutShotAd");
  if (earned) Utils::AddCoins(coins);
}

constexpr const char* kDefaults = R"({"config_enable_banner": true})";

TEST_F(AdsInTheGame, ARewardedVideoWatchedToTheEndGrantsItsRewardAndOneClosedEarlyNothing) {
  Start(R"({"seed": 5, "rewarded_seconds": 15})", kDefaults);
  Run("wait 3");
  const int coins = States::coin;
  WatchForCoins(50);
  Run(R"(wait 14
expect "[AdOverlay] rewarded/Bar/Countdown:Text.text" == "Reward in 1 s"
wait 1.5
expect "[AdOverlay] rewarded/Bar/Countdown:Text.text" == "Reward earned"
click "[AdOverlay] rewarded/Bar/Close"
wait 0.5)");
  EXPECT_EQ(States::coin, coins + 50);

  WatchForCoins(50);  // the next video was loaded when this one opened
  Run(R"(wait 5
click "[AdOverlay] rewarded/Bar/Close"
wait 1.5)");
  EXPECT_EQ(States::coin, coins + 50) << "closed before its countdown ended";
  EXPECT_EQ(engine::GameObject::FindInScenes("Canvas")->Find("Top/UITips"), nullptr) << "and silently";

  std::vector<std::string> names = Names();
  std::vector<std::string> watched;
  for (const std::string& name : names)
    if (name.starts_with("ReqShowRewardedVideo") || name.starts_with("RewardedVideo") || name == "video_show" ||
        name == "InterstitialAdClosed")
      watched.push_back(name);
  const std::vector<std::string> expected = {
      "ReqShowRewardedVideo", "RewardedVideoShowed", "video_show",          "RewardedVideoRewardedEvent",
      "InterstitialAdClosed", "RewardedVideoEnded",  "RewardedVideoClosed", "ReqShowRewardedVideo",
      "RewardedVideoShowed",  "video_show",          "InterstitialAdClosed", "RewardedVideoEnded",
      "RewardedVideoClosed",  "ReqShowRewardedVideoFailed"};
  EXPECT_EQ(watched, expected);
}

TEST_F(AdsInTheGame, WithoutAFillTheVideoShowsTheTipAndGrantsNothing) {
  Start(R"({"rewarded_fill_rate": 0})", kDefaults);
  Run("wait 3");
  const int coins = States::coin;
  WatchForCoins(50);
  Run("wait 0.6\nexpect Canvas/Top/UITips/Text:Text.text == \"" + Localization::Find("tips.ad.not_ready") + "\"");
  EXPECT_EQ(States::coin, coins);
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::ranges::count(names, "RewardedVideoShowed"), 0);
  EXPECT_EQ(std::ranges::count(names, "ReqShowRewardedVideoFailed"), 1);
}

// Back from a level to the map behind the fade: the map shows the banner
// only when the remote configuration lets it; a file that is not JSON
// keeps every default (the map banner on).
struct MapBannerCase {
  const char* name;
  const char* remote;
  bool bannerOnTheMap;
  const char* logged;
};

class MapBanner : public AdsInTheGame, public ::testing::WithParamInterface<MapBannerCase> {};

TEST_P(MapBanner, TheRemoteConfigurationDecidesTheMapBanner) {
  const MapBannerCase& c = GetParam();
  engine::LogCapture capture;
  Start("{}", c.remote);
  Run(std::string("wait 3\nclick Canvas/BtnPause\nwait 1\nclick Canvas/Panels/PanelPause/Panel/PanelStyle/Buttons/BtnQuit\nwait 4\nexpect Utils.gameStatus == 0\nexpect AdManager.isBannerDisplayed == ") +
      (c.bannerOnTheMap ? "true" : "false"));
  auto& ads = services::Services::adMediation();
  EXPECT_EQ(ads.bannerScreenFraction() > 0, c.bannerOnTheMap);
  EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MapBanner,
    ::testing::Values(
        MapBannerCase{"On", R"({"config_enable_banner": true, "config_enable_map_banner": true})", true,
                      "config_enable_map_banner:True"},
        MapBannerCase{"Off", R"({"config_enable_banner": true, "config_enable_map_banner": false})", false,
                      "config_enable_map_banner:False"},
        MapBannerCase{"Broken", "{ not json", true, "Fetch failed for unknown reason"}),
    [](const auto& info) { return std::string(info.param.name); });

// A player who bought noAds sees no banner and no interstitial, and can
// still watch a video for a reward.
TEST_F(AdsInTheGame, WithNoAdsThereIsNoBannerNorInterstitialButVideosStillPay) {
  engine::SetDataDirectory(game_.dir().path());
  Utils::SetNoAds(true);
  Start(R"({"rewarded_seconds": 3})", R"({"config_enable_banner": true, "config_enable_map_banner": true,
      "config_ad_protect": 0, "config_ad_cdtime": 0})");
  Run("wait 3\nclick Canvas/BtnPause\nwait 1\nclick Canvas/Panels/PanelPause/Panel/PanelStyle/Buttons/BtnQuit\nwait 4\nexpect Utils.gameStatus == 0\nexpect AdManager.isBannerDisplayed == false");
  EXPECT_EQ(services::Services::adMediation().bannerScreenFraction(), 0);
  AdManager::IncInterstitialWeight(1);
  EXPECT_FALSE(AdManager::ShowInterstitial("UIPause_Quit"));
  const int coins = States::coin;
  WatchForCoins(50);
  Run("wait 3.5\nclick \"[AdOverlay] rewarded/Bar/Close\"\nwait 0.5");
  EXPECT_EQ(States::coin, coins + 50);
  const std::vector<services::EventRow> rows = AnalyticsRows(game_.dir().path());
  EXPECT_TRUE(std::ranges::any_of(rows, [](const services::EventRow& r) {
    return r.name == "ReqShowInterstitialFailed" && Has(r, R"("result":"no_ads")");
  }));
  EXPECT_FALSE(std::ranges::any_of(rows, [](const services::EventRow& r) { return r.name == "BannerLoadSuccess"; }));
}

}  // namespace
}  // namespace hexpop
