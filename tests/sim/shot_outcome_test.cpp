// The bot's prediction of a shot on small boards written as text: one line
// per row, odd rows half a cell to the right; R/Y/G/B ordinary colours,
// S stone, D dandelion, H black hole, '.' empty; a suffix l (lock) or c (cobweb) on a ball.
#include "sim/shot_outcome.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace hexpop::sim {
namespace {

// Rows come from the lines and columns from the blank-separated tokens. Reading a token skips
// leading blanks, so the indent of odd rows is for the eye and does not shift the columns.
BoardSnapshot Board(const std::string& text) {
  BoardSnapshot board;
  std::istringstream lines(text);
  std::string line;
  for (int row = 0; std::getline(lines, line); ++row) {
    std::istringstream tokens(line);
    std::string token;
    for (int col = 0; tokens >> token; ++col) {
      SnapshotCell cell;
      switch (token[0]) {
        case 'R': cell.kind = BallColor::RED; break;
        case 'Y': cell.kind = BallColor::YELLOW; break;
        case 'G': cell.kind = BallColor::GREEN; break;
        case 'B': cell.kind = BallColor::BLUE; break;
        case 'S': cell.kind = BallColor::STONE; break;
        case 'D': cell.kind = BallColor::DANDELION; break;
        case 'H': cell.kind = BallColor::BLACK_HOLE; break;
        // This continues the column loop, not the switch: col still advances, so '.' takes up a
        // column but sets no cell.
        default: continue;
      }
      // The suffix is the second character of the token, so "Rl" is a red ball with one lock.
      if (token.size() > 1 && token[1] == 'l') cell.states = BallStateMask::LOCK1;
      if (token.size() > 1 && token[1] == 'c') cell.states = BallStateMask::COBWEB;
      board.Set(row, col, cell);
    }
  }
  return board;
}

// The six values in expected are group, burst, dropped, supportCut, pairs and clears, in that
// order. swallowed is left out there and keeps its default. In the locked case, {3, 2, 0, 1, 0,
// false} means three in the group, two of them burst, and one of those in the top row.
struct Case {
  const char* what;
  const char* board;
  Coord landing;
  BallColor color;
  ShotOutcome expected;
};

// Sets the flag and leaves the counts at their defaults. In the case that uses it, the shot at {1,
// 1} touches the red at {0, 1}, which has another red beside it, so three would otherwise burst:
// the black hole at {0, 2} takes precedence.
ShotOutcome Swallowed() {
  ShotOutcome o;
  o.swallowed = true;
  return o;
}

// Row 1 (odd) cell c touches row 0 cells c and c + 1.
const Case kCases[] = {
    {"two of the colour and the shot burst; nothing hangs below",
     "R R Y Y Y Y Y Y Y Y Y\n", {1, 0}, BallColor::RED, {3, 3, 0, 2, 0, false}},
    {"a pair is made when nothing bursts",
     "R Y Y Y Y Y Y Y Y Y Y\n", {1, 0}, BallColor::RED, {2, 0, 0, 0, 1, false}},
    {"a burst under the top row drops what hung from it",
     "Y Y Y Y Y Y Y Y Y Y Y\n"
     " R R . . . . . . . . .\n"
     "B B . . . . . . . . .\n", {1, 2}, BallColor::RED, {3, 3, 2, 0, 0, false}},
    {"a dandelion holds what hangs from it",
     "R R . . . . . . . . .\n"
     " . . D . . . . . . . .\n"
     ". . . B . . . . . . .\n", {1, 0}, BallColor::RED, {3, 3, 0, 2, 0, false}},
    {"a locked ball of the group peels instead of going",
     "R Rl Y Y Y Y Y Y Y Y Y\n", {1, 0}, BallColor::RED, {3, 2, 0, 1, 0, false}},
    {"a cobwebbed ball is no first step from the shot",
     "Rc Rc Y Y Y Y Y Y Y Y Y\n", {1, 0}, BallColor::RED, {1, 0, 0, 0, 0, false}},
    {"but joins through another ball of the group",
     "Rc R Y Y Y Y Y Y Y Y Y\n", {1, 0}, BallColor::RED, {3, 3, 0, 2, 0, false}},
    {"a black hole beside the landing cell swallows the shot",
     "R R H\n", {1, 1}, BallColor::RED, Swallowed()},
    {"the last ordinary balls going clears the board, stones stay",
     "R R S\n", {1, 0}, BallColor::RED, {3, 3, 0, 2, 0, true}},
};

TEST(PredictShot, FollowsTheColourAndDropRules) {
  for (const Case& c : kCases) {
    const ShotOutcome o = PredictShot(Board(c.board), c.landing, c.color);
    // Adds the case's description to failures reported below it in this pass of the loop. The
    // checks are EXPECT, so one wrong field does not hide the others.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(o.group, c.expected.group);
    EXPECT_EQ(o.burst, c.expected.burst);
    EXPECT_EQ(o.dropped, c.expected.dropped);
    EXPECT_EQ(o.supportCut, c.expected.supportCut);
    EXPECT_EQ(o.pairs, c.expected.pairs);
    EXPECT_EQ(o.clears, c.expected.clears);
    EXPECT_EQ(o.swallowed, c.expected.swallowed);
  }
}

}  // namespace
}  // namespace hexpop::sim
