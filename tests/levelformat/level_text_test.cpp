/*
 * Checks the text form of levels in both directions. A LevelData is written as hex cells with its
 * moves, stars and pool, a list of levels is read into LevelJsonData records, and LoadText turns
 * such a record back into a LevelData. The list reader throws LevelTextError with a position,
 * while LoadText returns false and logs, so the tests catch exceptions from the one and capture
 * the log for the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "levelformat/level_text_list.h"

namespace hexpop {
namespace {

using Cells = std::vector<int32_t>;

// The fixed moves and stars let tests spell out the expected text. The pool is a bit mask in which
// colour n is bit n - 1: the default 37 is 1 + 4 + 32, written as [1,3,6].
LevelData Level(Cells map, int32_t colorPool = 37) {
  LevelData level;
  level.moves = 25;
  level.star1 = 1000;
  level.star2 = 2000;
  level.star3 = 3500;
  level.colorPool = colorPool;
  level.map = std::move(map);
  return level;
}

// --- writing ---------------------------------------------------------------------

TEST(LevelTextWriting, BreaksTheLineAfterEveryEleventhCellButTheLast) {
  // Twelve cells are one more than a row of 11, so the break falls between the last two. The text
  // closes the level's brace without opening it; the list writer's output has the opening one.
  LevelData level = Level(Cells(12, 1));
  EXPECT_EQ(level.ToJsonString(),
            "\"moves\":25,\n"
            "\"stars\":[1000,2000,3500],\n"
            "\"pool\":[1,3,6],\n"
            "\"data\":\"\\\n"
            "1 1 1 1 1 1 1 1 1 1 1 \r\n"
            "1\"},\n");
  LevelData exactRow = Level(Cells(22, 2));
  std::string text = exactRow.ToJsonString();
  EXPECT_NE(text.find("2 2 \r\n2"), std::string::npos);
  EXPECT_NE(text.find(" 2\"},\n"), std::string::npos) << "no line break after the last cell of a full row";
  EXPECT_EQ(text.find("\r\n\""), std::string::npos);
}

TEST(LevelTextWriting, WritesUppercaseHexNegativeCellsAndDropsTrailingZeros) {
  // Only the three zeros at the end go; the one between -1 and 0x80000000 stays because the cells
  // after it depend on their position. Pool 0 has no bits set and is written as an empty list.
  LevelData level = Level({0x10108, -1, 0, int32_t(0x80000000u), 255, 0, 0, 0}, 0);
  std::string text = level.ToJsonString();
  EXPECT_NE(text.find("\"pool\":[],\n"), std::string::npos);
  EXPECT_NE(text.find("\\\n10108 FFFFFFFF 0 80000000 FF\"},\n"), std::string::npos) << text;
  EXPECT_EQ(level.map, (Cells{0x10108, -1, 0, int32_t(0x80000000u), 255})) << "the level's own cells are trimmed";
  LevelData empty = Level({0, 0});
  EXPECT_NE(empty.ToJsonString().find("\"data\":\"\\\n\"},\n"), std::string::npos);
}

// --- reading ---------------------------------------------------------------------

TEST(LevelTextReading, TakesMovesStarsPoolAndCells) {
  LevelData level;
  // Either letter case, leading zeros, a doubled space and a final line break are accepted, and
  // the extra separators add no cells.
  ASSERT_TRUE(level.LoadText({40, {10, 20, 30}, {2, 5}, "1 a Ff \r\nFFFFFFFF  00000002 \r\n"}));
  EXPECT_EQ(level.moves, 40);
  EXPECT_EQ(level.star3, 30);
  EXPECT_EQ(level.colorPool, 2 + 16);
  EXPECT_EQ(level._colorsDict, (Cells{2, 5}));
  EXPECT_EQ(level.map, (Cells{1, 10, 255, -1, 2}));
}

TEST(LevelTextReading, ThePoolIsASumAndAnEmptyPoolMeansEveryColour) {
  LevelData level;
  ASSERT_TRUE(level.LoadText({1, {1, 2, 3}, {1, 1}, ""}));
  EXPECT_EQ(level.colorPool, 2) << "a colour listed twice carries into the next bit";
  EXPECT_EQ(level._colorsDict, (Cells{1, 1}));
  ASSERT_TRUE(level.LoadText({1, {1, 2, 3}, {}, "1"}));
  EXPECT_EQ(level.colorPool, 0);
  EXPECT_EQ(level._colorsDict, LevelData::DefaultColors());
  // The low five bits of INT32_MIN are 0, and one less wraps to 31, so bit 31 is set, which is
  // INT32_MIN again.
  ASSERT_TRUE(level.LoadText({1, {1, 2, 3}, {INT32_MIN}, "1"}));
  EXPECT_EQ(level.colorPool, INT32_MIN) << "any number picks a bit (its low five bits, less one)";
}

TEST(LevelTextReading, ABadTokenIsLoggedWithItsIndexAndKeepsTheCellsBeforeIt) {
  // The message is the token, '@' and its index counted from 0. A line break alone does not
  // separate tokens, so 2, a break and 3 form one bad token; this is why the writer's space before
  // a break matters.
  struct Row {
    std::string data;
    std::string message;
    Cells kept;
  };
  const Row rows[] = {
      {"1 2 0x3 4", "0x3@2", {1, 2}},
      {"-1", "-1@0", {}},
      {"1 +2", "+2@1", {1}},
      {"G", "G@0", {}},
      {"1 123456789", "123456789@1", {1}},  // more than 32 bits
      {"1 2\r\n3", "2\r\n3@1", {1}},        // a line break without the space before it
      {"1 1.5", "1.5@1", {1}},
  };
  for (const Row& row : rows) {
    engine::LogCapture log;
    LevelData level;
    EXPECT_FALSE(level.LoadText({5, {1, 2, 3}, {1}, row.data})) << row.data;
    ASSERT_EQ(log.lines().size(), 1u) << row.data;
    EXPECT_EQ(log.lines()[0].text, row.message);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    // A failed load still changes the level: the cells before the bad token stay, and nothing
    // after it is taken, such as the 4 in the first row.
    EXPECT_EQ(level.map, row.kept) << row.data;
  }
}

// Cells of value 1 written as the text form's data.
std::string Ones(int count) {
  std::string data;
  for (int i = 0; i < count; ++i) data += i ? " 1" : "1";
  return data;
}

TEST(LevelTextReading, UnfitLevelsAreRefusedBeforeAnythingChanges) {
  struct Row {
    LevelJsonData text;
    std::string message;
  };
  const Row rows[] = {
      {{9, {100, 200}, {1}, "1"}, "three star thresholds"},
      {{9, {1, 2, 3}, {1}, Ones(LevelData::maxCells + 1)}, "A level holds at most 770 cells (70 rows of 11), this one has 771"},
  };
  for (const Row& row : rows) {
    LevelData level = Level({5});
    engine::LogCapture log;
    EXPECT_FALSE(level.LoadText(row.text)) << row.message;
    EXPECT_EQ(level.moves, 25);
    EXPECT_EQ(level.map, (Cells{5}));
    EXPECT_TRUE(log.Contains(row.message)) << row.message;
  }
  LevelData full;
  EXPECT_TRUE(full.LoadText({9, {1, 2, 3}, {1}, Ones(LevelData::maxCells)}));
  EXPECT_EQ(full.map.size(), size_t(LevelData::maxCells));
}

// --- the list of levels ------------------------------------------------------------

TEST(LevelTextList, WrittenLevelsReadBackToTheSameRecords) {
  Cells big;
  // Every third cell is 0 and the rest are spread over 32 bits, some of them negative. The product
  // is taken in uint32_t because it wraps there, while signed overflow is undefined.
  for (int i = 0; i < 50; ++i) big.push_back(i % 3 == 0 ? 0 : int32_t(0x9E3779B9u * uint32_t(i)));
  std::vector<LevelData> levels = {Level(big), Level({}, 0), Level({1, 0, 0}, 63)};
  // Taken before writing, since ToJsonString trims the cells of the level it writes. {1, 0, 0}
  // reads back as the single cell 1, so the final comparison needs both to have the same layout.
  std::vector<uint8_t> layout = LevelFile::Layout(levels);
  std::string text = WriteLevelTextList(levels);
  ASSERT_TRUE(text.starts_with("[\n{\"moves\":25,\n")) << text;
  ASSERT_TRUE(text.ends_with("\"},\n]\n"));

  std::vector<LevelJsonData> entries = ReadLevelTextList(text);
  ASSERT_EQ(entries.size(), 3u);
  std::vector<LevelData> back(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) ASSERT_TRUE(back[i].LoadText(entries[i]));
  EXPECT_EQ(LevelFile::Layout(back), layout);
}

TEST(LevelTextList, ReadsEscapesContinuationsAndTrailingCommas) {
  // The keys are not in the writer's order. A backslash before a line break drops both, and the
  // decoded data is no valid hex: the list reader leaves that for LoadText to judge.
  std::vector<LevelJsonData> entries = ReadLevelTextList(
      " [ { \"pool\" : [ 4 , 6 , ] , \"moves\":-3, \"data\":\"\\\r\nA\\u0020\\\"B\\\\\", \"stars\":[1,2,3] , } ] ");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].moves, -3);
  EXPECT_EQ(entries[0].pool, (Cells{4, 6}));
  EXPECT_EQ(entries[0].stars, (Cells{1, 2, 3}));
  EXPECT_EQ(entries[0].data, "A \"B\\");
  EXPECT_TRUE(ReadLevelTextList("[]").empty());
}

TEST(LevelTextList, ErrorsSayWhereAndWhat) {
  struct Row {
    std::string text;
    std::string message;
  };
  // Lines and columns count from 1. An unclosed string is reported at its opening quote and an
  // oversized number at its first digit, not where reading stopped; a missing key names the level
  // instead.
  const Row rows[] = {
      {"", "line 1, column 1: '[' to open the list of levels expected, found the end of the text"},
      {"[\n{\"moves\":1,\n\"stars\":x", "line 3, column 9: '[' to open a list of numbers expected, found 'x'"},
      {"[{\"moves\":1,\"color\":2}]",
       "line 1, column 13: unknown key \"color\" (expected moves, stars, pool or data), found '\"'"},
      {"[{\"moves\":1,\"stars\":[1,2,3],\"pool\":[]}]", "level 1 has no \"data\""},
      {"[{\"moves\":99999999999}]", "line 1, column 11: the number does not fit in 32 bits, found '9'"},
      {"[{\"data\":\"abc}]", "line 1, column 10: the string is not closed, found '\"'"},
      {"[{\"data\":\"\\q\"}]", "line 1, column 12: an unknown escape after '\\', found 'q'"},
      {"[{\"data\":\"\\", "line 1, column 12: an escape after '\\' expected, found the end of the text"},
      {"[] x", "line 1, column 4: text after the closing ']', found 'x'"},
      {"[{\"moves\":1,\"stars\":[1,2,3],\"pool\":[],\"data\":\"\"}\n{",
       "line 2, column 1: ',' or ']' after a level expected, found '{'"},
      {"[{\"moves\":\n", "line 2, column 1: a number expected, found the end of the text"},
  };
  for (const Row& row : rows) {
    try {
      ReadLevelTextList(row.text);
      // Reached only if nothing was thrown; without it, bad text that is accepted would pass the
      // test.
      ADD_FAILURE() << "read: " << row.text;
    } catch (const LevelTextError& e) {
      EXPECT_EQ(std::string(e.what()), row.message) << row.text;
    }
  }
}

}  // namespace
}  // namespace hexpop
