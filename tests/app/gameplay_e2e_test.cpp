// Whole levels played through the program, as a person would: the scripted
// driver aims and fires with the mouse on the small levels of
// tests/data/levels/gameplay.txt (packed here first), on a fixed seed, with a
// fresh data directory, and checks score, moves, stars and the level's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/end_to_end.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::ProgramRun;
using testing::Quoted;

// One run: a script of tests/app/scripts, the level file it plays (packed
// from tests/data/levels), the level it opens, and the desktop's language.
struct ScriptRun {
  const char* script;
  const char* levels;
  int level;
  const char* locale = "C.UTF-8";
};

class GameplayEndToEnd : public ::testing::TestWithParam<ScriptRun> {
 protected:
  static void SetUpTestSuite() {
    dir_.emplace("gameplay");
    for (const char* levels : {"gameplay", "tour", "flow"}) testing::PackTestLevels(levels, dir_->path());
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static inline std::optional<testing::TempDirectory> dir_;
};

// Screenshots of the scripts land in the suite's directory.
TEST_P(GameplayEndToEnd, TheScriptPasses) {
  const ScriptRun& p = GetParam();
  const fs::path data = *dir_ / (std::string("data_") + p.script);
  const fs::path previous = fs::current_path();
  fs::current_path(dir_->path());
  ::setenv("LC_ALL", p.locale, 1);
  const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(data) + " --levels " +
                                 Quoted(*dir_ / (std::string(p.levels) + ".bytes")) + " --level " +
                                 std::to_string(p.level) + " --script " +
                                 Quoted(testing::kAppScripts / (std::string(p.script) + ".txt")));
  ::unsetenv("LC_ALL");
  fs::current_path(previous);
  testing::ExpectScriptPassed(run);
}

// Level 1: aimed at two violet balls, the group of three bursts: +30 points,
// one move less; presses or releases over the UI and a too flat aim never fire.
// Level 2: a shot that cuts the last support drops the rest (100 each) and
// wins, the moves left fly off as bonus balls. Level 3: a shot peels one lock
// off a locked ball in a group. Level 4: the game screen's texts in Russian
// and Chinese. Level 3 of tests/data/levels/flow.txt: the last move runs
// out, five more are bought for coins, they run out too and the level fails
// and is replayed.
// The screenshot tour (scripts/tour.sh): every look on every screen size, a
// big drop and its win, a tall board turned mid-level.
INSTANTIATE_TEST_SUITE_P(Levels, GameplayEndToEnd,
                         ::testing::Values(ScriptRun{"gameplay_burst", "gameplay", 1},
                                           ScriptRun{"gameplay_drop_and_win", "gameplay", 2},
                                           ScriptRun{"gameplay_locks", "gameplay", 3},
                                           ScriptRun{"gameplay_out_of_moves", "flow", 3},
                                           ScriptRun{"texts_russian", "gameplay", 4, "ru_RU.UTF-8"},
                                           ScriptRun{"texts_chinese", "gameplay", 4, "zh_CN.UTF-8"},
                                           ScriptRun{"tour_specials", "tour", 1}, ScriptRun{"tour_drop", "tour", 2},
                                           ScriptRun{"tour_tall", "tour", 3}),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
}  // namespace hexpop
