// The best result of a level in the store: its keys, what a damaged entry
// reads as, and that a win keeps only the better values.
#include "flow/level_record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"

namespace hexpop {
namespace {

class LevelRecordTest : public ::testing::Test {
 protected:
  // The directory name is fixed, so leftovers of an earlier run are removed first. The store is
  // shared between tests and is closed before the data directory changes, here and in the
  // destructor.
  LevelRecordTest() {
    dir_ = std::filesystem::temp_directory_path() / "hexpop_level_record";
    std::filesystem::remove_all(dir_);
    engine::CloseStore();
    engine::SetDataDirectory(dir_);
  }
  ~LevelRecordTest() override {
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(LevelRecordTest, KeysHoldTheLevelNumberWithThreeDigitsAtLeast) {
  struct Case {
    int level;
    const char *stars, *score;
  };
  // Three digits are a minimum width, not a limit: 7 becomes 007 and 1234 stays whole. The score
  // key takes the number without padding. Results are looked up by these strings, so another
  // format would no longer find the stored ones.
  for (const Case& c : {Case{7, "Level.007.StarsCount", "Score7"}, Case{42, "Level.042.StarsCount", "Score42"},
                        Case{1234, "Level.1234.StarsCount", "Score1234"}}) {
    EXPECT_EQ(LevelRecord::StarsKey(c.level), c.stars);
    EXPECT_EQ(LevelRecord::ScoreKey(c.level), c.score);
  }
}

TEST_F(LevelRecordTest, AStoredStarCountOutsideZeroToThreeOrNotANumberReadsAsNoStarsAndIsLogged) {
  engine::KeyValueStore& store = engine::Store();
  store.SetInt("Level.001.StarsCount", 4);
  store.SetInt("Level.002.StarsCount", -1);
  store.SetString("Level.003.StarsCount", "three");
  // The float is refused although 2 is a valid star count: the stored type matters, not only the
  // number.
  store.SetFloat("Level.004.StarsCount", 2.f);
  store.SetInt("Level.005.StarsCount", 2);
  engine::LogCapture log;
  for (int level = 1; level <= 4; ++level) EXPECT_EQ(LevelRecord::StoredStars(level), 0) << level;
  EXPECT_TRUE(log.Contains("\"Level.001.StarsCount\" holds 4 stars, outside 0 to 3"));
  EXPECT_TRUE(log.Contains("\"Level.003.StarsCount\" does not hold a whole number"));
  EXPECT_TRUE(log.Contains("\"Level.004.StarsCount\" does not hold a whole number"));
  EXPECT_EQ(LevelRecord::StoredStars(5), 2);
  EXPECT_EQ(LevelRecord::StoredStars(6), 0);  // never played: no stars, nothing logged
  EXPECT_FALSE(log.Contains("Level.006"));
}

TEST_F(LevelRecordTest, AWinKeepsTheBetterStarsAndTheBetterScoreEachOnItsOwn) {
  // The arguments are level, stars and score. The three wins end in 3 stars and 9000 points, a
  // pair that no single win reached, because the two values are compared separately.
  LevelRecord::KeepBest(3, 2, 5000);
  LevelRecord::KeepBest(3, 3, 4000);  // more stars, lower score
  EXPECT_EQ(LevelRecord::StoredStars(3), 3);
  EXPECT_EQ(LevelRecord::StoredScore(3), 5000);
  LevelRecord::KeepBest(3, 1, 9000);  // fewer stars, higher score
  EXPECT_EQ(LevelRecord::StoredStars(3), 3);
  EXPECT_EQ(LevelRecord::StoredScore(3), 9000);
}

}  // namespace
}  // namespace hexpop
