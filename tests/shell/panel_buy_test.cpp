// The item panel and the reward display in the map scene: a product bought
// with coins or earned with a video, granted once and shown flying to its
// place, and the offers that end with nothing spent.
#include "shell/panel_buy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/ui_get_items.h"
#include "services/desktop/simulated_mediation.h"
#include "state/item.h"
#include "state/ui/ui_tips.h"
#include "support/map_scene_fixture.h"

namespace hexpop {
namespace {

class PanelBuyTest : public testing::MapSceneTest {
 protected:
  // Null while the panel is not shown, so the tests assert it before use.
  PanelBuy* Panel() { return Shown<PanelBuy>("PanelBuy"); }
  int Stock(const char* id) { return States::items.Find(id)->boost(); }
  // Copies of reward icons flying under the UI root.
  int FlyingIcons() {
    int n = 0;
    // Goes by the name "Icon" and looks at direct children of the root only.
    for (const auto& child : UIManager::instance()->gameObject()->children()) n += child->name() == "Icon";
    return n;
  }
};

TEST_F(PanelBuyTest, EnoughCoinsBuyTheBoosterAndTheCallbackRunsAfterTheRewardDisplay) {
  Start();
  States::coin = 100;
  // -1 means not called yet. The callback stores the stock it finds, so the 1 expected later also
  // proves that the bomb was granted before the call.
  int stockWhenCalled = -1;
  PanelBuy::BuyItem("bomb", [&] { stockWhenCalled = Stock("bomb"); });
  loop_.AdvanceSeconds(1);
  ASSERT_TRUE(Panel());
  Panel()->OnBtnConfirm();
  // Long enough for the purchase and the closing of the panel, but short enough to find the reward
  // display still open.
  loop_.AdvanceSeconds(0.5);
  EXPECT_EQ(States::coin, 20) << "the bomb costs 80";
  EXPECT_EQ(Stock("bomb"), 1);
  EXPECT_FALSE(IsShown("PanelBuy"));
  EXPECT_TRUE(IsShown("UIGetItems", UIManager::kTop));
  EXPECT_EQ(stockWhenCalled, -1) << "not before the display has run";
  loop_.AdvanceSeconds(3);
  EXPECT_EQ(stockWhenCalled, 1);
  EXPECT_FALSE(IsShown("UIGetItems", UIManager::kTop));
  EXPECT_EQ(States::products.Find("bomb")->total(), 1);
}

TEST_F(PanelBuyTest, TooFewCoinsShowTheTipSpendNothingAndKeepThePanel) {
  Start();
  States::coin = 30;
  bool called = false;
  PanelBuy::BuyItem("moves10", [&] { called = true; });
  loop_.AdvanceSeconds(1);
  ASSERT_TRUE(Panel());
  Panel()->OnBtnConfirm();
  loop_.AdvanceSeconds(0.5);
  EXPECT_EQ(States::coin, 30);
  // The product is "moves10", but the item it would add to is "moves".
  EXPECT_EQ(Stock("moves"), 0);
  EXPECT_TRUE(IsShown("PanelBuy"));
  UITips* tip = Shown<UITips>("UITips", UIManager::kTop);
  ASSERT_TRUE(tip);
  // The purchase above had made its callback by this time, so a wrong call would have shown up
  // here.
  loop_.AdvanceSeconds(3);
  EXPECT_FALSE(called);
}

TEST_F(PanelBuyTest, AVideoWatchedToTheEndGrantsAndOneClosedEarlyGrantsNothing) {
  // Short delays have an ad loaded within the two seconds below, and a video lasts two seconds.
  Start({}, {.initDelay = 0.1, .loadDelay = 0.1, .rewardedSeconds = 2});
  loop_.AdvanceSeconds(2);
  auto& ads = dynamic_cast<services::SimulatedMediation&>(services::Services::adMediation());
  // Reads the overlay at each press, so one must be showing; the loop asserts that first.
  auto close = [&] { ads.overlay()->gameObject()->Find("Bar/Close")->GetComponent<engine::Button>()->onClick.Invoke(); };
  const int coins = States::coin;
  // 1.0 is less than the two seconds of the video and 2.5 is more, so only the second round may
  // pay.
  for (double watched : {1.0, 2.5}) {
    PanelBuy::BuyItemAd("coins5", nullptr);
    loop_.AdvanceSeconds(1);
    ASSERT_TRUE(Panel());
    EXPECT_TRUE(Panel()->isAd);
    Panel()->OnBtnConfirm();
    loop_.AdvanceSeconds(watched);
    ASSERT_TRUE(ads.overlay());
    close();
    // Lets the panel and any reward display finish before the next offer or the final check.
    loop_.AdvanceSeconds(4);
  }
  EXPECT_EQ(States::coin, coins + 25) << "once, for the video watched to the end";
  EXPECT_FALSE(IsShown("PanelBuy"));
}

TEST_F(PanelBuyTest, AnUnknownProductLeavesThePanelAsItWas) {
  Start();
  PanelBuy::BuyItem("rocket", nullptr);
  loop_.AdvanceSeconds(1);
  ASSERT_TRUE(Panel());
  // The unknown id must neither clear the item shown nor replace it.
  Panel()->SetItem("no_such_product", nullptr);
  EXPECT_EQ(Panel()->item->id, "rocket");
}

TEST_F(PanelBuyTest, TheDisplayFliesAtMostFiveIconsAnItemAndItsItemsTogether) {
  Start();
  // 12 is above the limit of five icons and 2 is below it, so 5 + 2 = 7 copies are expected.
  UIGetItems::Show({std::make_shared<Item>("bomb", 12), std::make_shared<Item>("rocket", 2)});
  // Every copy made, however briefly it lives, by the sprite it shows.
  std::vector<std::pair<engine::Ref<engine::GameObject>, const engine::Sprite*>> made;
  bool together = false;
  // Looks after every frame, since the copies come and go at different times and a single count
  // would miss some.
  for (int i = 0; i < 50; ++i) {
    loop_.RunFrames(1);
    std::set<const engine::Sprite*> flyingNow;
    for (const auto& child : UIManager::instance()->gameObject()->children()) {
      if (child->name() != "Icon") continue;
      const engine::Sprite* sprite = child->GetComponent<engine::Image>()->sprite.get();
      flyingNow.insert(sprite);
      // A Ref to a destroyed object no longer yields its address, so a new icon placed at the same
      // address still counts as new.
      const bool known = std::any_of(made.begin(), made.end(), [&](const auto& m) { return m.first.get() == child.get(); });
      if (!known) made.emplace_back(child.get(), sprite);
    }
    // The set holds each sprite once, so a size of two means that icons of both items were in the
    // air in the same frame.
    together = together || flyingNow.size() == 2;
  }
  const engine::Sprite* bomb = Utils::LoadSprite("item_bomb").get();
  // Sprites are compared by address, which relies on LoadSprite giving the same object that the
  // icons use.
  EXPECT_EQ(std::count_if(made.begin(), made.end(), [&](const auto& m) { return m.second == bomb; }), 5)
      << "12 granted, 5 shown flying";
  EXPECT_EQ(made.size(), 7u) << "and the 2 rockets";
  EXPECT_TRUE(together) << "both rows fly at the same time";
  EXPECT_EQ(FlyingIcons(), 0) << "every copy removes itself";
  EXPECT_FALSE(IsShown("UIGetItems", UIManager::kTop));
}

}  // namespace
}  // namespace hexpop
