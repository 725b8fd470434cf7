/*
 * Checks the text form of a board in both directions: one packed cell to a short token and back,
 * and whole boards to lines of up to 11 tokens and back. A cell that the letters cannot express is
 * written as $ and its hexadecimal value, so it still reads back. Mistakes arrive as a
 * BoardTextError, and the board reader puts the place in front of the token's reason.
 */
#include "levelformat/board_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelformat/cell_value.h"

namespace hexpop {
namespace {

using enum BallStateMask;
using Cells = std::vector<int32_t>;

TEST(BoardText, EveryCellHasATokenThatReadsBack) {
  struct Row {
    int32_t value;
    std::string token;
  };
  // The kind sits in the low eight bits, a half colour or radius in bits 8 to 11, the counter in
  // bits 12 to 15 and the states from bit 16. Red with counter 2 is 0x2001, hence $2001 when NUM
  // is missing. Paired states share a letter: l is LOCK1, l2 is LOCK2, ll2 is both.
  const Row rows[] = {
      // kinds
      {0, "."},
      {EncodeCell(BallColor::RED), "R"},
      {EncodeCell(BallColor::TURQUOISE), "T"},
      {EncodeCell(BallColor::RANDOM), "X"},
      {EncodeCell(BallColor::RANDOM_POOL), "P"},
      {EncodeCell(BallColor::GRAY, 1), "A+1"},
      {EncodeCell(BallColor::STONE), "S"},
      {EncodeCell(BallColor::BLACK_HOLE, 2), "H+2"},
      {EncodeCell(BallColor::DYE_BALL, 15), "E+F"},
      // half colours, radii, counters and states
      {EncodeCell(BallColor::YELLOW, 3), "Y/G"},
      {EncodeCell(BallColor::BLUE, 8), "B/P"},
      {EncodeCell(BallColor::VIOLET, 3, 0, NUM), "V/Gn0"},
      {EncodeCell(BallColor::BLUE, 3, 2, RADAR | NUM), "B+3rn2"},
      {EncodeCell(BallColor::GREEN, 0, 0, LOCK2), "Gl2"},
      {EncodeCell(BallColor::GREEN, 0, 0, LOCK1 | LOCK2), "Gll2"},
      {EncodeCell(BallColor::RED, 0, 0, SHIELD1 | SHIELD2 | MOUTH_OPEN | MOUTH_CLOSED), "Rss2oo2"},
      {EncodeCell(BallColor::RED, 0, 0, ROCKET | NEXT | WATER | FROZEN | COBWEB | FLY), "Rkxwicf"},
      {EncodeCell(BallColor::RED, 0, 0xA, NUM | LOCK1), "RnAl"},
      // values the letters cannot say
      {17, "$11"},
      {256, "$100"},
      {EncodeCell(BallColor::RED, 0, 2), "$2001"},  // a counter without NUM
      {int32_t(0x40000001u), "$40000001"},          // a state bit beyond MOUTH_CLOSED
      {-1, "$FFFFFFFF"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CellToken(row.value), row.token) << row.value;
    EXPECT_EQ(ReadCellToken(row.token), row.value) << row.token;
  }
}

TEST(BoardText, MistakesInATokenAreRefusedWithTheReason) {
  struct Row {
    std::string token;
    std::string reason;
  };
  // The same four bits are a half colour on a plain red but a radius on a blue with RADAR, so R+2
  // and Br/G are refused instead of being taken for the other form.
  const Row rows[] = {
      {"Z", "unknown kind letter 'Z'"},
      {"r", "unknown kind letter 'r'"},
      {"Rq", "unknown mark 'q'"},
      {"Rll", "state LOCK1 given twice"},
      {"Rn", "'n' takes the counter"},
      {"R/", "'/' takes a kind letter"},
      {"R/.", "'/' takes a kind letter"},
      {"R+0", "'+' takes a hexadecimal digit from 1 to F"},
      {"R/G+2", "one half colour or radius"},
      {"R+2", "write /C, not a radius"},
      {"Br/G", "write +N, not a half colour"},
      {"S/G", "write +N, not a half colour"},
      {"$", "one to eight hexadecimal digits"},
      {"$123456789", "one to eight hexadecimal digits"},
      {"$12G", "one to eight hexadecimal digits"},
  };
  for (const Row& row : rows) {
    try {
      ReadCellToken(row.token);
      ADD_FAILURE() << "read: " << row.token;
    } catch (const BoardTextError& e) {
      EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos) << row.token << ": " << e.what();
    }
  }
}

TEST(BoardText, WritesOneLinePerRowWithOddRowsIndented) {
  Cells cells(3 * 11, 0);
  // The index is row * 11 + column: 11 starts row 1, and 23 is column 1 of row 2.
  cells[0] = EncodeCell(BallColor::RED);
  cells[10] = EncodeCell(BallColor::STONE);
  cells[11] = EncodeCell(BallColor::GREEN, 0, 0, LOCK1);
  cells[23] = EncodeCell(BallColor::BLUE, 2, 0, RADAR);
  EXPECT_EQ(WriteBoardText(cells),
            "R . . . . . . . . . S\n"
            " Gl . . . . . . . . . .\n"
            ". B+2r . . . . . . . . .\n");
  cells.resize(5 * 11, 0);
  EXPECT_EQ(WriteBoardText(cells).size(), WriteBoardText(Cells(cells.begin(), cells.begin() + 33)).size())
      << "empty rows at the bottom are left out";
  EXPECT_EQ(WriteBoardText({}), "");
}

TEST(BoardText, ReadsRowsOfAnyLengthAndSkipsBlankLines) {
  Cells cells = ReadBoardText(R"(
R G
 . . B

S
)");
  // Blank lines do not count as rows, so S starts row 2 at index 22, and B is column 2 of row 1 at
  // 13. Short rows are filled up with empty cells.
  Cells expected(3 * 11, 0);
  expected[0] = EncodeCell(BallColor::RED);
  expected[1] = EncodeCell(BallColor::GREEN);
  expected[13] = EncodeCell(BallColor::BLUE);
  expected[22] = EncodeCell(BallColor::STONE);
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(ReadBoardText("R R\r\n G\t\tG\r\n"), ReadBoardText("R R\n G G"));
}

TEST(BoardText, ABoardReadsBackToItsCells) {
  Cells cells;
  for (int i = 0; i < 7 * 11; ++i) {
    int kind = i % 17;
    // Kinds from 9 up get a radius of 1 to 3, lower ones a half colour of 0 to 8. A counter comes
    // only together with state value 2, which is NUM. Cell 15 gets kind 15, radius 1, counter 1
    // and state 2.
    cells.push_back(kind == 0 ? 0
                              : EncodeCell(BallColor(kind), kind >= 9 ? 1 + i % 3 : i % 9, i % 5 == 0 ? 1 + i % 15 : 0,
                                           BallStateMask((i % 5 == 0 ? 2 : 0) | (1 << (i % 14)))));
  }
  Cells back = ReadBoardText(WriteBoardText(cells));
  back.resize(cells.size());
  EXPECT_EQ(back, cells);
}

TEST(BoardText, BoardErrorsNameTheRowAndColumn) {
  try {
    ReadBoardText("R R R\n R Q");
    ADD_FAILURE();
  } catch (const BoardTextError& e) {
    // Rows and columns count from 0, and columns count tokens, not characters.
    EXPECT_STREQ(e.what(), "row 1, column 1, token 'Q': unknown kind letter 'Q'");
  }
  try {
    ReadBoardText(". . . . . . . . . . . R");
    ADD_FAILURE();
  } catch (const BoardTextError& e) {
    EXPECT_STREQ(e.what(), "row 0 has 12 cells, a row has at most 11");
  }
}

}  // namespace
}  // namespace hexpop
