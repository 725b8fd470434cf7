// SIGTERM, SIGINT and SIGHUP sent to a running session: the program saves the
// store and ends; a player's session with status 0, a scripted one with
// status 1 and the line it had reached. The script writes a screenshot to its
// own output when it is ready, so the test knows when to send the signal
// without any timing.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <string>

#include "engine/store/key_value_store.h"
#include "support/end_to_end.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

// A PNG ends with its IEND chunk.
constexpr std::string_view kScreenshotEnd = "IEND";

class StopSignals : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    dir_.emplace("signals");
    levels_ = testing::PackTestLevels("gameplay", dir_->path());
    // Wins level 2 (see gameplay_drop_and_win.txt), then waits for good.
    std::ifstream win(testing::kAppScripts / "gameplay_drop_and_win.txt");
    std::ofstream script(*dir_ / "win_then_wait.txt");
    for (std::string line; std::getline(win, line) && !line.starts_with("click");) script << line << "\n";
    script << "screenshot /dev/stderr\nwait 1000000\n";
  }
  static void TearDownTestSuite() { dir_.reset(); }

  fs::path DataDir(const std::string& kind) const { return *dir_ / (kind + std::to_string(GetParam())); }

  static inline std::optional<testing::TempDirectory> dir_;
  static inline fs::path levels_;
};

TEST_P(StopSignals, AScriptedSessionSavesTheWonLevelAndSaysWhereItStopped) {
  const fs::path data = DataDir("script");
  testing::Child child({"--headless", "--seed", "7", "--data-dir", data.string(), "--levels", levels_.string(), "--level",
                     "2", "--script", (*dir_ / "win_then_wait.txt").string()});
  ASSERT_TRUE(child.ReadUntil(kScreenshotEnd));
  child.Signal(GetParam());
  testing::ProgramRun run = child.Wait();
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 1);
  const std::string stopped = "win_then_wait.txt:28: stopped by SIG" + std::string(sigabbrev_np(GetParam()));
  EXPECT_NE(run.output.find(stopped), std::string::npos) << run.output.substr(run.output.rfind('\n', run.output.size() - 2));
  EXPECT_EQ(engine::KeyValueStore(data / "store.sqlite").GetInt("wonLevel"), 2);
}

TEST_P(StopSignals, APlayersSessionSavesAndEndsWithStatusZero) {
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "offscreen window");
    const fs::path data = DataDir(headless ? "headless" : "window");
    // Level 9 is not in the file: the game logs that once the first scene
    // and the game state are set up, which is the moment to send the signal.
    std::vector<std::string> args{"--data-dir", data.string(), "--levels", levels_.string(), "--level", "9"};
    if (headless) args.push_back("--headless");
    // The display driver's own allocations at exit are not the program's leaks.
    testing::Child child(args, headless ? std::vector<std::string>{} : std::vector<std::string>{"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(child.ReadUntil("playing a stand-in board"));
    child.Signal(GetParam());
    testing::ProgramRun run = child.Wait();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(engine::KeyValueStore(data / "store.sqlite").GetString("__mvvm__coin"), "20");
  }
}

INSTANTIATE_TEST_SUITE_P(EachSignal, StopSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace hexpop
