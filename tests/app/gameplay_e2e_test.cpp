// Whole levels played through the program, as a person would: the scripted
// driver aims and fires with the mouse on the small levels of
// tests/data/levels/gameplay.txt (packed here first), on a fixed seed, with a
// fresh data directory, and checks score, moves, stars and the level's end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::ProgramRun;
using testing::Quoted;

const fs::path kTestDir = fs::path(HEXPOP_TESTS_DIR) / "app";

class GameplayEndToEnd : public ::testing::TestWithParam<std::pair<const char*, int>> {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("hexpop_gameplay_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    levels_ = dir_ / "gameplay.bytes";
    const ProgramRun pack = Program("levels pack " + Quoted(kTestDir / "../data/levels/gameplay.txt") + " " + Quoted(levels_));
    ASSERT_EQ(pack.code, 0) << pack.output;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static inline fs::path dir_;
  static inline fs::path levels_;
};

TEST_P(GameplayEndToEnd, TheScriptPasses) {
  const auto& [script, level] = GetParam();
  const fs::path data = dir_ / (std::string("data_") + script);
  const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(data) + " --levels " + Quoted(levels_) +
                          " --level " + std::to_string(level) + " --script " +
                          Quoted(kTestDir / "scripts" / (std::string(script) + ".txt")));
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("commands passed"), std::string::npos) << run.output;
}

// Level 1: aimed at two violet balls, the group of three bursts: +30 points,
// one move less; presses or releases over the UI and a too flat aim never fire.
// Levels 2 and 3: a shot that cuts the last support drops the rest (100 each)
// and wins; the next level's shot peels one lock off a locked ball in a group.
// Level 4: the last move runs out, the level fails and is replayed.
INSTANTIATE_TEST_SUITE_P(Levels, GameplayEndToEnd,
                         ::testing::Values(std::pair{"gameplay_burst", 1}, std::pair{"gameplay_drop_and_win", 2},
                                           std::pair{"gameplay_out_of_moves", 4}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace hexpop
