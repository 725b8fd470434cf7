/*
 * Drives the simulated ad mediation through initialization, loading, showing and closing, and
 * compares the notifications it sends with an expected list. Make subscribes to the events and
 * turns each into a word in events_, so one comparison checks both what happened and in which
 * order. Time moves only through the fixture's loop, and each step is slightly longer than the
 * delay it waits for. Fill and failure rates of 0 or 1 take the chance out of the random draws.
 * Clicks go straight to the overlay's buttons.
 */
#include "services/desktop/simulated_mediation.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "services/services_fixture.h"

namespace {

using namespace services;
using services::testing::ServicesTest;

// Records every notification as one word, in order.
class MediationTest : public ServicesTest {
 protected:
  void Make(MediationSettings settings) {
    // These two delays replace whatever the caller passed, because the tests step 0.6 s past an
    // init and 1.1 s past a load.
    settings.initDelay = 0.5;
    settings.loadDelay = 1;
    ads_ = std::make_unique<SimulatedMediation>(settings);
    // The inner lambda takes arguments of any number and type and ignores them, so one helper fits
    // events with different signatures.
    auto note = [this](const char* what) { return [this, what](auto&&...) { events_.push_back(what); }; };
    ads_->initializationCompleted.Subscribe(note("init"));
    ads_->interstitialReady.Subscribe(note("i-ready"));
    ads_->interstitialLoadFailed.Subscribe([this](const AdError& e) { events_.push_back("i-fail " + std::to_string(e.code)); });
    ads_->interstitialShown.Subscribe(note("i-shown"));
    ads_->interstitialShowFailed.Subscribe(note("i-show-failed"));
    ads_->interstitialClosed.Subscribe(note("i-closed"));
    ads_->interstitialClicked.Subscribe(note("i-clicked"));
    ads_->rewardedVideoReady.Subscribe(note("r-ready"));
    ads_->rewardedVideoOpened.Subscribe(note("r-opened"));
    ads_->rewardedVideoShowFailed.Subscribe(note("r-show-failed"));
    ads_->rewardGranted.Subscribe(note("r-reward"));
    ads_->rewardedVideoClosed.Subscribe(note("r-closed"));
    ads_->bannerLoaded.Subscribe(note("b-loaded"));
    ads_->bannerLoadFailed.Subscribe(note("b-fail"));
    ads_->impressionDataReady.Subscribe([this](const ImpressionData& d) { events_.push_back("impression " + d.adUnit); });
  }
  // Leaves both ad kinds through their load and the list empty, so a test sees only the events
  // that follow. Make must have run first.
  void InitAndLoad() {
    ads_->Init("0a1b2c3d4");
    loop_.AdvanceSeconds(0.6);
    ads_->LoadInterstitial();
    ads_->LoadRewardedVideo();
    loop_.AdvanceSeconds(1.1);
    events_.clear();
  }
  // Finds the button by its path below the overlay, such as "Bar/Close", and invokes its handler
  // without any pointer input. A failed ASSERT leaves only this helper, not the calling test.
  void Click(const char* name) {
    ASSERT_TRUE(ads_->overlay());
    engine::GameObject* target = ads_->overlay()->gameObject()->Find(name);
    ASSERT_TRUE(target) << name;
    target->GetComponent<engine::Button>()->onClick.Invoke();
  }
  std::unique_ptr<SimulatedMediation> ads_;
  std::vector<std::string> events_;
};

TEST_F(MediationTest, LoadsEndAfterTheDelayFilledOrNotAndFailWithoutNetwork) {
  Make({.interstitialFillRate = 1, .rewardedFillRate = 0});
  // Loading needs a finished Init; this attempt is the "i-fail 508" that stands before "init" in
  // the list.
  ads_->LoadInterstitial();  // before Init: fails
  loop_.AdvanceSeconds(1.1);
  ads_->Init("0a1b2c3d4");
  loop_.AdvanceSeconds(0.6);
  ads_->LoadInterstitial();
  ads_->LoadRewardedVideo();
  loop_.AdvanceSeconds(0.5);
  EXPECT_FALSE(ads_->IsInterstitialReady()) << "not before the load delay";
  loop_.AdvanceSeconds(0.6);
  EXPECT_TRUE(ads_->IsInterstitialReady());
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  ads_->LoadRewardedVideo();
  loop_.AdvanceSeconds(1.1);
  EXPECT_EQ(events_, (std::vector<std::string>{"i-fail 508", "init", "i-ready"}))
      << "the rewarded video's no-fill (509) and no-network (520) failures go to their own event";
}

TEST_F(MediationTest, AnInterstitialIsAnOverlayUntilItsCloseButton) {
  Make({});
  InitAndLoad();
  ads_->ShowInterstitial("UIWin_Next");
  ASSERT_TRUE(ads_->overlay());
  EXPECT_FALSE(ads_->IsInterstitialReady()) << "a shown ad is used up";
  Click("Card");
  loop_.AdvanceSeconds(30);
  EXPECT_TRUE(ads_->overlay()) << "it waits for the player";
  Click("Bar/Close");
  // The close is followed by one frame before the overlay is expected to be gone.
  loop_.RunFrames(1);
  EXPECT_FALSE(ads_->overlay());
  // The impression comes with the showing, before any click, and clicking the card does not close
  // the ad.
  EXPECT_EQ(events_, (std::vector<std::string>{"i-shown", "impression interstitial", "i-clicked", "i-closed"}));
}

TEST_F(MediationTest, ARewardedVideoGrantsItsRewardOnlyWhenItsCountdownEnds) {
  Make({.rewardedSeconds = 15});
  InitAndLoad();
  ads_->ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(10);
  // 15 - 10 = 5 seconds are left, so closing now gives "r-closed" without "r-reward".
  EXPECT_EQ(ads_->overlay()->CountdownText(), "Reward in 5 s");
  Click("Bar/Close");
  EXPECT_EQ(events_, (std::vector<std::string>{"r-opened", "impression rewarded_video", "r-closed"}));

  events_.clear();
  // The first showing used the ad up, so a second one needs a new load.
  ads_->LoadRewardedVideo();
  loop_.AdvanceSeconds(1.1);
  ads_->ShowRewardedVideo("PanelOutShotAd");
  // 15.1 s passes the whole countdown; the reward is then reported before the close.
  loop_.AdvanceSeconds(15.1);
  EXPECT_EQ(ads_->overlay()->CountdownText(), "Reward earned");
  Click("Bar/Close");
  EXPECT_EQ(events_, (std::vector<std::string>{"r-ready", "r-opened", "impression rewarded_video", "r-reward",
                                               "r-closed"}));
}

TEST_F(MediationTest, ShowsFailWhenNothingIsLoadedOrTheDrawSaysSo) {
  // With a rate of 1 every show of a loaded ad fails. The first show, before Init, has nothing
  // loaded, and InitAndLoad clears the list after it.
  Make({.showFailureRate = 1});
  ads_->ShowInterstitial("Splash");
  InitAndLoad();
  ads_->ShowRewardedVideo("PanelOutShotAd");
  EXPECT_FALSE(ads_->overlay());
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable()) << "a failed show uses the ad up";
  EXPECT_EQ(events_, (std::vector<std::string>{"r-show-failed"}));
}

TEST_F(MediationTest, TheBannerShowsWhileLoadedAndWantedAndTheLayoutKnowsItsHeight) {
  Make({});
  ads_->Init("0a1b2c3d4");
  loop_.AdvanceSeconds(0.6);
  ads_->LoadBanner(BannerPosition::Bottom);
  // The wish to show is remembered: the banner appears by itself once the load ends, with no
  // second call.
  ads_->DisplayBanner();
  EXPECT_FALSE(ads_->bannerVisible()) << "not before it has loaded";
  loop_.AdvanceSeconds(1.1);
  EXPECT_TRUE(ads_->bannerVisible());
  EXPECT_GT(ads_->bannerScreenFraction(), 0.0f);
  ads_->HideBanner();
  EXPECT_FALSE(ads_->bannerVisible());
  // A hidden banner takes up no height, so the fraction returns to exactly 0.
  EXPECT_EQ(ads_->bannerScreenFraction(), 0.0f);
}

TEST(MediationSettings, BadMembersAreLoggedByNameAndKeepTheirDefaults) {
  engine::LogCapture capture;
  MediationSettings s = ParseMediationSettings(
      R"({"fill_rate": 0.5, "load_delay": "slow", "show_failure_rate": 2, "network": "NotReachable",
          "revenue": null, "networks": []})",
      "ads.json");
  // The single "fill_rate" member sets the rate of more than one ad kind.
  EXPECT_EQ(s.interstitialFillRate, 0.5);
  EXPECT_EQ(s.bannerFillRate, 0.5);
  EXPECT_EQ(s.loadDelay, MediationSettings{}.loadDelay);
  EXPECT_EQ(s.showFailureRate, 0);
  EXPECT_EQ(s.network, engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(s.revenue.has_value());
  EXPECT_EQ(s.networks, MediationSettings{}.networks);
  // The three are the text for load_delay, the 2 for show_failure_rate, which is out of range, and
  // the empty networks list. A null revenue is accepted and means no value.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(capture.Contains("ads.json: \"load_delay\" should be a number"));
  ParseMediationSettings("[1, 2]", "ads.json");
  EXPECT_TRUE(capture.Contains("ads.json is not a JSON object"));
}

}  // namespace
