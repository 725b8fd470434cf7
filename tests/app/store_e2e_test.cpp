// The shop end to end, through the program as a player meets it: the map,
// the shop, the store's sheet, and what each answer of the store leaves;
// then kills at each step of a purchase and the start after. Each run has a
// fresh data directory, a fixed seed and the store settings of its case.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/end_to_end.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::Program;
using testing::ProgramRun;
using testing::Quoted;

// A file that cannot be opened reads as empty text, not as an error. A missing ledger therefore
// shows up later, when the JSON parser throws on the empty input.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StoreEndToEnd : public ::testing::Test {
 protected:
  // A script: the map, the shop, the first coin pack's sheet, then `ending`.
  fs::path Script(const std::string& ending) {
    const fs::path script = data_ / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(script) << ReadText(testing::kAppScripts / "store_open_and_buy.txt") << ending;
    return script;
  }
  // Child takes this list as it is, while Run quotes the same list into one line, so both kinds of
  // start get the same flags. A call rewrites store.json, so the settings of an earlier start do
  // not carry over.
  std::vector<std::string> Arguments(const fs::path& script, const std::string& storeSettings) {
    const fs::path settings = data_ / "store.json";
    std::ofstream(settings) << storeSettings;
    return {"--headless", "--seed", "7", "--data-dir", data_.path().string(), "--store", settings.string(),
            "--scene",    "map",    "--script", script.string()};
  }
  ProgramRun Run(const fs::path& script, const std::string& storeSettings = "{}") {
    std::string line;
    for (const std::string& a : Arguments(script, storeSettings)) line += Quoted(a) + " ";
    return Program(line);
  }
  nlohmann::json Ledger() { return nlohmann::json::parse(ReadText(data_ / "store_purchases.json")); }

  // Google Test makes a new fixture for each test, which gives the test its own directory. Starts
  // within one test share it, and so a later start sees the purchases of an earlier one.
  testing::TempDirectory data_{"store"};
};

TEST_F(StoreEndToEnd, ABoughtCoinPackShowsRaisesTheCoinsStopsTheAdsAndIsReportedWithItsRevenue) {
  const ProgramRun run = Run(Script(R"(
click "[StoreDialog]/Sheet/Buy"
wait 1.5
expect Canvas/Panels/PanelPurchased:CanvasGroup.alpha == 1
expect Canvas/Panels/PanelShop:CanvasGroup.alpha == 0
expect States.coin == 120
expect Utils.noAds == true
)"));
  ASSERT_EQ(run.code, 0) << run.output;
  // A separate start reads the events from the same data directory, so the event is found only if
  // the first run left it on disk.
  const ProgramRun events = Program("events --json --name iap_success --data-dir " + Quoted(data_.path()));
  ASSERT_EQ(events.code, 0) << events.output;
  const nlohmann::json ledger = Ledger();
  // This has to stop the test on a wrong count: the ledger is const, and indexing a const JSON
  // array past its end is undefined.
  ASSERT_EQ(ledger["purchases"].size(), 1u);
  EXPECT_TRUE(ledger["purchases"][0]["consumed"].get<bool>());
  const std::string order = ledger["purchases"][0]["orderId"];
  EXPECT_NE(events.output.find("\"trans_id\":\"" + order + "\""), std::string::npos) << events.output;
  EXPECT_NE(events.output.find("\"value\":0.99"), std::string::npos) << events.output;
}

TEST_F(StoreEndToEnd, ACancelChangesNothingAndAStoreErrorIsShownAndGrantsNothing) {
  struct Row {
    const char* name;
    const char* settings;
    const char* ending;
  };
  const Row rows[] = {
      {"cancel", "{}", R"(
click "[StoreDialog]/Sheet/Cancel"
wait 1.5
expect Canvas/Panels/PanelShop:CanvasGroup.alpha == 1
)"},
      {"store error", R"({"outcome": "error", "error": "Payment declined"})", R"(
click "[StoreDialog]/Sheet/Buy"
wait 1.5
expect Canvas/Panels/PanelMessage:CanvasGroup.alpha == 1
expect Canvas/Panels/PanelMessage/Panel/Content/Text:Text.text == "Payment declined"
)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Neither outcome may touch the balance: it starts at 20 coins, and a granted pack would make
    // it 120.
    const ProgramRun run = Run(Script(std::string(row.ending) + "expect States.coin == 20\nexpect Utils.noAds == false\n"),
                               row.settings);
    EXPECT_EQ(run.code, 0) << run.output;
    // The rows share one fixture, so what this row saved is wiped. The directory itself must come
    // back, because opening a stream for the next script does not create it.
    fs::remove_all(data_.path());
    fs::create_directories(data_.path());
  }
}

// A kill at each step between the store's answer and the saved grant: the
// next start grants the pack once and the store has it consumed; the start
// after that grants nothing more.
TEST_F(StoreEndToEnd, AKillAtAnyStepOfAPurchaseLosesNothingAndGrantsOnce) {
  for (const char* step : {"purchase.replied", "purchase.noted", "purchase.consumed", "purchase.granted"}) {
    SCOPED_TRACE(step);
    {
      // The block ends the child before the next start uses the same directory. The script waits 3
      // after the click so that the purchase can reach the named step before the script runs out.
      Child child(Arguments(Script("click \"[StoreDialog]/Sheet/Buy\"\nwait 3\n"), "{}"),
                  {std::string("HEXPOP_CRASH_AT=") + step});
      const ProgramRun killed = child.Wait();
      // SIGKILL cannot be caught, so the program gets no chance to save or tidy up on its way out.
      // The log line checked next ties the death to the step under test.
      ASSERT_EQ(killed.signal, SIGKILL) << killed.output;
      ASSERT_NE(killed.output.find(std::string("[crash] killed at ") + step), std::string::npos);
    }
    const fs::path after = data_ / "after.txt";
    std::ofstream(after) << ReadText(testing::kAppScripts / "store_after_kill.txt");
    ProgramRun run = Run(after);
    EXPECT_EQ(run.code, 0) << run.output;
    const nlohmann::json ledger = Ledger();
    ASSERT_EQ(ledger["purchases"].size(), 1u);
    EXPECT_TRUE(ledger["purchases"][0]["consumed"].get<bool>());
    // A third start on the same data: 20 coins plus one pack of 100 is 120, where a second grant
    // would show 220.
    std::ofstream(after) << "wait 2\nexpect States.coin == 120\n";
    run = Run(after);
    EXPECT_EQ(run.code, 0) << run.output;
    fs::remove_all(data_.path());
    fs::create_directories(data_.path());
  }
}

TEST_F(StoreEndToEnd, ABoosterButtonSellsItsBoosterForCoinsOnlyWithEnoughCoins) {
  const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(data_.path()) + " --level 1 --script " +
                                 Quoted(testing::kAppScripts / "store_booster_for_coins.txt"));
  EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(StoreEndToEnd, FreeCoinsForAVideoWatchedToTheEnd) {
  const fs::path ads = data_ / "ads.json";
  std::ofstream(ads) << R"({"rewarded_seconds": 2, "init_delay": 0.2, "load_delay": 0.2})";
  const ProgramRun run = Program("--headless --seed 7 --data-dir " + Quoted(data_.path()) + " --ads " + Quoted(ads) +
                                 " --scene map --script " + Quoted(testing::kAppScripts / "store_free_coins.txt"));
  EXPECT_EQ(run.code, 0) << run.output;
}

}  // namespace
}  // namespace hexpop
