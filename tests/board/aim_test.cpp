#include "board/aim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "shot_fixture.h"

namespace hexpop {
namespace {

using engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// ---- The dots of a path -------------------------------------------------------

TEST(AimDots, EachSegmentGetsTwoDotsAUnitPlusOneStartingATenthBeforeIt) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
    size_t dots;
  };
  const Case cases[] = {
      {"length 3", {{0, 0}, {0, 3}}, 7},
      {"length 0.4", {{0, 0}, {0.4f, 0}}, 1},
      {"a point only", {{1, 1}}, 0},
      {"no length", {{1, 1}, {1, 1}}, 1},
      {"3 then 2.2", {{0, 0}, {0, 3}, {2.2f, 3}}, 7 + 5},
  };
  std::vector<DotStretch> dots;
  for (const Case& c : cases) {
    LayDots(c.path, dots);
    EXPECT_EQ(dots.size(), c.dots) << c.name;
  }

  LayDots({{0, 0}, {0, 3}, {2.2f, 3}}, dots);
  ExpectNear(dots[0].from, {0, -0.1f}, "first dot");
  ExpectNear(dots[0].to, {0, 0.4f}, "first dot's stretch");
  ExpectNear(dots[6].from, {0, 2.9f}, "last dot of the first segment");
  ExpectNear(dots[7].from, {-0.1f, 3}, "first dot after the turn");
}

TEST(AimDots, WithoutTheAimBoosterTheLineStopsTwoUnitsPastTheFirstPoint) {
  const std::vector<Vec2> longPath = ShortAimPath({{-5, 0}, {1, 8}, {5, 12}});
  ASSERT_EQ(longPath.size(), 2u);
  ExpectNear(longPath[1], {-5 + 1.2f, 1.6f}, "cut to 2 units");
  const std::vector<Vec2> shortPath = ShortAimPath({{-5, 0}, {-4, 1}});
  ExpectNear(shortPath[1], {-4, 1}, "kept");
  EXPECT_EQ(ShortAimPath({{0, 3}}).size(), 1u);
}

TEST(AimDots, TheAimMustRiseMoreThanAQuarter) {
  constexpr float kDegrees = 3.14159265f / 180;
  EXPECT_FALSE(IsAimAllowed({std::cos(10 * kDegrees), std::sin(10 * kDegrees)}));
  EXPECT_TRUE(IsAimAllowed({std::cos(20 * kDegrees), std::sin(20 * kDegrees)}));
  EXPECT_FALSE(IsAimAllowed(UnitOrZero({0.000001f, 0})));
}

// ---- The bounced ray --------------------------------------------------------------

using testing::ShotTest;
using Aim = ShotTest;

TEST_F(Aim, AShotStraightAtABallIsOneSegmentEndingOnIt) {
  Board("R R R R R R R R R R R");
  const auto hits = game_->Raycast(Towards(CellCentre(0, 5)));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->GetComponent<Ball>(), At(0, 5));
  EXPECT_NEAR(hits[0].point.y, CellCentre(0, 5).y - 0.43f, 1e-3f);
}

TEST_F(Aim, ASideWallMirrorsTheRayWhichEndsOnTheTopBorderAboveAnEmptyRow) {
  // Up and to the left: the left wall, then the top wall over an empty board.
  const Vec2 dir = Towards({-4.945f, 0});
  const auto hits = game_->Raycast(dir);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "LeftBorder");
  EXPECT_NEAR(hits[0].point.x, -4.945f, 1e-3f);
  EXPECT_EQ(hits[1].gameObject->name(), "TopBorder");
  // Mirrored: after the wall the ray runs up and to the right at the same slope.
  const Vec2 after = hits[1].point - hits[0].point;
  EXPECT_GT(after.x, 0);
  EXPECT_NEAR(after.y / after.x, dir.y / -dir.x, 0.05f);
}

TEST_F(Aim, TheRayStopsAfterFiveSegments) {
  // Nearly flat, between walls without a top: it bounces on and on.
  engine::World::Destroy(engine::GameObject::FindInScenes("TopBorder"));
  Frame();
  const auto hits = game_->Raycast(UnitOrZero({1, 0.3f}));
  ASSERT_EQ(hits.size(), 5u);
  for (const auto& hit : hits) EXPECT_NE(hit.gameObject->name(), "TopBorder");
}

TEST_F(Aim, TheRocketLineGoesStraightThroughBallsAndWallsForFourteenUnits) {
  Board(R"(
    . . . . . R . . . . .
     . . . . R . . . . . .
    . . . . . R . . . . .
  )");
  Select("rocket");
  const auto hits = game_->Raycast({0, 1});
  ASSERT_EQ(hits.size(), 2u);  // row 1's ball is beside the line
  EXPECT_EQ(hits[0].gameObject->GetComponent<Ball>(), At(2, 5));
  EXPECT_EQ(hits[1].gameObject->GetComponent<Ball>(), At(0, 5));
}

// ---- The drawn line -------------------------------------------------------------------

size_t ShownDots(const UIGame& game) {
  size_t shown = 0;
  for (const auto& dot : game.pointersList) shown += dot && dot->activeSelf();
  return shown;
}

TEST_F(Aim, TheDotsFollowTheRayAndThePoolIsReused) {
  Board("R R R R R R R R R R R");
  Load(BallColor::BLUE);
  // Up to the ball in the top-left corner: one segment of about 13.1 units.
  game_->Draw(Towards(CellCentre(0, 0)));
  EXPECT_EQ(ShownDots(*game_), 27u);
  EXPECT_EQ(LinePoint::col, game_->ballCatapult->GetColor());
  // Straight up, 12.34 units: the pool is reused and the dots it does not need are hidden.
  game_->Draw({0, 1});
  EXPECT_EQ(game_->pointersList.size(), 27u);
  EXPECT_EQ(ShownDots(*game_), 25u);
  EXPECT_NEAR(game_->pointersList[0]->transform().position().y, -6.3f, 0.5f);
  game_->HidePoints(0);
  EXPECT_EQ(ShownDots(*game_), 0u);
}

TEST_F(Aim, WithoutTheAimBoosterTheLineEndsTwoUnitsPastTheBounce) {
  States::boostAim = false;
  const Vec2 dir = Towards({-4.945f, 0});
  const auto hits = game_->Raycast(dir);
  const float toWall = Vec2::Distance({0, -6.2f}, hits[0].point);
  game_->Draw(dir);
  // floor(2 × length) + 1 dots for the segment to the wall, 5 for the 2 units after it.
  EXPECT_EQ(ShownDots(*game_), size_t(std::floor(2 * toWall)) + 1 + 5);
  // With no launcher ball the dots are a faint grey.
  EXPECT_FLOAT_EQ(LinePoint::col.a, 0.3f);
}

}  // namespace
}  // namespace hexpop

namespace hexpop {
namespace {

// ---- Input: press, aim, release ---------------------------------------------------------

// The controller's per-frame update alone (the fixture's frames run no
// updates, so the level start never runs).
struct UpdateOf : UIGame {
  static void Run(UIGame& game) { (game.*(&UpdateOf::Update))(); }
};

// A 1080 × 1920 screen whose camera shows the field as the game scene does;
// the mouse is driven frame by frame.
class AimInput : public testing::ShotTest {
 protected:
  AimInput() {
    engine::Screen::SetSize(1080, 1920);
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 8.7955f;
    engine::Input::Reset();
    Board("R R R R R R R R R R R");
    Load(BallColor::RED);
  }
  ~AimInput() override { engine::Input::Reset(); }

  // One frame with the mouse at `degrees` above the horizontal, to the
  // right of the launcher, the button as given.
  void MouseFrame(float degrees, bool down) {
    constexpr float kRadians = 3.14159265f / 180;
    const float worldPerPixel = 2 * 8.7955f / 1920;
    const engine::Vec2 launcher{540, 960 - 6.2f / worldPerPixel};
    engine::Input::BeginFrame();
    engine::Input::SetMousePosition(launcher + engine::Vec2{std::cos(degrees * kRadians), std::sin(degrees * kRadians)} * 400);
    engine::Input::SetMouseButton(0, down);
    UpdateOf::Run(*game_);
    Frame();
  }
  size_t Shown() const {
    size_t shown = 0;
    for (const auto& dot : game_->pointersList) shown += dot && dot->activeSelf();
    return shown;
  }
};

TEST_F(AimInput, TenDegreesShowsNoLineAndDoesNotFireTwentyDoes) {
  MouseFrame(10, true);
  MouseFrame(10, true);
  EXPECT_EQ(Shown(), 0u);
  MouseFrame(10, false);
  EXPECT_TRUE(game_->ballCatapult);
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);

  MouseFrame(20, true);
  MouseFrame(20, true);
  EXPECT_GT(Shown(), 0u);
  MouseFrame(20, false);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_FALSE(game_->ballCatapult);
  EXPECT_EQ(Utils::gameStatus(), GameState::Shooting);
}

TEST_F(AimInput, HoldingStillDoesNotRedrawButANewLauncherBallDoes) {
  MouseFrame(40, true);
  MouseFrame(40, true);
  ASSERT_GT(Shown(), 0u);
  game_->HidePoints(0);  // a redraw would show them again
  MouseFrame(40, true);
  EXPECT_EQ(Shown(), 0u);
  game_->OnBtnChangeBoost();
  MouseFrame(40, true);
  EXPECT_GT(Shown(), 0u);
  EXPECT_EQ(LinePoint::col, game_->ballCatapult->GetColor());
}

TEST_F(AimInput, WithoutMovesALauncherBallOrThePhasePlayingAReleaseOnlyHidesTheLine) {
  struct Case {
    const char* name;
    int moves;
    bool ball;
    GameState phase;
  };
  const Case cases[] = {
      {"no moves left", 0, true, GameState::Playing},
      {"no launcher ball", 20, false, GameState::Playing},
      {"during a shot", 20, true, GameState::Shooting},
  };
  for (const Case& c : cases) {
    States::limitAmount = c.moves;
    hexpop::testing::EnterPhase(c.phase);
    Ball* ball = Load(BallColor::RED);
    if (!c.ball) game_->ballCatapult = nullptr;
    MouseFrame(60, true);
    MouseFrame(60, true);
    MouseFrame(60, false);
    EXPECT_EQ(Shown(), 0u) << c.name;
    EXPECT_EQ(States::limitAmount, c.moves) << c.name;
    EXPECT_EQ(Utils::gameStatus(), c.phase) << c.name;
    EXPECT_EQ(game_->ballCatapult.get(), c.ball ? ball : nullptr) << c.name;
  }
}

}  // namespace
}  // namespace hexpop
