// What a landed ball does: its colour group bursts, or the neighbours react.
// Each row is a board, the cell and colour of the landed ball, and the board
// once the ball is resolved (before the drop step).
#include "rules_fixture.h"

namespace hexpop {
namespace {

using Landing = testing::RulesTest;

// In the board texts each line is a row, and odd rows are indented because they sit half a cell to
// the right: cell (1, 0) touches (0, 0) and (0, 1). The result text drops empty cells at the end
// of a row and empty rows at the end of the board.
struct Case {
  const char* what;
  const char* before;
  int row, col;
  BallColor color;
  const char* after;
};


class LandingTable : public Landing {
 protected:
  void Run(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      Board(c.before);
      Land(c.row, c.col, c.color);
      Settle(1);
      EXPECT_EQ(BoardText(), c.after) << c.what;
      // Whatever a case left is destroyed, and the Frame() after the loop removes it from the
      // scene, since a destroyed ball lives on until the end of its frame.
      for (const auto& [key, ball] : game_->balls())
        if (ball) ball->destroy();
      Frame();
    }
  }
};

constexpr BallColor R = BallColor::RED;
constexpr BallColor B = BallColor::BLUE;

TEST_F(LandingTable, TheGroupOfTheLandedBallBurstsFromThreeBalls) {
  // The landed ball counts towards the three. In the first case it makes a group with (0, 0) and
  // (0, 1), which bursts; in the second it finds one partner, and a group of two stays.
  Run({
      {"two same-coloured neighbours", "R R G", 1, 0, R, ". . G\n"},
      {"one same-coloured neighbour", "R G G", 1, 0, R, "R G G\n R\n"},
      {"a chain beyond the neighbours", "R . . Y\n R R R", 2, 0, R, ". . . Y\n"},
      {"a two-coloured ball joins on its half", "G/R R Y", 1, 0, R, ". . Y\n"},
      {"a two-coloured ball joins on its base", "R/G R Y", 1, 0, R, ". . Y\n"},
      {"the fired colour is compared, not the half", "G/Y R", 1, 0, R, "G/Y R\n R\n"},
      {"a closed mouth never joins", "R Ro2", 1, 0, R, "R Ro2\n R\n"},
      // A radar of radius 0 swallows nothing.
      {"a radar never joins, even of the shot's colour", "R Rr", 1, 0, R, "R Rr\n R\n"},
      // The landing also strips the shield, but only after the group was found.
      {"a shield never joins", "R Rs", 1, 0, R, "R R\n R\n"},
      {"a cobweb joins through another group ball", "Rc R Y", 1, 0, R, ". . Y\n"},
      {"a cobweb is never the first step", "Rc\n . R", 1, 0, R, "Rc\n R R\n"},
  });
}

TEST_F(LandingTable, LockedWateredAndFrozenBallsJoinAndKeepThemselvesOneLevelLess) {
  // Each row has one plain ball, one covered ball and the shot, so the covered ball must count for
  // the group to reach three. The two plain balls go, while the covered one loses a level and
  // stays.
  Run({
      {"lock2 becomes lock1", "R Rl2", 1, 0, R, ". Rl\n"},
      {"lock1 goes", "R Rl", 1, 0, R, ". R\n"},
      {"water goes", "R Rw", 1, 0, R, ". R\n"},
      {"ice goes", "R Ri", 1, 0, R, ". R\n"},
  });
}

TEST_F(LandingTable, NeighboursReactToALanding) {
  // In the slime row the landed ball is webbed as well, and the bomb itself goes. In the open
  // black hole row the shot would complete a red trio, but it is swallowed first, so the board
  // stays as it was.
  Run({
      // Every ordinary ball around the slime bomb is webbed; nothing bursts.
      {"slime bomb", "R M R", 1, 0, R, "Rc . Rc\n Rc\n"},
      {"slime bomb with a closed mouth", "R Mo2 R", 1, 0, R, "R Mo2 R\n R\n"},
      {"dandelion", "D G", 1, 0, R, ". G\n R\n"},
      {"dandelion with a closed mouth", "Do2 G", 1, 0, R, "Do2 G\n R\n"},
      // Dyed after the group was found: the new red trio does not burst.
      {"dye ball, radar excepted", "E G Br\n . Y", 1, 0, R, "R R Br\n R R\n"},
      {"dye ball with a closed mouth", "Eo2 G", 1, 0, R, "Eo2 G\n R\n"},
      {"black hole swallows, even with a group", "R R H", 1, 1, R, "R R H\n"},
      {"closed black hole", "R R Ho2", 1, 1, R, ". . Ho2\n"},
      {"shields lose a level, whatever the colour", "Gs2 Bs", 1, 0, R, "Gs B\n R\n"},
      {"closed shields keep theirs", "Gs2o2 Bso2", 1, 0, R, "Gs2o2 Bso2\n R\n"},
  });
}

TEST_F(LandingTable, IceInABurstingGroupFreezesThePlainBallsAroundIt) {
  // The burst takes the two plain reds and strips the ice from the third. G and Yl both touch that
  // frozen ball, but only G has no state, so only G freezes.
  Run({{"a plain neighbour freezes, one with a state does not", "R Ri G\n . Yl", 1, 0, R, ". R Gi\n . Yl\n"}});
}

TEST_F(Landing, ARadarOfTheShotsColourInReachSwallowsItAndTakesAnotherColour) {
  // With red and blue as the level's colours, a red radar that must change can only turn blue,
  // which makes the expected board certain.
  game_->levelData()._colorsDict = {int(R), int(B)};
  Board("R R+1r");
  // Placed and stopped by hand instead of through Land, so the test keeps a Ref that shows when
  // the swallowed shot has left the scene.
  engine::Ref<Ball> shot = Place(1, 0, R);
  RunUntilDone(shot->StopBall());
  EXPECT_EQ(BoardText(), "R B+1r\n");
  Settle(1);
  EXPECT_FALSE(shot) << "swallowed";
  EXPECT_EQ(States::limitAmount, 20) << "a swallowed shot gives no move back";
}

TEST_F(Landing, AShotOfAnotherColourOrOutOfReachLandsBesideARadar) {
  Board("R R+1r\n . . . .\n. . . R");
  // The radar is next to this cell and in reach; the blue shot stays only because its colour
  // differs.
  Land(1, 0, B);
  Land(3, 2, R);  // two rows below the radar: beyond radius 1
  EXPECT_EQ(BoardText(), "R R+1r\n B\n. . . R\n . . R\n");
}

TEST_F(Landing, TheNearestRadarWithinItsOwnReachSwallows) {
  game_->levelData()._colorsDict = {int(R), int(B)};
  // (0,3) is 3 away and reaches 4 cells; (0,0) is 1 away and reaches 1.
  Board("R+1r . . R+4r");
  Land(1, 0, R);
  EXPECT_EQ(BoardText(), "R+1r . . B+4r\n");
}

TEST_F(Landing, AMissNextToADandelionKeepsTheComboAndTheRocketCharge) {
  game_->SetComboCount(2);
  SetFill("rocket", 0.3f);
  Board("D G");
  // Nothing bursts by colour here, yet setting off the dandelion keeps the shot from counting as a
  // miss.
  Land(1, 0, R);
  EXPECT_EQ(game_->ComboCount(), 2);
  EXPECT_FLOAT_EQ(Fill("rocket"), 0.3f);
}

TEST_F(Landing, AMissEndsTheComboAndLosesARocketChargeShortOfFull) {
  game_->SetComboCount(2);
  SetFill("rocket", 0.9f);
  Board("G");
  Land(1, 0, R);
  EXPECT_EQ(game_->ComboCount(), 0);
  EXPECT_FLOAT_EQ(Fill("rocket"), 0);
  // The same kind of miss is repeated with the charge at exactly 1, the one value it leaves alone.
  SetFill("rocket", 1);
  Land(1, 1, B);
  EXPECT_FLOAT_EQ(Fill("rocket"), 1) << "a full charge stays";
}

TEST_F(Landing, ABurstRaisesTheComboAndChargesTheRocketMoreForRocketBalls) {
  Board("R Rk Y Yk Yk");
  Land(1, 0, R);
  // Waits for the burst to finish and its charge to arrive before the next shot is judged.
  Settle(2);
  EXPECT_EQ(game_->ComboCount(), 1);
  // The first burst has one rocket ball among three and adds 0.3. The second has two among four
  // and adds 0.45, which gives 0.75.
  EXPECT_NEAR(Fill("rocket"), 0.3f, 1e-5f);
  Land(1, 3, BallColor::YELLOW);
  Settle(2);
  EXPECT_EQ(game_->ComboCount(), 2);
  EXPECT_NEAR(Fill("rocket"), 0.75f, 1e-5f);
}

TEST_F(Landing, AfterAMissWaterSpreadsToOnePlainVisibleNeighbour) {
  Board("Gw B . . Yw\n . Rl . . T");
  // Cell (3, 8) touches no ball, so this is a sure miss that leaves the water's surroundings
  // alone.
  Land(3, 8, R);
  const bool blue = At(0, 1)->HasState(BallState::WATER);
  const bool turquoise = At(1, 4)->HasState(BallState::WATER);
  // Blue beside Gw and turquoise beside Yw are both possible targets. Either may be chosen, so the
  // test asks only that exactly one of them is wet.
  EXPECT_NE(blue, turquoise) << BoardText();
}

TEST_F(Landing, WaterSpreadsNeitherToBallsWithStatesNorFromClosedMouthsNorAfterABurst) {
  Board("Gw Bl . . Bwo2 G\n Ro2");
  Land(3, 8, R);
  // The lone dot is the empty row 2, printed because row 3 below it holds the shot.
  EXPECT_EQ(BoardText(), "Gw Bl . . Bwo2 G\n Ro2\n.\n . . . . . . . . R\n");
}

TEST_F(Landing, NoWaterSpreadsAfterABurst) {
  Board("Gw B B\n R");
  Land(1, 2, B);
  // The red ball touches Gw and has no state, so it would be a target after a miss; here it must
  // stay dry.
  EXPECT_EQ(BoardText(), "Gw\n R\n");
}

}  // namespace
}  // namespace hexpop
