// What a player sees of the simulated ads over the game scene, on three
// screen shapes: the banner is a strip along the bottom edge, and a
// full-screen ad covers the board until its close button.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/game_session_setup.h"
#include "app/game_types.h"
#include "app/script_driver.h"
#include "app/startup.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/image_file.h"
#include "engine/platform/presentation_backend.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "monetization/ad_manager.h"
#include "services/desktop/ad_views.h"
#include "services/desktop/desktop_services.h"
#include "services/desktop/simulated_mediation.h"
#include "state/states.h"
#include "support/game_reset.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

struct Screen {
  int width, height;
};

class AdViews : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hexpop-adviews-XXXXXX";
    dir_ = mkdtemp(pattern);
    // HEXPOP_SHOTS keeps the pictures for a person to look at.
    if (const char* keep = std::getenv("HEXPOP_SHOTS")) shots_ = keep;
    else shots_ = dir_;
    engine::SetDataDirectory(dir_);
    RegisterGameTypes();
    testing::ResetGame();
    services::DesktopServicesSettings settings;
    settings.eventLog = dir_ / "events.sqlite";
    settings.ads.rewardedSeconds = 15;
    services::InstallDesktopServices(settings);
    BeforeFirstScene();
  }
  void TearDown() override {
    testing::ResetGame();
    services::Services::Reset();
    engine::CloseStore();
    engine::SetDataDirectory({});
    fs::remove_all(dir_);
  }
  fs::path dir_, shots_;
};

// A UI object's rectangle in screen pixels (origin at the bottom left).
engine::Rect ScreenRect(engine::GameObject* object) {
  engine::Vec3 corners[4];
  object->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
  const engine::Vec2 low = canvas->CanvasToScreen(corners[0].xy()), high = canvas->CanvasToScreen(corners[2].xy());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Rgba8 Pixel(const engine::Bitmap& shot, float x, float y) {
  return shot.At(int(x * (shot.width() - 1)), int(y * (shot.height() - 1)));
}

TEST_P(AdViews, TheBannerIsABottomStripAndAFullScreenAdCoversTheBoardWithItsCountdown) {
  const Screen screen = GetParam();
  engine::FrameLoop loop(1.0 / 60.0);
  auto backend = std::make_unique<engine::PresentationBackend>(
      engine::DisplayOptions{.width = screen.width, .height = screen.height, .headless = true});
  engine::PresentationBackend* presentation = backend.get();
  loop.SetBackend(std::move(backend));
  GameSession::Current().phase().Change(GameState::Ready, "a test");
  engine::SceneManager::LoadScene("game");
  loop.Start();
  ASSERT_EQ(engine::PresentationBackend::current(), presentation);
  loop.AdvanceSeconds(3);  // the mediation starts and loads
  AdManager::DisplayBanner();
  auto& ads = dynamic_cast<services::SimulatedMediation&>(services::Services::adMediation());
  ASSERT_TRUE(ads.bannerVisible());

  const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
  const fs::path banner = shots_ / ("ad_banner_" + size + ".png"), video = shots_ / ("ad_rewarded_" + size + ".png");
  ASSERT_TRUE(RunScript(loop, *presentation, "frames 1\nscreenshot " + banner.string(), "shots").passed);
  EXPECT_GE(ScreenRect(engine::GameObject::FindInScenes("Canvas")->Find("Swap")).y, services::BannerStrip::HeightPixels() - 0.5f) << "the banner covers no control";
  engine::Task<bool> watched = AdManager::ShowRewardedVideo("PanelOutShotAd");
  loop.AdvanceSeconds(4);
  ASSERT_TRUE(RunScript(loop, *presentation, "screenshot " + video.string(), "shots").passed);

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
  loop.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Screens, AdViews,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 2400}, Screen{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hexpop
