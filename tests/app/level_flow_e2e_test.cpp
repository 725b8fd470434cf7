// The campaign as a player goes through it: the map, a level's play panel,
// the level, its win and back to the map with the stars kept, through the
// program on tests/data/levels/flow.txt with a fixed seed. The runs share
// one fresh data directory in order, so each starts where the one before left.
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

class LevelFlowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hexpop_level_flow_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const ProgramRun pack =
        Program("levels pack " + Quoted(kTestDir / "../data/levels/flow.txt") + " " + Quoted(dir_ / "flow.bytes"));
    ASSERT_EQ(pack.code, 0) << pack.output;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // One start of the program on the map, driven by the script.
  void Start(const std::string& script) {
    const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(dir_ / "data") + " --levels " +
                                   Quoted(dir_ / "flow.bytes") + " --scene map --script " +
                                   Quoted(kTestDir / "scripts" / (script + ".txt")));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("commands passed"), std::string::npos) << run.output;
  }

  fs::path dir_;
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
  fs::current_path(dir_);
  const ProgramRun map = Program("--headless --seed 7 --data-dir " + Quoted(dir_ / "tour") + " --levels " +
                                 Quoted(dir_ / "flow.bytes") + " --scene map --script " +
                                 Quoted(kTestDir / "scripts" / "tour_flow.txt"));
  const ProgramRun out = Program("--headless --seed 7 --data-dir " + Quoted(dir_ / "tour_out") + " --levels " +
                                 Quoted(dir_ / "flow.bytes") + " --level 3 --script " +
                                 Quoted(kTestDir / "scripts" / "tour_flow_out.txt"));
  fs::current_path(previous);
  EXPECT_EQ(map.code, 0) << map.output;
  EXPECT_EQ(out.code, 0) << out.output;
  EXPECT_TRUE(fs::exists(dir_ / "flow_failed_1280x720.png"));
}

}  // namespace
}  // namespace hexpop
