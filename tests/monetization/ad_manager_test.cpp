/*
 * Drives AdManager against a simulated ad service, with time moved on by hand through the loop.
 * Install sets the ad behaviour and the config and comes before StartGame; a test then asks for an
 * ad, advances the clock and, where one is shown, may close its overlay. Outcomes are read from
 * AdManager's static state, the recorded analytics events and the captured log. Several checks can
 * refuse an interstitial, so a test aimed at one reason first clears those checked ahead of it.
 */
#include "monetization/ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "services/desktop/simulated_mediation.h"
#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

using testing::ServicesGameTest;

class AdManagerTest : public ServicesGameTest {
 protected:
  // Started services with ads loaded, on level 5, past the start's cool-down.
  void Ready(services::MediationSettings ads = {}) {
    Install(ads, R"({"config_ad_cdtime": 30, "config_ad_protect": 3, "config_enable_banner": true})");
    StartGame();
    // The 31 seconds outlast the 30 of config_ad_cdtime, and level 5 lies above
    // config_ad_protect's 3, so neither refuses an ad right after Ready.
    loop_.AdvanceSeconds(31);
    States::lastLevel = 5;
  }
  services::SimulatedMediation& Ads() {
    return dynamic_cast<services::SimulatedMediation&>(services::Services::adMediation());
  }
  // Presses the overlay's own close button, so an ad has to be on screen when this is called.
  void Close() { Ads().overlay()->gameObject()->Find("Bar/Close")->GetComponent<engine::Button>()->onClick.Invoke(); }
  // The "result" of the last refused interstitial attempt.
  std::string LastRefusal() {
    // Walks a copy of the rows from the back, so popping does not touch the recorded ones. Without
    // a refusal the result is empty, and a search in it finds nothing.
    for (auto rows = Rows(); !rows.empty(); rows.pop_back())
      if (rows.back().name == "ReqShowInterstitialFailed") return rows.back().parameters;
    return "";
  }
  // Events since `from` (an index into the analytics names).
  std::vector<std::string> NamesFrom(size_t from) {
    std::vector<std::string> names = EventNames();
    return {names.begin() + std::min(from, names.size()), names.end()};
  }
};

TEST_F(AdManagerTest, TheServiceStartsOnTheFirstFrameWithANetwork) {
  Install({.network = engine::NetworkReachability::NotReachable, .networkUpAfter = 5});
  StartGame();
  // The network comes up at 5 s: nothing has begun at 4, the start is under way by 6 and finished
  // by 7.
  loop_.AdvanceSeconds(4);
  EXPECT_FALSE(AdManager::initializing);
  loop_.AdvanceSeconds(2);
  EXPECT_TRUE(AdManager::initializing);
  loop_.AdvanceSeconds(1);
  EXPECT_TRUE(AdManager::isInitialized);
  std::vector<std::string> names = EventNames();
  auto start = std::find(names.begin(), names.end(), "AdSdkInitStart");
  EXPECT_NE(start, names.end());
  // Searching from the start event checks the order as well: a success recorded only before it
  // would not be found.
  EXPECT_NE(std::find(start, names.end(), "AdSdkInitSuccess"), names.end());
}

TEST_F(AdManagerTest, AnAttemptIsRefusedByTheFirstCheckThatHoldsInTheirOrder) {
  Install({.interstitialFillRate = 0}, R"({"config_ad_cdtime": 30, "config_ad_protect": 3})");
  StartGame();
  loop_.RunFrames(1);
  // The steps build on one another. Each attempt adds 0.5, so the second, at 1.0, passes the
  // weight check and meets the level check; level 3 and then the 31 s clear the next two. The last
  // step adds a reason while there is still no ad, which shows that no_ads is checked before
  // ad_not_ready.
  struct Step {
    std::function<void()> before;
    const char* result;
  } steps[] = {
      {[] {}, "low_weight"},  // 0.5 after start without shots
      {[] {}, "protect"},     // level 1 is below the protection
      {[] { States::lastLevel = 3; }, "cdtime"},
      {[this] { loop_.AdvanceSeconds(31); }, "ad_not_ready"},  // no fill
      {[] { Utils::SetNoAds(true); }, "no_ads"},
  };
  for (const Step& step : steps) {
    step.before();
    EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
    EXPECT_NE(LastRefusal().find(std::string("\"result\":\"") + step.result + "\""), std::string::npos)
        << step.result << " " << LastRefusal();
  }
  EXPECT_NEAR(AdManager::interstitialWeight, 2.5f, 1e-5) << "a refused attempt keeps the weight it gained";
  size_t before = Rows().size();
  // An empty scene name is turned away before the weight grows or an event is recorded.
  EXPECT_FALSE(AdManager::ShowInterstitial(""));
  EXPECT_EQ(Rows().size(), before);
  EXPECT_NEAR(AdManager::interstitialWeight, 2.5f, 1e-5);
}

TEST_F(AdManagerTest, AShownInterstitialResetsTheWeightAndItsCoolDownHoldsAcrossARestart) {
  Ready();
  // With the 0.5 the attempt itself adds, this makes 1.0, enough for the weight check.
  AdManager::IncInterstitialWeight(0.5f);
  size_t from = EventNames().size();
  ASSERT_TRUE(AdManager::ShowInterstitial("UIWin_Next"));
  EXPECT_EQ(AdManager::interstitialWeight, 0);
  ASSERT_TRUE(Ads().overlay());
  Close();
  EXPECT_EQ(NamesFrom(from),
            (std::vector<std::string>{"ReqShowInterstitial", "LoadInterstitial", "InterstitialAdShowed",
                                      "interstitial_show", "ad_impression", "LoadInterstitial", "InterstitialAdClosed",
                                      "interstitial_closed"}))
      << "the load while the first is still loading is sent again, as the load rule says";
  loop_.AdvanceSeconds(2);
  // The shown ad reset the weight. Unless it is raised again, low_weight, which is checked
  // earlier, would hide the cool-down.
  AdManager::IncInterstitialWeight(1);
  EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  EXPECT_NE(LastRefusal().find("cdtime"), std::string::npos);

  Restart();  // a restart of the app
  States::lastLevel = 5;
  StartGame();
  loop_.AdvanceSeconds(2);
  AdManager::IncInterstitialWeight(1);
  EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  EXPECT_NE(LastRefusal().find("cdtime"), std::string::npos);
}

TEST_F(AdManagerTest, NoInterstitialDuringAShotAFadeOrAPurchase) {
  Ready();
  AdManager::IncInterstitialWeight(5);
  hexpop::testing::EnterPhase(GameState::Shooting);
  EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  hexpop::testing::EnterPhase(GameState::Playing);
  Utils::isFading = true;
  EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  Utils::isFading = false;
  {
    // The hold lasts as long as this object: leaving the block destroys it, and the same call then
    // succeeds on the test's last line.
    InterstitialHold purchase;
    EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  }
  EXPECT_NE(LastRefusal().find("busy"), std::string::npos);
  EXPECT_TRUE(AdManager::ShowInterstitial("UIWin_Next"));
}

TEST_F(AdManagerTest, ARewardedVideoWatchedToTheEndEarnsItsRewardAndOneClosedEarlyEarnsNothingSilently) {
  Ready({.rewardedSeconds = 15});
  engine::LogCapture capture;
  engine::Task<bool> watched = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(16);
  Close();
  loop_.RunFrames(1);
  ASSERT_TRUE(watched.IsCompleted());
  EXPECT_TRUE(watched.Result());

  loop_.AdvanceSeconds(2);  // the next one loads
  engine::Task<bool> early = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(5);
  Close();
  loop_.AdvanceSeconds(0.5);
  EXPECT_FALSE(early.IsCompleted()) << "the reward may still come within 1 s of the close";
  // Now 0.5 + 0.7 = 1.2 s after the close, past the 1 s in which a late reward counts. The wait
  // ends as a time-out, which is logged as the failure's result.
  loop_.AdvanceSeconds(0.7);
  ASSERT_TRUE(early.IsCompleted());
  EXPECT_FALSE(early.Result());
  EXPECT_FALSE(capture.Contains("[AdManager] tip:")) << "a video closed without reward shows no tip";
  EXPECT_TRUE(capture.Contains("ReqShowRewardedVideoFailed {scene:PanelOutShotAd,result:The operation has timed out."));
}

TEST_F(AdManagerTest, ARewardedRequestWithoutAVideoFailsWithTheTipOfItsReason) {
  Install({.rewardedFillRate = 0});
  engine::LogCapture capture;
  // Asked before StartGame, so the service itself is the reason. The later request comes when the
  // service is up and only the video is missing. Both results are there without a step of the
  // loop.
  engine::Task<bool> early = AdManager::ShowRewardedVideo("PanelBuyItembomb");
  EXPECT_FALSE(early.Result());
  EXPECT_TRUE(capture.Contains("[AdManager] tip: " + Localization::Find("tips.ad.sdk_not_ready")));
  StartGame();
  loop_.AdvanceSeconds(3);
  engine::Task<bool> noFill = AdManager::ShowRewardedVideo("PanelBuyItembomb");
  EXPECT_FALSE(noFill.Result());
  EXPECT_TRUE(capture.Contains("[AdManager] tip: " + Localization::Find("tips.ad.not_ready")));
}

TEST_F(AdManagerTest, AnOlderRewardedRequestStillWaitingEndsAsExpired) {
  Ready();
  engine::LogCapture capture;
  engine::Task<bool> first = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(2);  // the next video has loaded behind the first
  // This second request ends the first one as failed. Its own task is dropped because the test
  // looks only at the first.
  AdManager::ShowRewardedVideo("PanelFailed_Replay");
  loop_.RunFrames(1);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result());
  EXPECT_TRUE(capture.Contains("[AdManager] tip: request_expired"));
}

TEST_F(AdManagerTest, MissingAdsAreRequestedAgainAfter10Then20Then40SecondsThenOnlyOnAReadyReport) {
  Install({.interstitialFillRate = 0, .rewardedFillRate = 0});
  StartGame();
  loop_.AdvanceSeconds(0.7);  // initialisation completed: the loads and the loop's first round
  auto loads = [this] {
    std::vector<std::string> names = EventNames();
    return std::count(names.begin(), names.end(), "LoadInterstitial");
  };
  // The time counts from the previous step, while the loads are a running total. Two loads come at
  // the start; rounds about 10 s and then 20 s later make 3 by the 15 s mark and 4 by 35 s, and
  // the remaining 70 s add none.
  struct Step {
    double after;
    long loads;
  } steps[] = {{5, 2}, {10, 3}, {20, 4}, {40, 4}, {30, 4}};
  for (const Step& step : steps) {
    loop_.AdvanceSeconds(step.after);
    EXPECT_EQ(loads(), step.loads) << "after " << step.after << " more seconds";
  }
  EXPECT_EQ(AdManager::_loadFailCount, 3);
  // Sent by hand, as a fill rate of 0 brings no video. The report clears the failure count and the
  // rounds resume with the 10 s wait, for interstitials as well.
  Ads().rewardedVideoReady.Invoke({"Lumen Ads", "rewarded_video", ""});
  EXPECT_EQ(AdManager::_loadFailCount, 0);
  loop_.AdvanceSeconds(10);
  EXPECT_EQ(loads(), 5);
}

TEST_F(AdManagerTest, WithNoAdsThereIsNoBannerAndNoInterstitialWhileRewardedVideosStillWork) {
  Utils::SetNoAds(true);
  Ready();
  // Ready enables the banner in the config, so its absence here comes from the no-ads flag.
  AdManager::DisplayBanner();
  loop_.AdvanceSeconds(2);
  EXPECT_FALSE(AdManager::isBannerDisplayed);
  EXPECT_FALSE(Ads().bannerVisible());
  AdManager::IncInterstitialWeight(1);
  EXPECT_FALSE(AdManager::ShowInterstitial("UIWin_Next"));
  EXPECT_NE(LastRefusal().find("no_ads"), std::string::npos);
  engine::Task<bool> video = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(16);
  Close();
  loop_.RunFrames(1);
  EXPECT_TRUE(video.Result());
}

TEST_F(AdManagerTest, TheBannerShowsOnRequestAndItsStripFollowsAfterTheNextSceneLoad) {
  Ready();
  FirebaseManager::cfg.config_enable_banner_bg = true;
  // The strip object has to exist before the scene event, which is when bannerAdBg is set. The
  // event is invoked by hand on the active scene, so no scene is really loaded.
  engine::GameObject::Create("BannerAdBg");
  engine::SceneManager::sceneLoaded().Invoke(engine::World::Get().activeScene(), engine::LoadSceneMode::Single);
  ASSERT_TRUE(AdManager::bannerAdBg);
  EXPECT_TRUE(AdManager::isBannerLoaded);
  EXPECT_FALSE(AdManager::bannerAdBg->activeSelf()) << "loaded, not displayed";
  AdManager::DisplayBanner();
  EXPECT_TRUE(Ads().bannerVisible());
  EXPECT_FALSE(AdManager::bannerAdBg->activeSelf()) << "displaying does not touch the strip";
  engine::SceneManager::sceneLoaded().Invoke(engine::World::Get().activeScene(), engine::LoadSceneMode::Single);
  EXPECT_TRUE(AdManager::bannerAdBg->activeSelf());
  AdManager::HideBanner();
  EXPECT_FALSE(Ads().bannerVisible());

  // With the option off, the next scene event leaves bannerAdBg empty, not merely inactive.
  FirebaseManager::cfg.config_enable_banner_bg = false;
  engine::SceneManager::sceneLoaded().Invoke(engine::World::Get().activeScene(), engine::LoadSceneMode::Single);
  EXPECT_FALSE(AdManager::bannerAdBg);
}

}  // namespace
}  // namespace hexpop
