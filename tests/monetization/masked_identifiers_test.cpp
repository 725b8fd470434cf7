// A whole session of the game's services, with every kind of event, writes
// no identifier, key or token of an outside service in the clear.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "services/desktop/desktop_device.h"
#include "services/desktop/simulated_mediation.h"
#include "support/identifier_values.h"
#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

using testing::ServicesGameTest;

class MaskedIdentifiers : public ServicesGameTest {};

TEST_F(MaskedIdentifiers, NoLogLineOfASessionHoldsAnIdentifierInTheClear) {
  engine::LogCapture capture;
  Install({.rewardedSeconds = 2}, R"({"config_ad_cdtime": 0, "config_ad_protect": 0})");
  StartGame();
  loop_.AdvanceSeconds(3);
  auto& ads = dynamic_cast<services::SimulatedMediation&>(services::Services::adMediation());
  auto close = [&] { ads.overlay()->gameObject()->Find("Bar/Close")->GetComponent<engine::Button>()->onClick.Invoke(); };
  AdManager::IncInterstitialWeight(1);
  ASSERT_TRUE(AdManager::ShowInterstitial("UIWin_Next"));
  close();
  engine::Task<bool> video = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop_.AdvanceSeconds(3);
  close();
  loop_.RunFrames(1);
  ASSERT_TRUE(video.Result());
  AdManager::DisplayBanner();
  FirebaseManager::adjust.EventPurchase("iap_success", "coins_1", 0.99, 1);
  loop_.AdvanceSeconds(1);
  std::string token = engine::Store().GetString(services::DesktopMessaging::kTokenKey);
  ASSERT_FALSE(token.empty());

  std::vector<std::string> secrets = testing::IdentifierValues(services::ReadServiceIdentifiers());
  secrets.push_back(token);
  ASSERT_GT(capture.lines().size(), 30u);
  for (const engine::LogLine& line : capture.lines()) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    // The placement id is three digits: it is checked where it is named.
    if (line.text.starts_with("[InitializePackageChannel]")) {
      EXPECT_EQ(line.text.find("BanerPlacementID=" + Utils::BanerPlacementID), std::string::npos) << line.text;
    }
  }
  EXPECT_TRUE(capture.Contains("[InitializePackageChannel]"));
  EXPECT_TRUE(capture.Contains("Event [Firebase] OnTokenReceived {token:"));
}

}  // namespace
}  // namespace hexpop
