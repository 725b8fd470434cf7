// The app shell end to end, through the program as a player starts it: a
// fresh data directory, a fixed seed, the scripted driver. The runs share
// one data directory in order, so each starts where the one before left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

class ShellEndToEnd : public ::testing::Test {
 protected:
  // One start of the program in the loading scene, driven by the script.
  void Start(const std::string& script, const std::string& options = "") {
    const ProgramRun run = Program("--headless --seed 7 " + options + "--data-dir " + Quoted(data_.path()) +
                                   " --scene loading --script " + Quoted(testing::kAppScripts / (script + ".txt")));
    testing::ExpectScriptPassed(run);
  }

  testing::TempDirectory data_{"shell"};
};

// Consent on the first start only; the sound switch survives a restart;
// into a level and back behind the fade.
TEST_F(ShellEndToEnd, ConsentOnceThenSettingsThatLastAndTheSceneChain) {
  Start("shell_first_start");
  Start("shell_second_start");
  Start("shell_sound_kept");
}

// The colour-blind switch survives a restart and marks the balls of the
// level; switched over an open level, the balls on the board follow; the
// --colour-blind option turns it on whatever was stored.
TEST_F(ShellEndToEnd, TheColourBlindSwitchLastsAndMarksTheOpenLevel) {
  Start("shell_first_start");
  Start("shell_colour_blind_on");
  Start("shell_colour_blind_kept");
  Start("shell_colour_blind_flag", "--colour-blind ");
}

TEST_F(ShellEndToEnd, TheResumeBreakComesOnlyAfterAMinuteAway) {
  Start("shell_first_start");
  Start("shell_resume");
}

TEST_F(ShellEndToEnd, ConsoleCommandsChangeCoinsAndLevelAndDeleteEveryKey) {
  Start("shell_first_start");
  Start("shell_console");
}

// Winning the highest opened level at the rating level: the map that opens
// the next level offers the rating panel, once (the debug key W wins).
TEST_F(ShellEndToEnd, TheRatingPanelIsOfferedOnceFromTheRatingLevel) {
  Start("shell_first_start");
  Start("shell_reach_rating_level");
  Start("shell_rating", "--debug-console ");
}

// A damaged map scene brings the player back to the loading scene with a
// message panel instead of a black window.
TEST_F(ShellEndToEnd, ABrokenSceneGivesTheLoadingSceneWithAMessage) {
  const fs::path assets = data_ / "assets";
  fs::create_directories(assets);
  fs::copy(std::getenv("HEXPOP_ASSETS"), assets, fs::copy_options::recursive);
  std::ofstream(assets / "Scenes" / "map.json", std::ios::trunc) << "{ \"roots\": [ broken";
  const std::string shipped = std::getenv("HEXPOP_ASSETS");
  setenv("HEXPOP_ASSETS", assets.c_str(), 1);
  Start("shell_broken_map");
  setenv("HEXPOP_ASSETS", shipped.c_str(), 1);
}

// The screenshot tour of the shell (scripts/tour.sh), shots into the data
// directory: every panel on three screen shapes, the developer console.
TEST_F(ShellEndToEnd, TheShellTourShowsEveryPanelOnEveryScreenShape) {
  fs::create_directories(data_.path());
  const fs::path previous = fs::current_path();
  fs::current_path(data_.path());
  const ProgramRun run = Program("--headless --debug-console --seed 7 --data-dir " + Quoted(data_ / "data") +
                                 " --scene loading --script " + Quoted(testing::kAppScripts / "tour_shell.txt"));
  fs::current_path(previous);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(fs::exists(data_ / "shell_console_1280x720.png"));
}

// The debug keys belong to the developer console: a player pressing S in a
// level wins no stars; with --debug-console the key works.
TEST_F(ShellEndToEnd, TheDebugKeysWorkOnlyWithTheDebugConsole) {
  for (const char* option : {"", "--debug-console "}) {
    const ProgramRun run = Program(std::string("--headless --seed 7 ") + option + "--data-dir " + Quoted(data_.path()) +
                                   " --level 1 --script " + Quoted(testing::kAppScripts / "shell_debug_keys.txt"));
    const bool debug = *option != 0;
    EXPECT_EQ(run.code, debug ? 1 : 0) << run.output;
    if (debug) {
      EXPECT_NE(run.output.find("expected States.stars == 0, found 3"), std::string::npos) << run.output;
    }
  }
}

}  // namespace
}  // namespace hexpop
