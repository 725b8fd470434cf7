/*
 * Checks which level file an opened number maps to, and which number follows a win.
 */
#include "board/level/level_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace hexpop {
namespace {

// Past 3529 the files 2530 to 3529 repeat: 4530 is 2000 past 2530, two whole cycles, so it gives
// 2530 again.
TEST(LevelNumber, NumbersBeyondTheLastFileCycleThroughTheLastThousand) {
  struct Row {
    int openLevel, file;
  };
  const Row rows[] = {
      {1, 1},       {2529, 2529}, {3529, 3529}, {3530, 2530},    {3531, 2531},
      {4529, 3529}, {4530, 2530}, {5529, 3529}, {1003530, 2530},
  };
  for (const Row& row : rows) EXPECT_EQ(LevelFileNumber(row.openLevel), row.file) << row.openLevel;
}

TEST(LevelNumber, AWinOpensTheNextNumberUpToTheHighestThereIs) {
  EXPECT_EQ(NextLevelNumber(1), 2);
  EXPECT_EQ(NextLevelNumber(3529), 3530);
  EXPECT_EQ(NextLevelNumber(INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace hexpop
