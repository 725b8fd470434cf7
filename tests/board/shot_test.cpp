#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/polygon_collider_2d.h"
#include "shot_fixture.h"

namespace hexpop {
namespace {

using engine::Vec2;
using testing::ShotTest;
using Shot = ShotTest;

// ---- The landing cell ---------------------------------------------------------------

TEST_F(Shot, TheLandingCellIsTheFreeCellAroundTheEndPointNearestToIt) {
  struct Case {
    const char* name;
    const char* board;
    Vec2 end;  // world point where the ray ended
    std::optional<Coord> cell;
  };
  const Case cases[] = {
      // Hit from below between two balls of row 0: the cell under both.
      {"from below", "R R R R V V R R R R R", {-0.55f, 6.14f}, Coord{1, 4}},
      {"from below, that cell taken", "R R R R V V R R R R R\n . . . . R", {-0.55f, 6.14f}, Coord{1, 5}},
      // "TopBorder" over an empty part of row 0: row 0.
      {"on the top wall", "R R R R", {2.0f, 7.0f}, Coord{0, 8}},
      // The left wall beside row 4.
      {"on a side wall", "R", {-4.945f, 3.0f}, Coord{4, 0}},
      {"nothing free", "R R R\n R R R\nR R R", {-3.655f, 5.825f}, std::nullopt},
  };
  for (const Case& c : cases) {
    for (const auto& [key, ball] : game_->balls())
      if (ball) engine::World::Destroy(ball->gameObject());
    Frame();
    for (int key = 0; key < 60; ++key) game_->SetBall(key / 11, key % 11, nullptr);
    Board(c.board);
    EXPECT_EQ(game_->LandingCell(c.end), c.cell) << c.name;
  }
}

// ---- The flight ------------------------------------------------------------------------

TEST_F(Shot, TheBallFliesAtAConstantSpeedOf0035SecondsAUnit) {
  // A ball 10 units straight above the launcher.
  container_->transform().SetPosition({0, 4.66f, 0});
  Board("R R R R R R R R R R R");
  Ball* ball = Load(BallColor::BLUE);
  game_->Shoot({0, 1});
  Frame();
  Frame();
  // 0.2 s of a 0.35 s flight over 10 units.
  EXPECT_NEAR(ball->gameObject()->transform().position().y, -6.2f + 10 * 0.2f / 0.35f, 0.05f);
  Settle(1);
  EXPECT_EQ(ball->row(), 1);
}

TEST_F(Shot, AnOrdinaryShotBurstsTakesOneMoveAndBringsTheNextBall) {
  Board("B B B B V V B B B B B");
  Load(BallColor::VIOLET);
  Ball* next = game_->ballSecond.get();
  const int created = game_->createBallCount;
  auto shot = game_->Shoot(Towards({-0.55f, 6.14f}));
  EXPECT_EQ(Utils::gameStatus(), GameState::Shooting);
  EXPECT_FALSE(game_->ballCatapult);
  RunUntilDone(shot);
  EXPECT_EQ(States::score, 30);
  EXPECT_EQ(States::limitAmount, 19);
  EXPECT_EQ(BoardText(), "B B B B . . B B B B B\n");
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
  EXPECT_EQ(game_->ballCatapult.get(), next);
  EXPECT_EQ(game_->createBallCount, created + 1);  // the new waiting ball
  EXPECT_NE(game_->ballSecond.get(), next);
  EXPECT_TRUE(game_->isLinesDirty);
}

TEST_F(Shot, AWinningShotMakesNoNewBallAndChecksNoMoves) {
  Board("V V");
  States::limitAmount = 1;
  Load(BallColor::VIOLET);
  Ball* next = game_->ballSecond.get();
  RunUntilDone(game_->Shoot(Towards({-3.655f, 6.14f})));
  EXPECT_EQ(Utils::gameStatus(), GameState::Win);
  EXPECT_EQ(States::limitAmount, 0);
  EXPECT_FALSE(game_->ballCatapult);
  EXPECT_EQ(game_->ballSecond.get(), next);
  EXPECT_FALSE(game_->isOut);
}

TEST_F(Shot, TheLastMoveRunsOutAndThePhaseStaysPlaying) {
  Board("R R R R R R R R R R R");
  States::limitAmount = 1;
  Load(BallColor::BLUE);
  RunUntilDone(game_->Shoot({0, 1}));
  EXPECT_EQ(States::limitAmount, 0);
  EXPECT_TRUE(game_->isOut);
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
}

// Without walls and balls the ray ends nowhere: the ball comes back, no move
// is spent, and the next release can fire it.
TEST_F(Shot, AShotThatCannotLandReturnsToTheLauncherWithoutCostingAMove) {
  for (const char* wall : {"LeftBorder", "RightBorder", "TopBorder"})
    engine::World::Destroy(engine::GameObject::FindInScenes(wall));
  Frame();
  Ball* ball = Load(BallColor::RED);
  engine::LogCapture log;
  RunUntilDone(game_->Shoot({0, 1}));
  Settle(0.5);
  EXPECT_TRUE(log.Contains("未击中球体"));
  EXPECT_EQ(game_->ballCatapult.get(), ball);
  EXPECT_EQ(ball->gameObject()->parent(), launcher_);
  EXPECT_EQ(States::limitAmount, 20);
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
}

// ---- The rocket ---------------------------------------------------------------------------

TEST_F(Shot, TheRocketStrikesOneBallPerRowUpwardsAndSpendsNoMove) {
  Board(R"(
    R R R R R Gl R R R R R
     . . . . . R . . . . .
    . . . . . R . . . . .
  )");
  Select("rocket");
  Load(BallColor::BLUE);
  engine::Ref<Ball> rocket(game_->ballCatapult.get());
  RunUntilDone(game_->Shoot({0, 1}));
  Frame();
  // Three struck: 20 + 5 × 3 × 2. The locked ball loses its lock and stays.
  EXPECT_EQ(States::score, 50);
  EXPECT_EQ(States::limitAmount, 20);
  EXPECT_EQ(BoardText(), "R R R R R G R R R R R\n");
  EXPECT_EQ(States::curBoost, nullptr);
  EXPECT_FALSE(rocket);  // never placed, gone
}

TEST_F(Shot, ARocketThatStrikesNothingScoresTwenty) {
  Board("R R R R R . R R R R R");
  Select("rocket");
  Load(BallColor::BLUE);
  RunUntilDone(game_->Shoot({0, 1}));
  EXPECT_EQ(States::score, 20);
}


// A red radar in the middle of row 0 with a capture area reaching 1.5 units
// around it; the launcher holds a red ball aimed straight at it.
class RadarShot : public ShotTest {
 protected:
  RadarShot() {
    Board("B B B B B Rr B B B B B");
    auto* area = engine::GameObject::Create("zone", At(0, 5)->gameObject());
    area->SetLayer(engine::Layers::NameToLayer("Ball"));
    capture_ = area->AddComponent<engine::PolygonCollider2D>();
    capture_->SetPoints({{-1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}});
    capture_->SetEnabled(false);
    Load(BallColor::RED);
  }
  static constexpr float kRowZeroY = 7 - 0.43f;
  engine::PolygonCollider2D* capture_ = nullptr;
};

TEST_F(RadarShot, TheCaptureAreaOfARadarOfTheShotsColourEndsTheRay) {
  RunUntilDone(game_->Shoot({0, 1}));
  EXPECT_NEAR(game_->hitWorldPosition.y, kRowZeroY - 1.5f, 1e-3f);
  EXPECT_FALSE(capture_->enabled());  // on only while the ray was cast
}

TEST_F(RadarShot, WithABoosterSelectedTheRayPassesTheCaptureArea) {
  Select("bomb");
  RunUntilDone(game_->Shoot({0, 1}));
  EXPECT_NEAR(game_->hitWorldPosition.y, kRowZeroY - 0.43f, 1e-3f);
}

}  // namespace
}  // namespace hexpop
