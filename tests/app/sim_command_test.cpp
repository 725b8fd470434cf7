// `hexpop sim` and `hexpop replay` run as the program, on the small levels
// of tests/data/levels/gameplay.txt: level 1 is won at once, level 4 (one
// move, a colour that cannot match) always fails.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::ProgramRun;
using testing::Quoted;

class SimCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_.emplace("sim");
    levels_ = Quoted(testing::PackTestLevels("gameplay", dir_->path()));
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  static inline std::optional<testing::TempDirectory> dir_;
  static inline std::string levels_;
};

TEST_F(SimCommand, PrintsEachLevelsFiguresAndWritesThemAsCsv) {
  const fs::path csv = *dir_ / "figures.csv";
  const ProgramRun run = Program("sim --levels " + levels_ + " --from 1 --to 4 --runs 3 --jobs 2 --bot casual --csv " +
                                 Quoted(csv));
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find(" level  runs     win   moves     score  1star   2star   3star  shots/s"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("     1     3   100.0%"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("     4     3     0.0%     1.0         0    0.0%    0.0%    0.0%"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("12 runs of levels 1 to 4 by \"casual\""), std::string::npos) << run.output;
  std::istringstream rows(Read(csv));
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(rows, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "level,runs,win_rate,mean_moves,mean_score,star1_rate,star2_rate,star3_rate,shots_per_second,stalls");
  EXPECT_EQ(lines[1].substr(0, 11), "1,3,1.0000,");
  EXPECT_EQ(lines[4].substr(0, 41), "4,3,0.0000,1.00,0.0,0.0000,0.0000,0.0000,");
}

// The result line of the first record, "outcome ... stars N".
std::string FirstResult(const std::string& games) {
  const size_t start = games.find("result ") + 7;
  return games.substr(start, games.find('\n', start) - start);
}

TEST_F(SimCommand, ARecordedBotGameReplaysToTheSameEnd) {
  const fs::path record = *dir_ / "games.replay";
  // Two levels in one process: the second starts after the first left its
  // scene behind, and must still replay alone in a fresh process.
  const ProgramRun sim =
      Program("sim --levels " + levels_ + " --from 1 --to 4 --bot casual --seed 5 --record " + Quoted(record));
  ASSERT_EQ(sim.code, 0) << sim.output;
  const std::string games = Read(record);
  EXPECT_EQ(games.find("hexpop-replay 1\nlevel 1\n"), 0u) << games;
  EXPECT_NE(games.find("\ninput "), std::string::npos) << games;

  const ProgramRun replay = Program("replay --levels " + levels_ + " " + Quoted(record));
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find("level 1: " + FirstResult(games) + " (as recorded)"), std::string::npos)
      << replay.output;
  EXPECT_NE(replay.output.find("level 4: outcome failed score 0 moves 1 stars 0 (as recorded)"), std::string::npos)
      << replay.output;

  // A record whose end the game does not reach again is a failure.
  std::string changed = games;
  const size_t score = changed.find(" score ", changed.find("result ")) + 7;
  changed.insert(score, "1");
  Write(*dir_ / "changed.replay", changed);
  const ProgramRun differs = Program("replay --levels " + levels_ + " " + Quoted(*dir_ / "changed.replay"));
  EXPECT_EQ(differs.code, 1) << differs.output;
  EXPECT_NE(differs.output.find("level 1: " + FirstResult(games) + " (recorded: " + FirstResult(changed) + ")"),
            std::string::npos)
      << differs.output;
  EXPECT_NE(differs.output.find("1 of 4 games ended differently from their record"), std::string::npos)
      << differs.output;
}

TEST_F(SimCommand, ARecordIsNotPlayedOnAnotherLevelFile) {
  const fs::path record = *dir_ / "one.replay";
  ASSERT_EQ(Program("sim --levels " + levels_ + " --from 2 --to 2 --record " + Quoted(record)).code, 0);
  const ProgramRun replay = Program("replay " + Quoted(record));  // the shipped levels
  EXPECT_EQ(replay.code, 1) << replay.output;
  EXPECT_NE(replay.output.find("level 2 was recorded on a level file with digest"), std::string::npos)
      << replay.output;
}

// A replay stopped from outside ends at once with status 1 and says where,
// and leaves no temporary data directory behind. The first game is a bot's;
// the many after it wait for input that never comes, so the signal finds
// the replay inside one of them or between two.
TEST_F(SimCommand, AStoppedReplayEndsAtOnceAndCleansUp) {
  const fs::path record = *dir_ / "long.replay", temp = *dir_ / "tmp";
  fs::create_directories(temp);
  ASSERT_EQ(Program("sim --levels " + levels_ + " --from 1 --to 1 --record " + Quoted(record)).code, 0);
  std::string games = Read(record);
  const std::string head = games.substr(0, games.find("\ninput "));  // magic to bot line
  for (int i = 0; i < 40; ++i) games += head + "\nresult outcome stalled score 0 moves 0 stars 0\n";
  Write(record, games);

  testing::Child replay({"replay", "--levels", (*dir_ / "gameplay.bytes").string(), record.string()}, {"TMPDIR=" + temp.string()});
  ASSERT_TRUE(replay.ReadUntil("level 1: "));
  replay.Signal(SIGTERM);
  const ProgramRun run = replay.Wait();
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("hexpop replay: stopped by SIGTERM during level 1"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(temp)) << "a temporary data directory was left in " << temp;
}

TEST_F(SimCommand, BadUsageAndBadFilesAreRefused) {
  const struct {
    const char* arguments;
    int code;
    const char* message;
  } cases[] = {
      {"sim --bot expert", 2, "hexpop sim: bad value \"expert\" for --bot"},
      {"sim --from 5 --to 2", 2, "hexpop sim: --to 2 is before --from 5"},
      {"sim --runs", 2, "hexpop sim: \"--runs\" needs a value"},
      {"sim --levels /nonexistent.bytes", 1, "hexpop sim: cannot use the level file /nonexistent.bytes"},
      {"replay", 2, "hexpop replay: no replay file given"},
      {"replay /nonexistent.replay", 1, "hexpop replay: cannot read /nonexistent.replay"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Program(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
  }
  const ProgramRun past = Program("sim --levels " + levels_ + " --from 3 --to 9");
  EXPECT_EQ(past.code, 1);
  EXPECT_NE(past.output.find("has levels 1 to 4"), std::string::npos) << past.output;
}

}  // namespace
}  // namespace hexpop
