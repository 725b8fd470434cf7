// The boosters played through the program, as a person would: the scripted
// driver charges, selects, cancels and fires boosters on the small levels of
// tests/data/levels/boosters.txt (packed here first), on a fixed seed. Owned
// counts are written into the data directory's store before the run, as an
// earlier purchase would have left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/key_value_store.h"
#include "support/end_to_end.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::ProgramRun;
using testing::Quoted;

struct BoosterRun {
  const char* name;
  int level;  // 0: from the map, as a player picks a level
  std::vector<std::pair<const char*, int>> owned;  // store key, count
  std::vector<const char*> scripts;                // run one after the other on the same data
};

void PrintTo(const BoosterRun& run, std::ostream* os) { *os << run.name; }

class BoostersEndToEnd : public ::testing::TestWithParam<BoosterRun> {
 protected:
  static void SetUpTestSuite() {
    dir_.emplace("boosters");
    testing::PackTestLevels("boosters", dir_->path());
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static inline std::optional<testing::TempDirectory> dir_;
};

TEST_P(BoostersEndToEnd, TheScriptsPass) {
  const BoosterRun& p = GetParam();
  const fs::path data = *dir_ / (std::string("data_") + p.name);
  fs::create_directories(data);
  {
    engine::KeyValueStore store(data / "store.sqlite");
    for (const auto& [key, count] : p.owned) store.SetInt(key, count);
    ASSERT_TRUE(store.Save());
  }
  const fs::path previous = fs::current_path();
  fs::current_path(dir_->path());
  for (const char* script : p.scripts) {
    const std::string start = p.level > 0 ? " --level " + std::to_string(p.level) : std::string(" --scene map");
    const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(data) + " --levels " +
                                   Quoted(*dir_ / "boosters.bytes") + start + " --script " +
                                   Quoted(testing::kAppScripts / (std::string(script) + ".txt")));
    testing::ExpectScriptPassed(run, script);
  }
  fs::current_path(previous);
}

// Level 2: two drops of ten charge the bomb to full, a tap before that goes
// to the purchase, the free bomb blasts its ring and spends nothing. With two
// owned: select, cancel, fire one; after a restart one is left.
// Level 3: the rocket strikes one ball per row, the lightning clears a row;
// with none owned, a lightning bought on the purchase panel is loaded at once.
// Level 4: the rainbow takes its neighbours' groups.
// Level 1 from the map: the play panel's aim line (whole or cut short) and
// switch (a third launcher ball, the swap turns three).
INSTANTIATE_TEST_SUITE_P(
    Levels, BoostersEndToEnd,
    ::testing::Values(BoosterRun{"bomb_charge", 2, {}, {"boosters_bomb_charge"}},
                      BoosterRun{"owned_bomb", 2, {{"item_bomb_count", 2}},
                                 {"boosters_owned_bomb", "boosters_owned_bomb_restart"}},
                      BoosterRun{"rocket_lightning", 3, {{"item_rocket_count", 1}, {"item_lightning_count", 1}},
                                 {"boosters_rocket_lightning"}},
                      BoosterRun{"rainbow", 4, {{"item_rainbow_count", 1}}, {"boosters_rainbow"}},
                      BoosterRun{"buy_lightning", 3, {}, {"boosters_buy_lightning"}},
                      BoosterRun{"aim_switch", 0, {{"item_switch_count", 1}}, {"boosters_aim_switch"}},
                      BoosterRun{"aim_off", 0, {}, {"boosters_aim_off"}}),
    [](const ::testing::TestParamInfo<BoosterRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexpop
