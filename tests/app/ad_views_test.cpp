// What a player sees of the simulated ads over the game scene, on three
// screen shapes: the banner is a strip along the bottom edge, and a
// full-screen ad covers the board until its close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/loop/frame_loop.h"
#include "engine/platform/image_file.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "monetization/ad_manager.h"
#include "services/desktop/ad_views.h"
#include "services/desktop/desktop_services.h"
#include "services/desktop/simulated_mediation.h"
#include "state/states.h"
#include "support/headless_game.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::ScreenRect;
using testing::ScreenSize;

class AdViews : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    services::DesktopServicesSettings settings;
    settings.ads.rewardedSeconds = 15;
    game_.Open(GetParam(), settings);
  }
  testing::HeadlessGame game_{"adviews"};
};

engine::Rgba8 Pixel(const engine::Bitmap& shot, float x, float y) {
  return shot.At(int(x * (shot.width() - 1)), int(y * (shot.height() - 1)));
}

TEST_P(AdViews, TheBannerIsABottomStripAndAFullScreenAdCoversTheBoardWithItsCountdown) {
  const ScreenSize screen = GetParam();
  engine::FrameLoop& loop = game_.loop();
  loop.AdvanceSeconds(3);  // the mediation starts and loads
  AdManager::DisplayBanner();
  auto& ads = dynamic_cast<services::SimulatedMediation&>(services::Services::adMediation());
  ASSERT_TRUE(ads.bannerVisible());

  const std::string size = testing::SizeText(screen);
  const fs::path banner = game_.shots() / ("ad_banner_" + size + ".png");
  const fs::path video = game_.shots() / ("ad_rewarded_" + size + ".png");
  game_.Run("frames 1\nscreenshot " + banner.string(), "shots");
  EXPECT_GE(ScreenRect(engine::GameObject::FindInScenes("Canvas")->Find("Swap")).y, services::BannerStrip::HeightPixels() - 0.5f) << "the banner covers no control";
  engine::Task<bool> watched = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop.AdvanceSeconds(4);
  game_.Run("screenshot " + video.string(), "shots");

  engine::Bitmap stripShot = engine::LoadImageFile(banner.string());
  const engine::Rgba8 strip = Pixel(stripShot, 0.5f, 0.995f);
  EXPECT_LT(int(strip.r) + strip.g + strip.b, 3 * 70) << "the strip's dark blue at the bottom edge";
  EXPECT_GT(int(strip.b), int(strip.r));
  engine::Bitmap videoShot = engine::LoadImageFile(video.string());
  const engine::Rgba8 shade = Pixel(videoShot, 0.02f, 0.5f), card = Pixel(videoShot, 0.5f, 0.55f);
  EXPECT_LT(int(shade.r) + shade.g + shade.b, 3 * 40) << "the shade over the board";
  EXPECT_GT(int(card.r) + card.g + card.b, 3 * 200) << "the card in the middle";
  EXPECT_EQ(ads.overlay()->CountdownText(), "Reward in 11 s");
  // The close mark is white like every light text of the ad, whatever
  // coloured text was drawn before it.
  const engine::Rect close = ScreenRect(ads.overlay()->gameObject()->Find("Bar/Close"));
  const engine::Rgba8 mark = videoShot.At(int(close.x + close.width / 2), videoShot.height() - 1 - int(close.y + close.height / 2));
  EXPECT_GT(int(mark.r), 200);
  EXPECT_GT(int(mark.g), 200);
  // Under a notch the bar with the close button moves down out of its way.
  constexpr float kNotch = 90;
  engine::Screen::SetSafeArea({0, 0, float(screen.width), float(screen.height) - kNotch});
  loop.RunFrames(1);
  EXPECT_NEAR(ScreenRect(ads.overlay()->gameObject()->Find("Bar/Close")).yMax(), close.yMax() - kNotch, 1);
  engine::Screen::SetSafeArea({});

  ads.overlay()->gameObject()->Find("Bar/Close")->GetComponent<engine::Button>()->onClick.Invoke();
  loop.AdvanceSeconds(1.5);
  EXPECT_FALSE(watched.Result()) << "closed before its countdown ended";
}

INSTANTIATE_TEST_SUITE_P(Screens, AdViews, testing::ThreeScreenShapes(), testing::ScreenShapeName);

}  // namespace
}  // namespace hexpop
