// The game session's one reset, after a level really played in this process:
// every static the game folders registered is back at its start value.
#include "app/game_session_setup.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "monetization/ad_manager.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"
#include "support/game_reset.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

int RunApp(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = AppMain(int(argv.size()), argv.data());
  const std::string printed = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << printed;
  return code;
}

TEST(GameSessionReset, AfterAPlayedLevelEveryRegisteredStaticIsBackAtItsStartValue) {
  const testing::TempDirectory dir("session");
  const fs::path levels = dir / "gameplay.bytes";
  const fs::path scripts = fs::path(HEXPOP_TESTS_DIR) / "app";
  ASSERT_EQ(RunApp({"hexpop", "levels", "pack", (scripts / "../data/levels/gameplay.txt").string(), levels.string()}), 0);
  // Level 3 is started and shot at (tests/app/scripts/gameplay_locks.txt).
  ASSERT_EQ(RunApp({"hexpop", "--headless", "--seed", "7", "--data-dir", (dir / "data").string(), "--levels",
                 levels.string(), "--level", "3", "--script", (scripts / "scripts/gameplay_locks.txt").string()}),
            0);

  GameSession& session = GameSession::Current();
  const std::vector<std::string> played = session.statics().Changed();
  for (const char* name : {"States.score", "States.limitAmount", "States.openLevel", "States.items",
                           "AdManager.interstitialWeight", "Localization.translates"})
    EXPECT_THAT(played, ::testing::Contains(name)) << "the level did not change " << name;
  EXPECT_NE(Utils::gameStatus(), GameState::Map);

  OpenGameSession();
  EXPECT_THAT(session.statics().Changed(), ::testing::IsEmpty());
  EXPECT_EQ(Utils::gameStatus(), GameState::Map);
  // The start values are the declared ones, not those of some later moment.
  EXPECT_EQ(States::lastLevel, 1);
  EXPECT_EQ(States::coin, 20);
  EXPECT_EQ(States::openLevel, 0);
  EXPECT_EQ(AdManager::interstitialWeight, 0.f);
  EXPECT_TRUE(States::items.empty());
}

}  // namespace
}  // namespace hexpop
