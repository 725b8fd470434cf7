// The campaign as a player goes through it: the map, a level's play panel,
// the level, its win and back to the map with the stars kept, through the
// program on tests/data/levels/flow.txt with a fixed seed. The runs share
// one fresh data directory in order, so each starts where the one before left.
#include <gtest/gtest.h>

#include <filesystem>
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

class LevelFlowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { testing::PackTestLevels("flow", dir_.path()); }

  // One start of the program on the map, driven by the script.
  void Start(const std::string& script) {
    const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(dir_ / "data") + " --levels " +
                                   Quoted(dir_ / "flow.bytes") + " --scene map --script " +
                                   Quoted(testing::kAppScripts / (script + ".txt")));
    testing::ExpectScriptPassed(run);
  }

  testing::TempDirectory dir_{"level-flow"};
};

// Level 1 won with moves left: bonus balls, the win panel's stars, "next"
// moves the marker on and opens level 2's play panel by itself. After a
// restart level 1 still has its stars; level 2 paused and left is not won.
TEST_F(LevelFlowEndToEnd, AWonLevelKeepsItsStarsAndOpensTheNextAndALeftOneIsNotCounted) {
  Start("flow_win_next");
  Start("flow_restart");
}

// The screenshot tour of the level flow (scripts/tour.sh) keeps working.
TEST_F(LevelFlowEndToEnd, TheLevelFlowTourShowsEveryPanelOnEveryScreenShape) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_.path());
  const ProgramRun map = Program("--headless --seed 7 --data-dir " + Quoted(dir_ / "tour") + " --levels " +
                                 Quoted(dir_ / "flow.bytes") + " --scene map --script " +
                                 Quoted(testing::kAppScripts / "tour_flow.txt"));
  const ProgramRun out = Program("--headless --seed 7 --data-dir " + Quoted(dir_ / "tour_out") + " --levels " +
                                 Quoted(dir_ / "flow.bytes") + " --level 3 --script " +
                                 Quoted(testing::kAppScripts / "tour_flow_out.txt"));
  fs::current_path(previous);
  EXPECT_EQ(map.code, 0) << map.output;
  EXPECT_EQ(out.code, 0) << out.output;
  EXPECT_TRUE(fs::exists(dir_ / "flow_failed_1280x720.png"));
}

}  // namespace
}  // namespace hexpop
