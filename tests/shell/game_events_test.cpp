/*
 * Reports a series of reached levels through GameEvents and compares the recorded rows with the
 * expected names in order. The game is started first and given a second to run, since events sent
 * before the start are only logged.
 */
#include "shell/game_events.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/services_game_fixture.h"

namespace hexpop {
namespace {

class GameEventsTest : public testing::ServicesGameTest {};

// The attribution service hears of reaching levels 5, 7, 10, 15 and 20 only;
// every level reached is an analytics event.
TEST_F(GameEventsTest, ReachingAMilestoneLevelAlsoSendsItsGameComplete) {
  Install();
  StartGame();
  loop_.AdvanceSeconds(1);
  // 4, 6 and 21 lie around the milestones and add no event of their own: eight level changes and
  // five milestones make 13 names.
  for (int level : {4, 5, 6, 7, 10, 15, 20, 21}) GameEvents::LevelReached(level);
  std::vector<std::string> expected = {"OnLevelChange", "OnLevelChange", "game_complete_5",  "OnLevelChange",
                                       "OnLevelChange", "game_complete_7", "OnLevelChange", "game_complete_10",
                                       "OnLevelChange", "game_complete_15", "OnLevelChange", "game_complete_20",
                                       "OnLevelChange"};
  std::vector<std::string> names;
  // Leaves out the start's own events and the attribution copies.
  for (const services::EventRow& row : Rows())
    if (row.sink == "analytics" && (row.name == "OnLevelChange" || row.name.starts_with("game_complete")))
      names.push_back(row.name);
  EXPECT_EQ(names, expected);
  std::vector<std::string> attribution = EventNames("attribution");
  for (const char* milestone : {"game_complete_5", "game_complete_20"})
    EXPECT_NE(std::ranges::find(attribution, Utils::AdjustEvents.at(milestone)), attribution.end()) << milestone;
}

}  // namespace
}  // namespace hexpop
