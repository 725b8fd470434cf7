/*
 * Two games are written to one text stream and read back, and their fields are compared with the
 * originals. A table of malformed texts then goes through the same reader, which must return
 * nothing and fill an error string naming the line at fault. Both tests use ReadRecords, whose
 * result is a list of games on success and is empty on refusal.
 */
#include "sim/game_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hexpop::sim {
namespace {

// The values are chosen to expose rounding or narrowing. The seed is 2^64 - 1, which neither a
// signed 64-bit integer nor a double can hold. Two inputs share step 156, so their order must
// survive as well as their numbers.
GameRecord Sample() {
  GameRecord r;
  r.level = 12;
  r.levelsDigest = "0123456789abcdef";
  r.seed = 18446744073709551615ULL;
  r.step = 1.0 / 32;
  r.bot = "casual";
  r.inputs = {{85, GameInput::Kind::Shoot, {-0.1876f, 0.98224f}}, {156, GameInput::Kind::Swap, {}},
              {156, GameInput::Kind::Shoot, {0.70710677f, 0.70710677f}}};
  r.result = {true, 2480, 3, 2, 3, 0, false};
  return r;
}

TEST(GameRecord, ReadsBackWhatWasWrittenBitForBit) {
  std::stringstream file;
  WriteRecord(file, Sample());
  // Written behind the first game in the same stream, so the reader has to split the text where
  // the second header begins.
  GameRecord failed = Sample();
  failed.result = {false, 90, 20, 0, 20, 0, false};
  WriteRecord(file, failed);
  std::string error;
  const auto records = ReadRecords(file, error);
  ASSERT_TRUE(records) << error;
  ASSERT_EQ(records->size(), 2u);
  const GameRecord& r = records->front();
  EXPECT_EQ(r.level, 12);
  EXPECT_EQ(r.levelsDigest, "0123456789abcdef");
  EXPECT_EQ(r.seed, Sample().seed);
  EXPECT_EQ(r.step, 1.0 / 32);
  EXPECT_EQ(r.inputs, Sample().inputs);
  EXPECT_TRUE(r.result.SameEnd(Sample().result));
  EXPECT_FALSE(records->back().result.won);
  EXPECT_TRUE(records->back().result.SameEnd(failed.result));
}

// An incomplete game is reported where its end is noticed: at the last line read (5) when the text
// stops, or at the next header (6) when another game follows.
TEST(GameRecord, RefusesTextThatIsNoReplayAndSaysWhere) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 0: no replay in the file"},
      {"level 3\n", "line 1: expected \"hexpop-replay 1\" first"},
      {"hexpop-replay 1\nlevel 0\n", "line 2: a bad value for \"level\""},
      {"hexpop-replay 1\ninput 5 jump\n", "line 2: a bad value for \"input\""},
      {"hexpop-replay 1\ninput 5 shoot 0.5\n", "line 2: a bad value for \"input\""},
      // beyond what a float direction holds, or not a number at all
      {"hexpop-replay 1\ninput 5 shoot 1e300 1\n", "line 2: a bad value for \"input\""},
      {"hexpop-replay 1\ninput 5 shoot 0 nan\n", "line 2: a bad value for \"input\""},
      {"hexpop-replay 1\nstep 0\n", "line 2: a bad value for \"step\""},
      {"hexpop-replay 1\nresult outcome lost score 1\n", "line 2: a bad value for \"result\""},
      {"hexpop-replay 1\nspeed 2\n", "line 2: unknown item \"speed\""},
      // a game that lacks what it is played again from (without a step the
      // replay would run on the wall clock)
      {"hexpop-replay 1\nlevel 3\nlevels-digest ab\nseed 1\nresult outcome won\n",
       "line 5: the last game has no \"step\""},
      {"hexpop-replay 1\nlevel 3\nlevels-digest ab\nseed 1\nstep 0.5\nhexpop-replay 1\n",
       "line 6: the game before this line has no \"result\""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(ReadRecords(in, error)) << c.text;
    // Cuts off a trailing " (read..." part before comparing. If the message has none, find gives
    // npos and substr keeps the whole string.
    EXPECT_EQ(error.substr(0, error.find(" (read")), c.error) << c.text;
  }
}

}  // namespace
}  // namespace hexpop::sim
