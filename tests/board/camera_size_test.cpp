/*
 * Checks how the camera fits the screen, first as a pure calculation from the aspect, then on a
 * running frame loop. In the loop tests a new screen size is picked up by the next frame, which
 * adjusts the camera and raises CameraSize::OnScreen. The board listens to that event and moves
 * its container one frame later.
 */
#include "board/camera_size.h"

#include "board_fixture.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "shell/utils.h"

namespace hexpop {
namespace {

// The lift equals the growth in size: 10.9889 - 8.7955 = 2.1934. Raising the centre by as much as
// the half-height grows keeps the bottom edge of the view where it was.
TEST(CameraFit, ATallScreenShowsTheFieldWidthAndATallerOrWiderOneKeepsTheReference) {
  struct Row { int width, height; float size, lift; };
  const Row rows[] = {
      {1080, 2400, 10.9889f, 2.1934f},  // taller: the extra height goes on top
      {1080, 1920, 8.7955f, 0},         // the reference aspect
      {1536, 2048, 8.7955f, 0},         // wider: more is seen at the sides
      {1920, 1080, 8.7955f, 0},
  };
  for (const Row& r : rows) {
    // The casts matter: as integers 2400 / 1080 would give 2 instead of 2.22.
    CameraSize::Fit fit = CameraSize::FitFor(float(r.height) / float(r.width));
    EXPECT_NEAR(fit.orthographicSize, r.size, 1e-3f) << r.width << "x" << r.height;
    EXPECT_NEAR(fit.lift, r.lift, 1e-3f) << r.width << "x" << r.height;
  }
}

// A camera with CameraSize beside the board, on a loop of 0.01-second frames.
class ScreenChange : public testing::BoardTest {
 protected:
  ScreenChange() : loop_(0.01) {
    game_->SetEnabled(false);  // no level start; the test subscribes it by hand
    auto* object = engine::GameObject::Create("Main Camera");
    object->transform().SetPosition({0, 1, -10});
    camera_ = object->AddComponent<engine::Camera>();
    fitter_ = object->AddComponent<CameraSize>();
    subscription_ = CameraSize::OnScreen.Subscribe([this] { ++raised_; });
    engine::Screen::SetSize(1080, 1920);
  }
  // OnScreen is static and outlives the fixture, while the handler captures this, so it has to be
  // removed here.
  ~ScreenChange() override { CameraSize::OnScreen.Unsubscribe(subscription_); }

  engine::FrameLoop loop_;
  engine::Camera* camera_ = nullptr;
  CameraSize* fitter_ = nullptr;
  engine::EventHandle subscription_ = 0;
  int raised_ = 0;
};

TEST_F(ScreenChange, TheCameraAdaptsOnTheFirstFrameAndOnEveryNewSizeOnly) {
  loop_.RunFrames(2);
  EXPECT_EQ(raised_, 1);
  EXPECT_NEAR(camera_->orthographicSize, 8.7955f, 1e-3f);
  engine::Screen::SetSize(1080, 2400);
  loop_.RunFrames(3);
  EXPECT_EQ(raised_, 2);
  EXPECT_NEAR(camera_->orthographicSize, 10.9889f, 1e-3f);
  // The lift is added to the starting height of 1 set in the fixture.
  EXPECT_NEAR(camera_->transform().position().y, 1 + 2.1934f, 1e-3f);
  engine::Screen::SetSize(1536, 2048);
  loop_.RunFrame();
  EXPECT_EQ(raised_, 3);
  // Back at exactly 1, so lifts are measured from the starting height and don't add up over size
  // changes.
  EXPECT_NEAR(camera_->transform().position().y, 1, 1e-5f);
  EXPECT_EQ(fitter_->lastScreenWidth, 1536);
}

// The marker and the launcher exist before the game is enabled, and the container must end at the
// marker's height, 7.
TEST_F(ScreenChange, TheBoardIsPlacedAgainAFrameAfterTheScreenChanged) {
  engine::GameObject::Create("BubblesTop")->transform().SetPosition({0, 7, 0});
  auto* launcher = engine::GameObject::Create("BoxFirst");
  launcher->transform().SetPosition({0, -6.2f, 0});
  game_->SetBoxFirst(launcher);
  game_->SetEnabled(true);  // subscribes to the screen changes
  hexpop::testing::EnterPhase(GameState::Playing);
  loop_.RunFrame();  // adapts the camera, raises OnScreen
  EXPECT_NE(container_->transform().position().y, 7.f);
  loop_.RunFrame();
  EXPECT_FLOAT_EQ(container_->transform().position().y, 7.f);
}

}  // namespace
}  // namespace hexpop
