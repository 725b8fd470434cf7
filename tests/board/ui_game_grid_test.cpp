/*
 * Checks the hexagonal grid in two parts. The HexGrid tests call static functions of UIGame that
 * turn cells into positions and back and list or measure neighbourhoods, with no board needed. The
 * HexBoard tests place balls through SetBall and read them back with GetBall, balls() and the
 * neighbour searches. A placed ball and its map entry have to agree: the ball holds its row and
 * column, the map holds the ball under row × maxCols + column, and leaving a cell resets the
 * ball's row and column to −1. Entries emptied during a walk over balls() stay until the last walk
 * ends.
 */
#include <vector>

#include "board_fixture.h"
#include "engine/core/log.h"

namespace hexpop {
namespace {

using testing::BoardTest;

std::vector<Coord> Cells(std::initializer_list<Coord> cells) { return cells; }

// For (2, 5), x is −4.515 + 5 × 0.86 = −0.215 and y is −0.43 − 2 × 0.744782 = −1.919564. The row
// step is 0.86 × √3 / 2, which puts touching balls of adjacent rows 0.86 apart, just as within a
// row.
TEST(HexGrid, CellCentresStartHalfACellWidthBelowTheContainerAndShiftOddRows) {
  struct Row { int row, col; float x, y; };
  const Row rows[] = {
      {0, 0, -4.515f, -0.43f},
      {1, 0, -4.085f, -1.174782f},
      {0, 10, 4.085f, -0.43f},
      {2, 5, -0.215f, -1.919564f},
  };
  for (const Row& r : rows) {
    engine::Vec2 p = UIGame::CoordToLocalPosition(r.row, r.col);
    EXPECT_NEAR(p.x, r.x, 1e-5f) << r.row << "," << r.col;
    EXPECT_NEAR(p.y, r.y, 1e-5f) << r.row << "," << r.col;
  }
}

TEST(HexGrid, APointMapsToTheRowAtOrAboveItAndTheNearestColumnOfThatRow) {
  // This centre has x −0.645, which in row 2 is column (−0.645 + 4.515) / 0.86 = 4.5, halfway
  // between two cells; the case just above the centre expects the higher one.
  const engine::Vec2 centre34 = UIGame::CoordToLocalPosition(3, 4);
  struct Row { const char* what; engine::Vec2 point; Coord expected; };
  const Row rows[] = {
      {"left of the field", {-7, -0.43f}, {0, 0}},
      {"right of the field", {7, -0.43f}, {0, 10}},
      {"above the board", {0, 3}, {0, 5}},
      {"just below a centre", centre34 + engine::Vec2{0, -0.1f}, {3, 4}},
      // The row above is even, so the same x is nearest its column 5.
      {"just above a centre", centre34 + engine::Vec2{0, 0.1f}, {2, 5}},
      {"far below the last row", {0, -200}, {267, 5}},
  };
  // Columns are held to 0 … 10 and rows above the board become row 0, but there is no lower limit:
  // at y −200 the row is (200 − 0.43) / 0.744782 = 267.96, cut to 267. Callers must check the row
  // themselves.
  for (const Row& r : rows) EXPECT_EQ(UIGame::PositionToCoord(r.point), r.expected) << r.what;
}

// The parity of the row decides which columns touch it above and below: column − 1 and column for
// an even row, column and column + 1 for an odd one. The order is part of the contract, since the
// neighbour searches return balls in it.
TEST(HexGrid, NeighbourhoodsListRowsTopDownAndColumnsLeftToRightInsideTheGrid) {
  struct Row { int row, col, radius; std::vector<Coord> expected; };
  const Row rows[] = {
      {4, 4, 1, Cells({{3, 3}, {3, 4}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}})},
      {5, 4, 1, Cells({{4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}, {6, 4}, {6, 5}})},
      // Row 0 has nothing above it.
      {0, 5, 1, Cells({{0, 4}, {0, 5}, {0, 6}, {1, 4}, {1, 5}})},
      {0, 0, 1, Cells({{0, 0}, {0, 1}, {1, 0}})},
      // An even row's first cell has no column −1; an odd row's reaches column 1 above and below.
      {2, 0, 1, Cells({{1, 0}, {2, 0}, {2, 1}, {3, 0}})},
      {3, 0, 1, Cells({{2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}})},
      {3, 10, 1, Cells({{2, 10}, {3, 9}, {3, 10}, {4, 10}})},
      {6, 6, 0, Cells({{6, 6}})},
  };
  for (const Row& r : rows)
    EXPECT_EQ(UIGame::GetAround(r.row, r.col, r.radius), r.expected) << r.row << "," << r.col << " r" << r.radius;
  // Away from the edges a neighbourhood of radius r has 1 + 3r(r + 1) cells: 19 for 2 and 37 for
  // 3.
  EXPECT_EQ(UIGame::GetAround(6, 5, 2).size(), 19u);
  EXPECT_EQ(UIGame::GetAround(7, 5, 3).size(), 37u);
}

// Two diagonal steps down can shift the column by one, so (0, 0) to (4, 2) takes 4 steps, no more
// than the rows alone. (0, 0) to (1, 1) takes 2, because an even row's cell touches only columns
// −1 and 0 below it.
TEST(HexGrid, DistanceCountsSingleSteps) {
  struct Row { int r1, c1, r2, c2; float expected; };
  const Row rows[] = {
      {0, 0, 1, 0, 1}, {0, 0, 1, 1, 2}, {1, 0, 0, 1, 1}, {2, 3, 2, 5, 2}, {4, 4, 4, 4, 0}, {0, 0, 4, 2, 4},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(UIGame::GetDistance(r.r1, r.c1, r.r2, r.c2), r.expected)
        << r.r1 << "," << r.c1 << " to " << r.r2 << "," << r.c2;
}

using HexBoard = BoardTest;

TEST_F(HexBoard, CellsOutsideTheGridAreNeitherReadNorWritten) {
  Ball* ball = NewBall();
  EXPECT_FALSE(game_->SetBall(0, 11, ball));
  EXPECT_FALSE(game_->SetBall(-1, 0, ball));
  EXPECT_FALSE(game_->SetBall(0, -1, ball));
  // A refused ball is left as it was: still unplaced, which row −1 stands for, and without a
  // parent.
  EXPECT_EQ(ball->row(), -1);
  EXPECT_EQ(ball->gameObject()->parent(), nullptr);
  EXPECT_TRUE(game_->balls().empty());
  EXPECT_EQ(game_->GetBall(-1, 0), nullptr);
  EXPECT_EQ(game_->GetBall(0, 11), nullptr);
}

TEST_F(HexBoard, APlacedBallJoinsTheContainerAtItsCellWithItsColliderOn) {
  Ball* ball = Place(3, 4);
  EXPECT_EQ(game_->GetBall(3, 4), ball);
  EXPECT_EQ(ball->row(), 3);
  EXPECT_EQ(ball->col(), 4);
  EXPECT_EQ(ball->gameObject()->parent(), container_);
  // The position is local, so moving the container carries the whole board along.
  EXPECT_EQ(ball->gameObject()->transform().localPosition(), engine::Vec3(UIGame::CoordToLocalPosition(3, 4)));
  EXPECT_TRUE(ball->boxCollider->enabled());
  EXPECT_FALSE(ball->enabled());
}

TEST_F(HexBoard, ABallPlacedOverAnotherOnlyUnfixesIt) {
  // The raised container makes local and world positions differ. The first ball sits at local y
  // −1.92 and world y 0.08, so a ball that kept its local position when detached would visibly
  // jump.
  container_->transform().SetPosition({0, 2, 0});
  Ball* first = Place(2, 3);
  const engine::Vec3 where = first->gameObject()->transform().position();
  Ball* second = Place(2, 3);
  EXPECT_EQ(game_->GetBall(2, 3), second);
  ASSERT_TRUE(engine::Ref<Ball>(first));
  EXPECT_EQ(first->row(), -1);
  EXPECT_EQ(first->col(), -1);
  EXPECT_FALSE(first->boxCollider->enabled());
  EXPECT_EQ(first->gameObject()->parent(), nullptr);
  EXPECT_EQ(first->gameObject()->transform().position(), where);
}

TEST_F(HexBoard, EmptyingACellUnfixesItsBallAndForgetsTheKey) {
  Ball* ball = Place(1, 1);
  EXPECT_TRUE(game_->SetBall(1, 1, nullptr));
  EXPECT_EQ(game_->GetBall(1, 1), nullptr);
  // The entry itself is gone, not kept with a null ball, because no walk is in progress.
  EXPECT_TRUE(game_->balls().empty());
  EXPECT_EQ(ball->row(), -1);
}

TEST_F(HexBoard, ADestroyedBallLeftInItsCellIsReportedWhenTheCellIsNextWritten) {
  Ball* stale = Place(4, 2);
  // Destroying the object without SetBall(…, nullptr) leaves a dead reference under the key. The
  // next write warns once and still puts the new ball in.
  engine::World::DestroyImmediate(stale->gameObject());
  engine::LogCapture log;
  Ball* ball = NewBall();
  EXPECT_TRUE(game_->SetBall(4, 2, ball));
  EXPECT_TRUE(log.Contains("原坐标（4,2）未及时清理！"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(game_->GetBall(4, 2), ball);
}

TEST_F(HexBoard, CollidersAtTheRowEndsNextToTheHalfCellGapAreWidenedOverIt) {
  // The even row's last cell ends at 4.515 while odd rows reach 4.945. A width of 1.29 shifted by
  // 0.215 spans 3.655 to 4.945, closing the gap and leaving the inner edge in place.
  const float w = Ball::cellWidth;
  struct Row { int row, col; engine::Vec2 offset, size; };
  const Row rows[] = {
      {0, 10, {0.25f * w, 0}, {1.5f * w, w}},
      {1, 0, {-0.25f * w, 0}, {1.5f * w, w}},
      {0, 0, {0, 0}, {w, w}},
      {1, 10, {0, 0}, {w, w}},
      {2, 5, {0, 0}, {w, w}},
  };
  for (const Row& r : rows) {
    Ball* ball = Place(r.row, r.col);
    EXPECT_EQ(ball->boxCollider->offset(), r.offset) << r.row << "," << r.col;
    EXPECT_EQ(ball->boxCollider->size(), r.size) << r.row << "," << r.col;
  }
}

TEST_F(HexBoard, NeighbourBallsFollowTheNeighbourhoodOrderAndTheirUnionHasNoRepeats) {
  Ball* a = Place(0, 4);
  Ball* b = Place(0, 5);
  Ball* c = Place(1, 4);
  Ball* far = Place(3, 9);
  EXPECT_EQ(game_->GetNearest(0, 5, 1), (std::vector<Ball*>{a, b, c}));
  EXPECT_EQ(c->GetNearest(1), (std::vector<Ball*>{a, b, c}));
  // The neighbourhood of b gives a, b and c, far adds itself, and a brings nothing new; a ball
  // keeps the place where it was first met.
  EXPECT_EQ(UIGame::GetAllNearest({b, far, a}, 1), (std::vector<Ball*>{a, b, c, far}));
}

TEST_F(HexBoard, TheFirstEmptyCellIsFoundRowByRow) {
  for (int col = 0; col < UIGame::maxCols; ++col)
    if (col != 7) Place(0, col);
  Place(1, 5);
  EXPECT_EQ(game_->FindEmptyBallCoord(), (Coord{0, 7}));
  Place(0, 7);
  EXPECT_EQ(game_->FindEmptyBallCoord(), (Coord{1, 0}));
}

TEST_F(HexBoard, AFullBoardHasNoEmptyCell) {
  for (int row = 0; row < UIGame::maxRows; ++row)
    for (int col = 0; col < UIGame::maxCols; ++col) Place(row, col);
  EXPECT_EQ(game_->FindEmptyBallCoord(), std::nullopt);
}

// Walking the board while balls leave it: the cells read empty at once, the
// walk goes on over valid entries, and the emptied entries go when the last
// walk ends. (In an optimised build an erase under a live iterator crashes.)
TEST_F(HexBoard, BallsLeavingTheBoardDuringAWalkDoNotDisturbIt) {
  for (int col = 0; col < UIGame::maxCols; ++col) Place(0, col);
  Place(1, 3);
  int visited = 0;
  {
    // The named copy keeps the walk alive until the closing brace, so the entries can still be
    // counted after the loop.
    const auto walk = game_->balls();
    for (const auto& [key, ball] : walk) {
      if (!ball) continue;
      ++visited;
      const int next = key + 1;  // the cell after this one leaves too, before the walk reaches it
      game_->SetBall(key / UIGame::maxCols, key % UIGame::maxCols, nullptr);
      // Key 10 ends row 0, so its successor 11 would be (1, 0); the check keeps the removal within
      // the row.
      if (next % UIGame::maxCols != 0) game_->SetBall(next / UIGame::maxCols, next % UIGame::maxCols, nullptr);
      for (const auto& [innerKey, inner] : game_->balls()) (void)inner;  // a nested walk ends first
      EXPECT_EQ(game_->GetBall(key / UIGame::maxCols, key % UIGame::maxCols), nullptr);
    }
    EXPECT_EQ(walk.size(), 12u) << "entries stay while a walk is alive";
  }
  EXPECT_EQ(visited, 7);  // columns 0, 2, 4, 6, 8, 10 of row 0, and (1, 3)
  EXPECT_TRUE(game_->balls().empty());
}

TEST_F(HexBoard, ACellEmptiedAndFilledAgainDuringAWalkIsNotReportedAsUncleared) {
  Ball* moving = Place(0, 0);
  engine::LogCapture log;
  for (const auto& [key, ball] : game_->balls()) {
    if (ball.get() != moving) continue;
    game_->SetBall(0, 0, nullptr);
    // The entry emptied a moment ago is still there because of the walk. SetBall has to tell it
    // from one whose ball was destroyed, which would be warned about.
    game_->SetBall(0, 0, moving);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(game_->GetBall(0, 0), moving);
}

}  // namespace
}  // namespace hexpop
