// HitBalls (what a destroyed list sets off, and its score) and the drop step.
#include "rules_fixture.h"

namespace hexpop {
namespace {

using Matching = testing::RulesTest;

// The balls of one row from left to right. Empty cells are skipped, so the list has no null
// entries and can be passed straight to HitBalls.
std::vector<Ball*> Row(const UIGame& game, int row) {
  std::vector<Ball*> balls;
  for (int col = 0; col < UIGame::maxCols; ++col)
    if (Ball* ball = game.GetBall(row, col)) balls.push_back(ball);
  return balls;
}

TEST_F(Matching, AListScoresMoreThanLinearlyWithItsSize) {
  struct Case { const char* row; int score; };
  const Case cases[] = {
      {"R R R", 30}, {"R R R R", 50}, {"R R R R R", 80}, {"R R R R R R", 120},
      {"R R R R R R R", 170}, {"R R R R R R R R", 230}, {"R R R R R R R R R R", 380},
      // A ball that only peels counts as much as one that goes.
      {"R Rl2 S", 30},
  };
  for (const Case& c : cases) {
    // HitBalls adds to the score, so each case starts from zero.
    States::score = 0;
    Board(c.row);
    game_->HitBalls(Row(*game_, 0));
    EXPECT_EQ(States::Score(), c.score) << c.row;
    // Reads the row afresh, because the hit may have removed balls from the earlier list. What
    // only peeled is cleared here before the next case.
    for (Ball* ball : Row(*game_, 0)) ball->destroy();
  }
  // Starts from 5 so that a reset would show too. The group formula would give 30 for n = 0, so an
  // empty list needs its own way out.
  States::score = 5;
  game_->HitBalls({});
  EXPECT_EQ(States::Score(), 5) << "an empty list does nothing";
}

TEST_F(Matching, ABombBallTouchingTheListExplodesOverItsNeighboursOutsideIt) {
  // The bomb ball at (0,2) touches the group; its blast reaches (0,3), (1,1)
  // and (1,2); the stone only loses its lock, the closed mouth is spared.
  Board("R R O G\n . Sl Yo2");
  Land(1, 0, BallColor::RED);
  EXPECT_EQ(BoardText(), ".\n . S Yo2\n");
  // One list of six, 20 + 5 × 5 × 4 = 120. Two separate lists of three would make only 60.
  EXPECT_EQ(States::Score(), 120) << "3 in the group + the blast: the bomb ball, the green and the stone";
}

TEST_F(Matching, APaintBallTouchingTheListRecoloursTheOrdinaryBallsInItsReach) {
  // With a single colour in the pool the paint can only be blue, which makes the expected board
  // certain.
  game_->levelData()._colorsDict = {int(BallColor::BLUE)};
  Board("R R I+1 G\n . . . Rr");
  Land(1, 0, BallColor::RED);
  // The radar keeps its colour only because it is out of the paint ball's reach.
  EXPECT_EQ(BoardText(), ". . . B\n . . . Rr\n");
  // Four balls counted together: 20 + 5 × 3 × 2 = 50. The recoloured green adds nothing.
  EXPECT_EQ(States::Score(), 50) << "the group of 3 and the paint ball";
}

TEST_F(Matching, APaintBallDestroyedByABombBlastStillPaintsAroundItsCell) {
  game_->levelData()._colorsDict = {int(BallColor::BLUE)};
  // Both touch the group; the bomb ball's blast takes the paint ball first.
  Board("R R O\n . I+1\n. G");
  Land(1, 0, BallColor::RED);
  // Land leaves out the drop step, so the blue ball stays although nothing holds it any longer.
  EXPECT_EQ(BoardText(), ".\n .\n. B\n");
  // The paint ball counts twice, once as a victim of the blast and once for its own effect: 3 + 2
  // + 1 = 6 balls, hence 120.
  EXPECT_EQ(States::Score(), 120) << "3 + the blast (bomb and paint ball) + the paint ball";
}

TEST_F(Matching, BallsNoLongerHangingFromTheTopFallAndScore100Each) {
  Board("Y R R . G\n . . . G\n. . . G G");
  // Follows the ball itself: it leaves the board text as soon as it falls, but the object lives on
  // until it reaches the bottom.
  engine::Ref<Ball> lowest = At(2, 4);
  // The burst leaves the greens hanging from (0,4); once it goes they fall.
  Shoot(1, 1, BallColor::RED);
  EXPECT_EQ(BoardText(), "Y . . . G\n . . . G\n. . . G G\n");
  EXPECT_EQ(States::Score(), 30);
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
  At(0, 4)->destroy();
  RunUntilDone(game_->DestroyAloneBall());
  EXPECT_EQ(BoardText(), "Y\n");
  // The 30 of the burst, then 100 for each of the three greens left without support. The yellow
  // hangs from the top row and stays.
  EXPECT_EQ(States::Score(), 30 + 300);
  Settle(3);
  EXPECT_FALSE(lowest) << "a falling ball is destroyed at the bottom of the view";
}

TEST_F(Matching, ADandelionHoldsWhatIsConnectedToItLikeTheTopRow) {
  Board("Y\n.\n. . D G\n . . B");
  RunUntilDone(game_->DestroyAloneBall());
  EXPECT_EQ(BoardText(), "Y\n .\n. . D G\n . . B\n");
  EXPECT_EQ(States::Score(), 0);
}

TEST_F(Matching, ALevelIsWonWhenNoOrdinaryBallHangsFromTheTopAnyMore) {
  struct Case { const char* what; const char* board; GameState after; };
  // In the first case the green at (1,3) touches nothing and drops, leaving the stone and the
  // other special balls. The third shows that an ordinary ball held by a dandelion still keeps the
  // level going.
  const Case cases[] = {
      {"only special balls hang", "S A H\n . . . G", GameState::Win},
      {"an ordinary ball hangs", "S R", GameState::Playing},
      {"ordinary balls hang from a dandelion only", ". . .\n . R D", GameState::Playing},
      {"only a dandelion is left", ". . D", GameState::Win},
  };
  for (const Case& c : cases) {
    // A win in the previous case would otherwise carry over into this one.
    hexpop::testing::EnterPhase(GameState::Shooting);
    Board(c.board);
    RunUntilDone(game_->DestroyAloneBall());
    EXPECT_EQ(Utils::gameStatus(), c.after) << c.what;
    for (const auto& [key, ball] : game_->balls())
      if (ball) ball->destroy();
    // Runs the end-of-frame destroys, so the next board starts on empty cells.
    Frame();
  }
}

TEST_F(Matching, LargeDropsChargeTheBomb) {
  struct Case { int dropped; float charge; };
  // The charge goes by steps, not per ball: 9 gives no more than 8, and at 10 the 0.5 replaces the
  // 0.3 and is not added to it.
  const Case cases[] = {{7, 0}, {8, 0.3f}, {9, 0.3f}, {10, 0.5f}};
  for (const Case& c : cases) {
    SetFill("bomb", 0);
    // An ordinary ball in the top row keeps the level from being won by the drop. The greens start
    // at row 3, out of its touch.
    Board("Y");
    for (int i = 0; i < c.dropped; ++i) game_->CreateBall(3 + i / 11, i % 11, EncodeCell(BallColor::GREEN));
    RunUntilDone(game_->DestroyAloneBall());
    Settle(2);
    EXPECT_NEAR(Fill("bomb"), c.charge, 1e-5f) << c.dropped << " dropped";
    At(0, 0)->destroy();
    Frame();
  }
}

TEST_F(Matching, AnUnsupportedFlyBallFliesToTheFirstEmptyCellAndLandsThere) {
  // The FLY overlay shows its "fly" child only while the ball flies.
  engine::ObjectData wings;
  wings.name = "fly";
  // Inactive in the template, so only the flight can switch it on.
  wings.active = false;
  engine::ObjectData overlay;
  overlay.name = "state_fly";
  overlay.children.push_back(wings);
  auto* catalogue = engine::GameObject::FindInScenes("LevelEditor")->GetComponent<LevelEditorBase>();
  catalogue->stateItems.resize(Ball::kStateCount);
  catalogue->stateItems[int(BallState::FLY)] = std::make_shared<engine::Template>(std::move(overlay));
  Board("R . R\n . . . Gf");
  ASSERT_NE(At(1, 3)->statesLayer()[int(BallState::FLY)], nullptr);
  engine::Ref<engine::GameObject> flying = At(1, 3)->statesLayer()[int(BallState::FLY)]->Find("fly");
  EXPECT_FALSE(flying->activeSelf());
  auto drop = game_->DestroyAloneBall();
  // No frame has run since the call, so the cell is claimed in the synchronous start of the drop
  // step. Other balls therefore cannot pick it during the flight.
  EXPECT_EQ(BoardText(), "R Gf R\n") << "it holds the cell from the start of its flight";
  EXPECT_TRUE(flying->activeSelf());
  RunUntilDone(drop);
  Settle(1);
  EXPECT_EQ(BoardText(), "R G R\n");
  EXPECT_FALSE(flying) << "the overlay goes with the state on arrival";
  EXPECT_EQ(States::Score(), 0) << "a flying ball does not score";
  EXPECT_EQ(At(0, 1)->gameObject()->transform().localPosition().xy(), UIGame::CoordToLocalPosition(0, 1));
}

TEST_F(Matching, AFlyBallStaysWhereItIsWhenTheBoardIsFull) {
  for (int key = 0; key < UIGame::maxRows * UIGame::maxCols; ++key)
    game_->CreateBall(key / UIGame::maxCols, key % UIGame::maxCols, EncodeCell(BallColor::GREEN, 0, 0, BallStateMask::FLY));
  Ball* flyer = At(98, 10);
  // Every cell is taken, so the search finds no target: the result is 0 and the ball keeps its own
  // cell.
  EXPECT_EQ(flyer->FlyToEmpty(), 0);
  EXPECT_EQ(At(98, 10), flyer);
}

}  // namespace
}  // namespace hexpop
