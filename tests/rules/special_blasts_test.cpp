// The boosters that land: bomb, lightning and rainbow.
#include "rules_fixture.h"

namespace hexpop {
namespace {

using Boosters = testing::RulesTest;

TEST_F(Boosters, ABombHitsEverythingWithinTwoCellsAndCostsNoMove) {
  Board("R G B Y V T R G\n G Sl B Y V T R\nR G B Y V T R G\n G B Y V T R G\n. . . . . . . . . G");
  Select("bomb");
  Shoot(2, 3, BallColor::RED);
  // The radius-2 area of (2,3) is columns 2-4 of rows 0 and 4, 1-4 of rows
  // 1 and 3, 1-5 of row 2. The stone only lost its lock; the green of row 4
  // hung from the blast area and fell.
  EXPECT_EQ(BoardText(), "R G . . . T R G\n G S . . . T R\nR . . . . . R G\n G . . . . R G\n");
  EXPECT_EQ(States::limitAmount, 20);
  EXPECT_EQ(States::curBoost, nullptr) << "the booster is used up";
}

TEST_F(Boosters, AStoneLeftByABombFallsOnceNothingHoldsIt) {
  Board("R R R\n . S");
  Select("bomb");
  Shoot(2, 1, BallColor::RED);
  EXPECT_EQ(BoardText(), "");
  EXPECT_EQ(Utils::gameStatus(), GameState::Win);
}

TEST_F(Boosters, LightningClearsTheRowTheAimEndedOnAndTheFiredBallVanishes) {
  Board("R G B Y\n G B Y V\nR G B Y");
  game_->SetBallOnLine(At(1, 2));
  Select("lightning");
  Land(3, 1, BallColor::GREEN);
  EXPECT_EQ(BoardText(), "R G B Y\n .\nR G B Y\n") << "the green shot bursts nothing where it landed";
  EXPECT_EQ(States::limitAmount, 21);
}

TEST_F(Boosters, LightningWithoutABallOnTheLineClearsTheLandingRow) {
  Board("R G B Y\n G B");
  Select("lightning");
  Land(1, 3, BallColor::RED);
  EXPECT_EQ(BoardText(), "R G B Y\n");
}

TEST_F(Boosters, ARainbowBurstsTheGroupOfEveryNeighbourAndSparesStones) {
  // Neighbours of (1,1): the stone (0,1), red (0,2) with its chain, blue
  // (1,2) alone, yellow (2,1) with (2,0); the cobwebbed green stays, and so
  // does the yellow (0,0), which touches no yellow of the branch.
  Board("Y S R R R\n Gc . B . G\nY Y . . G");
  Select("rainbow");
  Land(1, 1, BallColor::BLUE);
  EXPECT_EQ(BoardText(), "Y S\n Gc . . . G\n. . . . G\n");
}

}  // namespace
}  // namespace hexpop
