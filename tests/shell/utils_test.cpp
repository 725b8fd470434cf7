// Utils on a temporary store: the persisted keys, coins, the page links
// without an opener, the debug console's answers and the resume break's
// conditions.
#include "shell/utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "monetization/ad_manager.h"
#include "services/debug_console.h"
#include "services/wall_clock.h"
#include "shell/firebase_manager.h"
#include "state/states.h"
#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

using testing::ServicesGameTest;

class UtilsTest : public ServicesGameTest {};

// Each key's value when absent, and when the store holds another kind of
// entry under it (read as the default, with one line naming the key).
TEST_F(UtilsTest, PersistedKeysReadTheirDefaultsAndAnEntryOfTheWrongKindAsItsDefault) {
  struct Row {
    const char* key;
    std::function<std::string()> read;
    // The default as text, since each reader's result is turned into a string for comparison.
    std::string absent;
    // True for the two keys whose reader also stores the default it returns.
    bool writtenOnFirstRead;
  } rows[] = {
      {"agreeGDPR", [] { return std::to_string(Utils::agreeGDPR()); }, "0", false},
      {"noAds", [] { return std::to_string(Utils::noAds()); }, "0", false},
      {"wonLevel", [] { return std::to_string(Utils::wonLevel()); }, "0", false},
      {"showRating", [] { return std::to_string(Utils::showRating()); }, "1", false},
      {"ballGroupId", [] { return std::to_string(Utils::ballGroupId()); }, "0", false},
      {"PackageChannel", [] { return Utils::PackageChannel(); }, "PUBLISH_GOOGLEPLAY", true},
      {"FirstVersion", [] { return Utils::FirstVersion(); }, engine::Application::version(), true},
  };
  engine::KeyValueStore& store = engine::Store();
  for (const Row& row : rows) {
    // Removes what the row before left, so that the key is really absent.
    store.DeleteAll();
    EXPECT_EQ(row.read(), row.absent) << row.key;
    EXPECT_EQ(store.Has(row.key), row.writtenOnFirstRead) << row.key;

    // In this table the keys written on first read are exactly the text keys, so the flag also
    // tells which kind of entry is the wrong one: a number for a text key, a text for the others.
    const bool textKey = row.writtenOnFirstRead;
    if (textKey)
      store.SetInt(row.key, 3);
    else
      store.SetString(row.key, "yes");
    // A new capture for each row, so the line naming the key must come from the read below.
    engine::LogCapture capture;
    // The stored 3 or "yes" is not converted; the default comes back.
    EXPECT_EQ(row.read(), row.absent) << row.key;
    EXPECT_TRUE(capture.Contains("\"" + std::string(row.key) + "\"")) << row.key;
  }
}

TEST_F(UtilsTest, SettersPersistAndOnlyEnoughCoinsAreSpent) {
  Utils::SetAgreeGDPR(true);
  Utils::SetShowRating(false);
  Utils::SetWonLevel(12);
  EXPECT_EQ(engine::Store().GetInt("agreeGDPR"), 1);
  // With a default of 1, the 0 can only come from the store.
  EXPECT_EQ(engine::Store().GetInt("showRating", 1), 0);
  EXPECT_EQ(Utils::wonLevel(), 12);

  States::coin = 20;
  // 21 against 20 coins is refused without a partial payment; exactly 20 is accepted and leaves 0.
  EXPECT_FALSE(Utils::TrySpendCoins(21));
  EXPECT_EQ(States::coin, 20);
  EXPECT_TRUE(Utils::TrySpendCoins(20));
  EXPECT_EQ(States::coin, 0);
  Utils::AddCoins(500);
  EXPECT_EQ(States::coin, 500);
}

// Without the desktop's opener the links say so instead of asking into the void.
TEST_F(UtilsTest, ThePageLinksWithoutAnOpenerLogALineAndOpenNothing) {
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The temporary directory holds no xdg-open, so the search for an opener fails. The old path is
  // put back before the checks.
  setenv("PATH", dir_.c_str(), 1);
  engine::LogCapture capture;
  Utils::OpenPrivacy();
  Utils::OpenServices();
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(capture.Contains("no page opener (xdg-open)"));
  EXPECT_FALSE(capture.Contains("Application.OpenURL"));
}

TEST_F(UtilsTest, TheConsoleAnswersUnknownWordsWithItsHelpAndDelEmptiesTheSavedStore) {
  Utils::RegisterConsoleCommands();
  const std::string help = services::DebugConsole::Run("jump high");
  for (const char* line : {"coin: 添加金币", "lose: 游戏结束", "level: 设置通关等级", "del: 清楚数据"})
    EXPECT_NE(help.find(line), std::string::npos) << line << " in " << help;
  // Without a number the command answers with its usage and an example.
  EXPECT_EQ(services::DebugConsole::Run("coin"), "coin: a whole number is needed, e.g. \"coin 500\"");

  Utils::SetAgreeGDPR(true);
  engine::Store().SetString("PackageChannel", "PREINSTALLED");
  // Puts both entries on disk first, so that "del" has something to remove there.
  engine::Store().Save();
  EXPECT_EQ(services::DebugConsole::Run("del"), "ok");
  // Closing drops the copy in memory; the next Store() call reads the file again.
  engine::CloseStore();  // what is on disk
  EXPECT_FALSE(engine::Store().Has("agreeGDPR"));
  EXPECT_FALSE(engine::Store().Has("PackageChannel"));
  services::DebugConsole::Reset();
}

// The resume break stops early under each condition; past them all it
// reaches for its overlay, which this test has none of.
TEST_F(UtilsTest, TheResumeBreakRunsOnlyLongAfterThePauseAndTheLastAd) {
  // Moves the clock far enough that now - 100 below is still a time after the start.
  loop_.AdvanceSeconds(200);
  // The pause is measured on the engine's clock, but the last ad in Unix time; the rows must set
  // each on its own clock.
  const double now = engine::CurrentTime().realtimeSinceStartup;
  struct Row {
    const char* what;
    // Spoils one condition of the state that the loop sets up, or none in the first row.
    std::function<void()> arrange;
    bool reachesTheOverlay;
  } rows[] = {
      {"long after the pause", [] {}, true},
      {"the break is switched off", [] { FirebaseManager::cfg.config_enable_splash_ad = false; }, false},
      {"back within the cool-down", [now] { Utils::gamePauseTime = now - 30; }, false},
      {"an ad 10 s ago", [] { AdManager::lastInterstitialTime = services::UnixTimeNow() - 10; }, false},
      {"during a fade", [] { Utils::isFading = true; }, false},
      {"during a break", [] { Utils::isSplashing = true; }, false},
  };
  for (const Row& row : rows) {
    // The state in which nothing stops the break: default configuration, a pause 100 seconds ago,
    // no fade or break, and no recent ad. It is set again for each row, so one row's change does
    // not reach the next.
    FirebaseManager::cfg = {};
    Utils::gamePauseTime = now - 100;
    Utils::isFading = Utils::isSplashing = false;
    AdManager::lastADTime = AdManager::lastInterstitialTime = 0;
    row.arrange();
    engine::LogCapture capture;
    engine::Task<> pause = Utils::Splash();
    loop_.RunFrames(2);
    // A fault is the sign that all conditions were passed, because the overlay is missing here. A
    // break that stops early ends without one.
    EXPECT_EQ(pause.IsFaulted(), row.reachesTheOverlay) << row.what;
    EXPECT_TRUE(capture.Contains("Splash")) << row.what;
    if (row.reachesTheOverlay) {
      // The flag must be cleared even when the break fails; left set, it would block later breaks,
      // as the row "during a break" shows.
      EXPECT_FALSE(Utils::isSplashing) << row.what;
    }
  }
  // The last row leaves isSplashing set, and these statics outlive the test.
  Utils::isFading = Utils::isSplashing = false;
}

}  // namespace
}  // namespace hexpop
