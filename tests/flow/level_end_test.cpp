// The end of a level in the shipped game scene: the win sequence with its
// bonus balls and stored best, the failure, and the out-of-moves offer.
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "flow/level_record.h"
#include "flow_fixture.h"
#include "shell/utils.h"
#include "state/ui/ui_manager.h"

namespace hexpop {
namespace {

using testing::FlowTest;

class LevelEnd : public FlowTest {};

// Four moves left: the waiting ball (two with the switch booster) flies
// first, then new balls until four have flown, 300 points each.
TEST_F(LevelEnd, AWinWithMovesLeftFiresThemAsBonusBallsAndStoresTheResultOnce) {
  for (bool withSwitch : {false, true}) {
    SCOPED_TRACE(withSwitch ? "switch" : "no switch");
    States::boostSwitch = withSwitch;
    UIGame& game = Play(1);
    // After the winning shot the launcher is empty.
    engine::World::DestroyImmediate(game.ballCatapult->gameObject());
    ASSERT_TRUE(game.ballSecond);
    ASSERT_EQ(bool(game.ballSecond2), withSwitch);
    engine::Ref<Ball> waiting = game.ballSecond, last = game.ballSecond2;
    States::limitAmount = 4;
    States::SetScore(250);
    engine::LogCapture log;
    game.OnWin();
    game.OnWin();  // runs once
    EXPECT_EQ(Utils::gameStatus(), GameState::Win);
    loop_.AdvanceSeconds(5);
    EXPECT_EQ(States::Score(), 250 + 4 * 300);
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(last);
    EXPECT_FALSE(game.ballSecond);
    EXPECT_EQ(States::limitAmount, 4);
    EXPECT_TRUE(IsShown("PanelWin"));
    EXPECT_TRUE(log.Contains("] OnLevelWin {level:1,leftballs:0,leftshoot:4,stars:3"));
    EXPECT_EQ(LevelRecord::StoredStars(1), 3);
    EXPECT_EQ(LevelRecord::StoredScore(1), 1450);
    EXPECT_EQ(Utils::wonLevel(), 1);
    EXPECT_FALSE(engine::Store().HasUnsavedChanges());
  }
}

TEST_F(LevelEnd, AWorseWinKeepsTheStoredBest) {
  engine::Store().SetInt(LevelRecord::StarsKey(1), 3);
  engine::Store().SetInt(LevelRecord::ScoreKey(1), 99999);
  UIGame& game = Play(1);
  States::limitAmount = 0;
  game.OnWin();
  loop_.AdvanceSeconds(4);
  EXPECT_TRUE(IsShown("PanelWin"));
  EXPECT_EQ(LevelRecord::StoredStars(1), 3);
  EXPECT_EQ(LevelRecord::StoredScore(1), 99999);
}

TEST_F(LevelEnd, AFailureDropsTheBoardAndOpensTheFailedPanelWithTheBoostersReset) {
  UIGame& game = Play(1);
  States::boostAim = false;
  States::boostSwitch = true;
  engine::LogCapture log;
  game.OnFailed();
  EXPECT_TRUE(log.Contains("] OnLevelFail {level:1,leftballs:33,leftshoot:0,stars:0"));
  EXPECT_TRUE(game.balls().empty());
  loop_.AdvanceSeconds(3);
  EXPECT_TRUE(IsShown("PanelFailed"));
  EXPECT_TRUE(States::boostAim);
  EXPECT_FALSE(States::boostSwitch);
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
  EXPECT_FALSE(engine::Store().Has(LevelRecord::StarsKey(1)));
  EXPECT_EQ(Utils::wonLevel(), 0);
}

TEST_F(LevelEnd, EachExtraMovesOfferShowsOnceALevel) {
  UIGame& game = Play(1);
  ASSERT_TRUE(game.moves10 && game.moves3);
  EXPECT_FALSE(game.moves10->activeSelf());
  game.ShowMoves10();
  EXPECT_TRUE(game.moves10->activeSelf());
  EXPECT_FALSE(game.moves3->activeSelf());
  game.moves10->SetActive(false);
  game.ShowMoves10();  // 10 moves left again, after moves were bought
  EXPECT_FALSE(game.moves10->activeSelf());
  game.ShowMoves3();
  EXPECT_TRUE(game.moves3->activeSelf());
}

// The offer buys 5 moves for 10 coins, or nothing with fewer coins.
TEST_F(LevelEnd, TheOutOfMovesPanelSellsFiveMovesForTenCoinsOrNothing) {
  UIGame& game = Play(1);
  States::limitAmount = 0;
  game.isOut = true;
  UIManager::OpenUI("PanelOut", "Panels");
  loop_.AdvanceSeconds(1);
  ASSERT_TRUE(IsShown("PanelOut"));
  engine::GameObject* panel = engine::GameObject::FindInScenes("Canvas")->Find("Panels/PanelOut");
  States::coin = 9;
  panel->SendMessage("OnBtnConfirm");
  loop_.AdvanceSeconds(1);
  EXPECT_EQ(States::coin, 9);
  EXPECT_EQ(States::limitAmount, 0);
  EXPECT_TRUE(IsShown("PanelOut"));
  States::coin = 25;
  engine::LogCapture log;
  panel->SendMessage("OnBtnConfirm");
  loop_.AdvanceSeconds(1);
  EXPECT_EQ(States::coin, 15);
  EXPECT_EQ(States::limitAmount, 5);
  EXPECT_FALSE(IsShown("PanelOut"));
  EXPECT_TRUE(log.Contains("] OnBuyMoves5 {"));
}

}  // namespace
}  // namespace hexpop
