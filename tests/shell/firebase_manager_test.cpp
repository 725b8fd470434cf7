/*
 * Runs the game's event reporting and remote configuration against the desktop services on a
 * simulated clock. Events pass through FirebaseManager to analytics and, if they have a token, to
 * attribution; the tests read the result from the recorded rows and the log. Configuration text is
 * installed before the game starts, is fetched during the start and ends up in
 * FirebaseManager::cfg, in the store and in the chosen ball theme.
 */
#include "shell/firebase_manager.h"

#include <gtest/gtest.h>

#include "services/desktop/desktop_analytics.h"
#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

using testing::ServicesGameTest;

class FirebaseManagerTest : public ServicesGameTest {
 protected:
  // Started services, the remote configuration fetched and applied.
  void StartWith(const std::string& remoteConfig) {
    Install({}, remoteConfig);
    StartGame();
    // The fetch finishes on the simulated clock, so the configuration is in place only after this
    // time has run.
    loop_.AdvanceSeconds(1);
  }
};

TEST_F(FirebaseManagerTest, EveryEventCarriesNetstatAndFreeMemoryAndBadArgumentListsSendNothing) {
  StartWith(R"({})");
  engine::LogCapture capture;
  FirebaseManager::OnCustomEvent("Plain");
  // Three arguments do not form name and value pairs, and the next call gives "scene" twice. These
  // are the two errors counted below, and as neither leaves a row, Plain and Typed are the last
  // two rows.
  FirebaseManager::OnCustomEvent("Odd", {"scene", "a", "result"});
  FirebaseManager::OnCustomEvent("Twice", {"scene", "a", "scene", "b"});
  FirebaseManager::OnCustomEvent("Typed", {"level", 4, "value", 0.5, "name", "x"});
  std::vector<services::EventRow> rows = Rows();
  // Without two rows, the unsigned size() - 2 below would wrap round to a huge index.
  ASSERT_GE(rows.size(), 2u);
  std::string plain = rows[rows.size() - 2].parameters, typed = rows.back().parameters;
  EXPECT_EQ(rows[rows.size() - 2].name, "Plain");
  // The amount of free memory varies, so only the 15 characters in front of it are compared.
  EXPECT_EQ(plain.substr(0, 15), R"({"free_memory":)");
  EXPECT_NE(plain.find(R"(,"netstat":"ReachableViaLocalAreaNetwork"})"), std::string::npos) << plain;
  // The row has its keys in alphabetical order, not in the order of the call. "netstat" therefore
  // falls between "name" and "value", which is why "value" is looked for separately.
  EXPECT_NE(typed.find(R"("level":4,"name":"x")"), std::string::npos) << typed;
  EXPECT_NE(typed.find(R"("value":0.5)"), std::string::npos) << typed;
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
  // The empty brackets list the services that got the event: none.
  EXPECT_TRUE(capture.Contains("Event [] Odd {}"));
  EXPECT_TRUE(capture.Contains("Event [Firebase] Plain {netstat:ReachableViaLocalAreaNetwork,free_memory:"));
}

TEST_F(FirebaseManagerTest, NamesWithAnAttributionTokenGoToBothServicesAndOthersToAnalyticsOnly) {
  StartWith(R"({})");
  engine::LogCapture capture;
  FirebaseManager::OnCustomEvent("OnLevelWin", {"level", 3, "leftballs", 0, "leftshoot", 5, "stars", 3});
  FirebaseManager::OnCustomEvent("level_start");
  // The text ends in a comma because netstat and free_memory follow the event's own arguments.
  EXPECT_TRUE(capture.Contains("Event [Firebase] OnLevelWin {level:3,leftballs:0,leftshoot:5,stars:3,"));
  EXPECT_TRUE(capture.Contains("Event [Firebase,Adjust] level_start {"));
  std::vector<std::string> attribution = EventNames("attribution");
  ASSERT_FALSE(attribution.empty());
  // Attribution rows are named by the event's token, not by the event.
  EXPECT_EQ(attribution.back(), Utils::AdjustEvents.at("level_start"));
}

TEST_F(FirebaseManagerTest, BeforeTheStartEventsAreOnlyLoggedAndAFailedDependencyLeavesOnlyAttribution) {
  Install();
  engine::LogCapture capture;
  FirebaseManager::OnCustomEvent("Early");
  EXPECT_TRUE(capture.Contains("Event [] Early {"));
  // Must come before StartGame, which acts on the dependency status.
  dynamic_cast<services::DesktopAnalytics&>(services::Services::analytics())
      .SetDependencyStatus(services::DependencyStatus::UnavailableMissing);
  StartGame();
  loop_.AdvanceSeconds(1);
  EXPECT_TRUE(capture.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(FirebaseManager::IsFirebaseReady);
  // Attribution starts even though the analytics dependencies failed.
  EXPECT_TRUE(FirebaseManager::adjust.initialized());
  FirebaseManager::OnCustomEvent("level_start");
  EXPECT_TRUE(capture.Contains("Event [Adjust] level_start {"));
}

TEST_F(FirebaseManagerTest, ActivatedValuesReplaceTheRecordAndAMissingKeyTurnsItsSwitchOff) {
  // One usable number, one text where a number belongs and one fraction; other keys are missing on
  // purpose.
  StartWith(R"({"config_ad_cdtime": 45, "config_ad_protect": "five", "config_ball_theme": 2.7})");
  EXPECT_EQ(FirebaseManager::cfg.config_ad_cdtime, 45);
  EXPECT_FALSE(FirebaseManager::cfg.config_enable_banner) << "a key the configuration lacks reads as false";
  EXPECT_EQ(FirebaseManager::cfg.config_ad_protect, 3) << "a value of the wrong type keeps the field";
  // 2.7 is cut to 2, not rounded to 3.
  EXPECT_EQ(Utils::ballGroupId(), 2);
  EXPECT_TRUE(FirebaseManager::fetched());
  std::string stored = engine::Store().GetString(FirebaseManager::kStoredConfigKey);
  // Numbers are stored in floating-point form, so 45 is found as 45.0.
  EXPECT_NE(stored.find(R"("config_ad_cdtime":45.0)"), std::string::npos) << stored;
}

TEST_F(FirebaseManagerTest, TheThemeIsChosenOnceAndTheStoredCopyServesTheNextRunWhenTheFetchFails) {
  StartWith(R"({"config_ball_theme": 1, "config_enable_banner": true, "config_splash_ad_cd": 90})");
  Restart();
  // Written after the restart and before the start that reads it. The outcome makes the fetch
  // fail, so the 3 must not reach the game.
  std::ofstream(dir_ / "remote.json") << R"({"values": {"config_ball_theme": 3}, "fetch": {"outcome": "error"}})";
  engine::LogCapture capture;
  StartGame();
  loop_.AdvanceSeconds(1);
  EXPECT_TRUE(capture.Contains("Fetch encountered an error."));
  EXPECT_TRUE(capture.Contains("Fetch failed for unknown reason"));
  EXPECT_EQ(FirebaseManager::cfg.config_splash_ad_cd, 90) << "the stored copy of the last run";
  EXPECT_TRUE(FirebaseManager::cfg.config_enable_banner);

  Restart();
  std::ofstream(dir_ / "remote.json") << R"({"config_ball_theme": 3})";
  StartGame();
  loop_.AdvanceSeconds(1);
  // The record follows the new fetch to 3, while the theme in use keeps the 1 from the first run.
  EXPECT_EQ(FirebaseManager::cfg.config_ball_theme, 3);
  EXPECT_EQ(Utils::ballGroupId(), 1) << "chosen on the first activation only";
}

TEST_F(FirebaseManagerTest, ThrottledAndTimedOutFetchesOnlyLog) {
  struct Case {
    const char* outcome;
    const char* line;
  } cases[] = {{"throttled", "Fetch throttled until "}, {"timeout", "Fetch failed for unknown reason"},
               {"cancel", "Fetch canceled."}};
  for (const Case& c : cases) {
    Restart();
    // The time limit of 1 ends well within the three simulated seconds below, so the timeout has
    // happened when the log is read.
    Install({}, std::string(R"({"values": {}, "fetch": {"timeout": 1, "outcome": ")") + c.outcome + "\"}}");
    engine::LogCapture capture;
    StartGame();
    loop_.AdvanceSeconds(3);
    EXPECT_TRUE(capture.Contains(c.line)) << c.outcome;
    // Had the empty values been activated, the missing key would have turned this switch off; that
    // it is still on shows they were not.
    EXPECT_TRUE(FirebaseManager::cfg.config_enable_banner) << c.outcome;
    EXPECT_EQ(capture.Count(engine::LogLevel::Exception), 0u) << c.outcome;
  }
}

TEST_F(FirebaseManagerTest, AnImpressionWithoutRevenueSendsNothing) {
  StartWith(R"({})");
  // The start records rows of its own, so the checks count from here.
  size_t before = Rows().size();
  FirebaseManager::EventImpression({"Lumen Ads", "interstitial", "UIWin_Next", std::nullopt});
  EXPECT_EQ(Rows().size(), before);
  FirebaseManager::EventImpression({"Lumen Ads", "interstitial", "UIWin_Next", 0.002});
  std::vector<services::EventRow> rows = Rows();
  ASSERT_EQ(rows.size(), before + 3) << "ad revenue, then ad_impression to both services";
  EXPECT_EQ(rows[before].name, Utils::AdjustEvents.at("ad_revenue"));
  EXPECT_NE(rows[before].parameters.find(R"("currency":"USD","revenue":0.002)"), std::string::npos);
  EXPECT_EQ(rows[before + 1].name, "ad_impression");
  EXPECT_NE(rows[before + 1].parameters.find(R"("ad_platform":"max","ad_source":"Lumen Ads")"), std::string::npos)
      << rows[before + 1].parameters;
  // The same impression again, this time under its attribution token.
  EXPECT_EQ(rows[before + 2].name, Utils::AdjustEvents.at("ad_impression"));
}

// The channel and its identifiers.
TEST_F(FirebaseManagerTest, AFreshInstallIsOnTheMainStoreAndPreinstallQueriesAnswerFalseOnThisPhone) {
  Install();
  // The key is absent until PackageChannel is first read; that read stores the default it returns,
  // as the next two checks show.
  EXPECT_FALSE(engine::Store().Has("PackageChannel"));
  EXPECT_EQ(Utils::PackageChannel(), "PUBLISH_GOOGLEPLAY");
  EXPECT_EQ(engine::Store().GetString("PackageChannel"), "PUBLISH_GOOGLEPLAY");
  engine::LogCapture capture;
  EXPECT_FALSE(Utils::IsPreinstalledPackage());
  EXPECT_FALSE(Utils::IsPreinstalledPAIPackage());
  EXPECT_TRUE(capture.Contains("[isPreinstalledPackage] java.lang.ClassNotFoundException: miui.os.MiuiInit"));
  EXPECT_TRUE(capture.Contains("[isPreinstalledPAIPackage] java.lang.ClassNotFoundException: miui.os.MiuiInit"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << "an expected answer on most phones";
}

TEST_F(FirebaseManagerTest, AnUnknownChannelKeepsTheSharedIdentifiers) {
  Install();
  std::string token = Utils::AdjustToken;
  // InitializePackageChannel works from the stored channel, and this name matches none it knows.
  engine::Store().SetString("PackageChannel", "PUBLISH_ELSEWHERE");
  engine::LogCapture capture;
  Utils::InitializePackageChannel();
  EXPECT_EQ(Utils::AdjustToken, token);
  EXPECT_EQ(Utils::AdjustEvents.size(), 16u);
  EXPECT_TRUE(capture.Contains("[InitializePackageChannel] PUBLISH_ELSEWHERE AdjustToken="));
}

}  // namespace
}  // namespace hexpop
