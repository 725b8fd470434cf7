// The level file the build generates: every level reads, keeps the level
// rules, and the progression brings colours and mechanics in as documented
// in docs/levels.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "levelformat/board_text.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_check.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"

namespace hexpop {
namespace {

// HEXPOP_GENERATED wins over HEXPOP_GENERATED_DIR. getenv returns null for an unset variable, so
// the pointer is tested before its first character, and a variable set to nothing counts as unset.
std::filesystem::path ShippedLevelFile() {
  const char* generated = std::getenv("HEXPOP_GENERATED");
  return std::filesystem::path(generated && *generated ? generated : HEXPOP_GENERATED_DIR) / "Data/levels.bytes";
}

// The file is read once for the whole suite and shared by its tests, so a test must not change it;
// Load fills a fresh LevelData on each call.
class ShippedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { file_ = new LevelFile(LevelFile::ReadCompressedFile(ShippedLevelFile())); }
  static void TearDownTestSuite() {
    delete file_;
    file_ = nullptr;
  }
  // Levels are numbered from 1. A failed load is recorded but the level is still returned, since
  // gtest's fatal ASSERT macros cannot be used in a function that returns a value.
  static LevelData Load(int number) {
    LevelData level;
    EXPECT_TRUE(level.LoadLevel(number, *file_)) << number;
    return level;
  }
  static LevelFile* file_;
};

LevelFile* ShippedLevels::file_ = nullptr;

// The colours of a board without random cells that its list names but no
// ball (or half colour) has: the launcher would offer a colour that cannot match.
std::set<int> ListedColoursMissingFromTheBoard(const LevelData& level) {
  // Starts with every listed colour and strikes out those found on a ball. A list of {1, 3} over
  // balls of colour 1 alone leaves {3}.
  std::set<int> missing(level._colorsDict.begin(), level._colorsDict.end());
  for (int32_t value : level.map) {
    const CellFields cell = DecodeCell(value);
    if (!MakesBall(cell)) continue;
    // The nibble is a radius for some balls and a second colour for others. A radius must not
    // strike out a colour, so 0 takes its place.
    const int half = NibbleIsRadius(cell) ? 0 : cell.nibble;
    // One random cell ends the search with no complaint, because its colour cannot be told from
    // the data.
    if (IsRandomColor(BallColor(cell.kind)) || IsRandomColor(BallColor(half))) return {};
    missing.erase(cell.kind);
    missing.erase(half);
  }
  return missing;
}

TEST_F(ShippedLevels, EveryLevelReadsAndIsPlayable) {
  ASSERT_EQ(file_->levelCount(), LevelFile::kShippedLevelCount);
  for (int number = 1; number <= file_->levelCount(); ++number) {
    LevelData level = Load(number);
    for (const std::string& problem : LevelProblems(level)) ADD_FAILURE() << "level " << number << ": " << problem;
    EXPECT_EQ(ListedColoursMissingFromTheBoard(level), std::set<int>{}) << "level " << number;
    std::vector<int32_t> back = ReadBoardText(WriteBoardText(level.map));
    // Comparing vectors also compares their lengths, so the cells read back are first brought to
    // the level's length. Missing ones become 0, so a non-zero cell lost at the end still shows.
    back.resize(level.map.size());
    ASSERT_EQ(back, level.map) << "level " << number << " does not survive the board text";
  }
}

TEST_F(ShippedLevels, ColoursAndMechanicsArriveGradually) {
  // The level each kind (index BallColor) and state (index BallState) first appears on.
  std::map<int, int> firstKind, firstState;
  int firstHalfColour = 0;
  std::set<int> colourCounts;
  for (int number = 1; number <= file_->levelCount(); ++number) {
    LevelData level = Load(number);
    int colours = int(level._colorsDict.size());
    if (number <= 20) {
      EXPECT_LE(colours, 3) << "level " << number;
    }
    colourCounts.insert(colours);
    for (int32_t value : level.map) {
      CellFields cell = DecodeCell(value);
      if (!MakesBall(cell)) continue;
      if (IsSpecialKind(BallColor(cell.kind))) firstKind.try_emplace(cell.kind, number);
      if (!firstHalfColour && cell.nibble && !NibbleIsRadius(cell)) firstHalfColour = number;
      // A cell can carry several states at once, so the loop tests them all instead of stopping at
      // the first.
      for (int s = 0; s < int(BallState::MAX); ++s)
        if (HasState(cell.states, BallState(s))) firstState.try_emplace(s, number);
    }
  }
  // A board without random cells lists only its own colours, so a few have fewer.
  for (int colours : {3, 4, 5, 6}) EXPECT_TRUE(colourCounts.contains(colours)) << colours;
  EXPECT_EQ(firstHalfColour, 175);
  // Whole maps are compared, so a special kind that appears without being listed here fails the
  // test just as a moved one does.
  EXPECT_EQ(firstKind, (std::map<int, int>{{int(BallColor::GRAY), 35},
                                           {int(BallColor::STONE), 15},
                                           {int(BallColor::BLACK_HOLE), 160},
                                           {int(BallColor::DANDELION), 130},
                                           {int(BallColor::SLIME_BOMB), 205},
                                           {int(BallColor::BOMB_BALL), 55},
                                           {int(BallColor::PAINT_BALL), 265},
                                           {int(BallColor::DYE_BALL), 310}}));
  EXPECT_EQ(firstState, (std::map<int, int>{{int(BallState::RADAR), 250},
                                            {int(BallState::NUM), 100},
                                            {int(BallState::ROCKET), 145},
                                            {int(BallState::NEXT), 190},
                                            {int(BallState::LOCK1), 25},
                                            {int(BallState::LOCK2), 70},
                                            {int(BallState::WATER), 45},
                                            {int(BallState::FROZEN), 85},
                                            {int(BallState::COBWEB), 220},
                                            {int(BallState::SHIELD1), 115},
                                            {int(BallState::SHIELD2), 235},
                                            {int(BallState::FLY), 280},
                                            {int(BallState::MOUTH_OPEN), 295},
                                            {int(BallState::MOUTH_CLOSED), 295}}));
}

TEST_F(ShippedLevels, TheGameFindsTheLastLevelAsTheLevelsResource) {
  // Has to come first: the LoadLevel call below names no file and relies on the source chosen
  // here. Its cells are then compared with those from the suite's own file.
  LevelData::UseShippedLevelFile();
  LevelData level;
  ASSERT_TRUE(level.LoadLevel(LevelFile::kShippedLevelCount));
  EXPECT_EQ(level.map, Load(LevelFile::kShippedLevelCount).map);
}

}  // namespace
}  // namespace hexpop
