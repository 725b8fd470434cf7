// `hexpop --level N` and `--levels FILE`, run as the program: a scripted
// headless session opens the game scene on the chosen level of the chosen file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"

namespace hexpop {
namespace {

// The move count is what the script reads back as States.limitAmount, so the levels packed below
// get different ones, 25 and 33.
LevelData Level(int rows, int moves) {
  LevelData level;
  level.moves = moves;
  level.star1 = 100;
  level.star2 = 200;
  level.star3 = 300;
  level.map.assign(rows * LevelData::maxCols, EncodeCell(BallColor::RANDOM_POOL));
  return level;
}

class PlayLevel : public ::testing::Test {
 protected:
  // The process id in the directory name keeps test processes running at the same time out of each
  // other's files.
  PlayLevel() : dir_(std::filesystem::temp_directory_path() / ("hexpop_play_level_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    std::vector<LevelData> levels = {Level(3, 25), Level(9, 33)};
    std::vector<uint8_t> packed = LevelFile::Pack(levels);
    std::ofstream(dir_ / "levels.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  }
  ~PlayLevel() override { std::filesystem::remove_all(dir_); }

  // The program: $HEXPOP_BINARY, else where the build puts it beside the tests.
  static std::filesystem::path Binary() {
    // An empty variable counts as unset.
    if (const char* binary = std::getenv("HEXPOP_BINARY"); binary && *binary) return binary;
    // The first parent_path drops the executable's name, the second its directory: /b/tests/t
    // leads to /b/src/app/hexpop.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/app/hexpop";
  }

  // Runs hexpop headless with `options` and a script of `lines`; the exit code.
  int Run(const std::string& options, const std::string& lines) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(dir_ / "script.txt") << lines;
    // Standard error is sent after standard output into out.txt, so Output() sees both; each run
    // overwrites the file.
    std::string command = Binary().string() + " --headless --data-dir " + (dir_ / "data").string() + " " +
                          options + " --script " + (dir_ / "script.txt").string() + " > " +
                          (dir_ / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    // The wait status has to be unpacked to get the exit code. An abnormal end gives -1, which
    // matches neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const {
    std::ifstream in(dir_ / "out.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_;
};

TEST_F(PlayLevel, TheChosenLevelOfTheChosenFileOpensInTheGameScene) {
  // Without a built program the test is skipped, not failed.
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "the program is not built: " << Binary();
  const std::string levels = "--levels " + (dir_ / "levels.bytes").string();
  // Levels count from 1, so 2 is the second one packed. Its 33 moves prove the choice, since the
  // first level would show 25.
  EXPECT_EQ(Run(levels + " --level 2",
                "wait 2.5\n"
                "expect States.openLevel == 2\n"
                "expect States.limitAmount == 33\n"
                "quit\n"),
            0)
      << Output();
}

TEST_F(PlayLevel, ALevelFileThatCannotBeReadEndsTheRunWithAMessage) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "the program is not built: " << Binary();
  const std::string missing = (dir_ / "missing.bytes").string();
  // The script only quits, so the exit code of 1 comes from the unreadable level file.
  EXPECT_EQ(Run("--levels " + missing + " --level 1", "quit\n"), 1);
  EXPECT_NE(Output().find("hexpop: cannot use the level file " + missing), std::string::npos) << Output();
}

}  // namespace
}  // namespace hexpop
