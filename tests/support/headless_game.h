#pragma once
// The game as the program opens it, in the test's process, on a headless
// screen: a temporary data directory, the desktop services as the test
// sets them (the event log in that directory), the start before the first
// scene, then a scene on a simulated clock of 60 frames a second. A fixture
// holds one and opens it in its test; it closes and resets everything when
// it goes.
//
//   testing::HeadlessGame game_{"ad-views"};
//   game_.Open({.width = 540, .height = 960}, settings);   // the "game" scene
//   game_.loop().AdvanceSeconds(3);
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/game_types.h"
#include "app/script_driver.h"
#include "app/startup.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/presentation_backend.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/desktop/desktop_services.h"
#include "session/game_session.h"
#include "support/game_reset.h"
#include "support/temp_directory.h"

namespace hexpop::testing {

struct ScreenSize {
  int width = 540, height = 960;
};

// "540x960", for test and file names.
inline std::string SizeText(ScreenSize screen) {
  return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}
inline void PrintTo(ScreenSize screen, std::ostream* os) { *os << SizeText(screen); }
// The three screen shapes what a player sees is looked at on: a phone, a
// tall phone, a landscape window.
inline auto ThreeScreenShapes() {
  return ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}, ScreenSize{1280, 720});
}
inline std::string ScreenShapeName(const ::testing::TestParamInfo<ScreenSize>& info) { return SizeText(info.param); }

// A UI object's rectangle in screen pixels (origin at the bottom left).
inline engine::Rect ScreenRect(const engine::GameObject* object) {
  engine::Vec3 corners[4];
  object->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
  const engine::Vec2 low = canvas->CanvasToScreen(corners[0].xy()), high = canvas->CanvasToScreen(corners[2].xy());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The box a one-line UI text's letters take on the screen, placed in its
// rectangle by its alignment (what a too-long count runs out of).
inline engine::Rect InkRect(const engine::GameObject* object) {
  const auto& text = *object->GetComponent<engine::Text>();
  const engine::Rect rect = ScreenRect(object);
  const float scale = object->GetComponentInParent<engine::Canvas>()->scaleFactor();
  const engine::TextLayout layout =
      engine::LayoutText(text.text, {std::max(1, int(text.fontSize * scale + 0.5f)), text.alignment, 0, 1});
  const engine::Vec2 f = engine::AnchorFractions(text.alignment);
  return {rect.x + (rect.width - layout.width) * f.x, rect.y + (rect.height - layout.height) * (1 - f.y),
          layout.width, layout.height};
}

// Whether `inner` lies within `outer`, give or take half a pixel.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.y >= outer.y - 0.5f &&
         inner.yMax() <= outer.yMax() + 0.5f;
}

class HeadlessGame {
 public:
  explicit HeadlessGame(std::string_view purpose) : dir_(purpose) {}
  ~HeadlessGame() {
    if (loop_) loop_->Shutdown();
    ResetGame();
    services::Services::Reset();
    engine::CloseStore();
    engine::SetDataDirectory({});
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Starts the game with `settings` (the event log is set here) in `scene`,
  // ready to play; the loop has run no frame yet.
  void Open(ScreenSize screen, services::DesktopServicesSettings settings, const std::string& scene = "game") {
    engine::SetDataDirectory(dir_.path());
    RegisterGameTypes();
    ResetGame();
    settings.eventLog = dir_ / "events.sqlite";
    services::InstallDesktopServices(settings);
    BeforeFirstScene();
    loop_ = std::make_unique<engine::FrameLoop>(1.0 / 60.0);
    auto backend = std::make_unique<engine::PresentationBackend>(
        engine::DisplayOptions{.width = screen.width, .height = screen.height, .headless = true});
    presentation_ = backend.get();
    loop_->SetBackend(std::move(backend));
    GameSession::Current().phase().Change(GameState::Ready, "a test");
    engine::SceneManager::LoadScene(scene);
    loop_->Start();
    EXPECT_EQ(engine::PresentationBackend::current(), presentation_) << "the headless screen is in use";
  }

  // Script lines for the driver; fails the test at the first failing line.
  void Run(const std::string& lines, const std::string& name = "test") {
    ScriptResult result = RunScript(*loop_, *presentation_, lines, name);
    EXPECT_TRUE(result.passed) << result.message;
  }

  // Where screenshots go: $HEXPOP_SHOTS keeps them for a person to look
  // at; otherwise they go with the directory.
  std::filesystem::path shots() const {
    const char* keep = std::getenv("HEXPOP_SHOTS");
    return keep && *keep ? std::filesystem::path(keep) : dir_.path();
  }

  engine::FrameLoop& loop() { return *loop_; }
  const TempDirectory& dir() const { return dir_; }

 private:
  TempDirectory dir_;
  std::unique_ptr<engine::FrameLoop> loop_;
  engine::PresentationBackend* presentation_ = nullptr;
};

}  // namespace hexpop::testing
