// The shop's store purchases on the simulated store, in the map scene as a
// player meets it: what each answer of the store grants, shows and reports,
// and what a restart finds.
#include "monetization/panel_shop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "monetization/panel_purchased.h"
#include "monetization/purchase_journal.h"
#include "services/desktop/store_ledger.h"
#include "state/ui/panel_message.h"
#include "state/ui/ui_manager.h"
#include "support/map_scene_fixture.h"

namespace hexpop {
namespace {

using services::StoreOutcome;
using services::StoreSettings;

// Each test starts the map scene with chosen store settings, buys through the panel's own handler,
// and then compares the game's state with the store's ledger file and the purchase journal.
class ShopTest : public testing::MapSceneTest {
 protected:
  engine::Ref<PanelShop> OpenShop() {
    PanelShop::Open();
    loop_.AdvanceSeconds(1);
    engine::GameObject* o = UIManager::FindUI("PanelShop", UIManager::kPanels);
    // The Ref is empty when the panel was not found, and callers assert on it before use.
    return engine::Ref<PanelShop>(o ? o->GetComponent<PanelShop>() : nullptr);
  }
  void Buy(const std::string& productId) {
    engine::Ref<PanelShop> shop = OpenShop();
    ASSERT_TRUE(shop);
    shop->OnBtnBuy(productId);
    // Gives the store's answer, the grant and the panels that follow time to happen before the
    // test looks.
    loop_.AdvanceSeconds(2);
  }
  std::string MessageShown() {
    PanelMessage* message = Shown<PanelMessage>("PanelMessage");
    // An empty string stands both for no message panel and for a panel without text.
    return message ? message->content : "";
  }
  // Opened anew on each call, so a test sees what the file holds now and not an earlier copy.
  services::StoreLedger Ledger() { return services::StoreLedger(dir_ / "store_purchases.json"); }
  int Count(const std::string& name) {
    std::vector<std::string> names = EventNames();
    return int(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(ShopTest, ABoughtCoinPackIsGrantedShownReportedAndConsumed) {
  Start();
  // Copied after Start, so the checks measure what was added and do not depend on the opening
  // balance.
  const int coins = States::coin;
  Buy("coins_100");
  EXPECT_EQ(States::coin, coins + 100);
  EXPECT_TRUE(Utils::noAds());
  EXPECT_EQ(States::products.Find("coins_100")->total(), 1);
  EXPECT_TRUE(IsShown("PanelPurchased"));
  EXPECT_FALSE(IsShown("PanelShop")) << "the shop closes after the grant";
  EXPECT_EQ(Count("iap_success"), 1);
  EXPECT_EQ(Count("OnAddcoins_100"), 1);
  EXPECT_TRUE(PurchaseJournal::Pending().empty());
  EXPECT_TRUE(Ledger().Owned().empty()) << "consumed at the store";
  ASSERT_EQ(Ledger().purchases().size(), 1u);
  for (const auto& row : Rows())
    if (row.name == "iap_success") {
      // The order id is taken from the store's ledger, which ties the reported event to the
      // purchase the store recorded.
      EXPECT_NE(row.parameters.find(Ledger().purchases()[0].orderId), std::string::npos) << row.parameters;
      EXPECT_NE(row.parameters.find("0.99"), std::string::npos) << "the revenue: " << row.parameters;
    }
  // Saved as granted: a restart keeps it and grants nothing more.
  RestartWith();
  EXPECT_EQ(States::coin, coins + 100);
}

TEST_F(ShopTest, WhatTheStoreAnswersDecidesWhatIsGranted) {
  struct Row {
    const char* name;
    StoreSettings store;
    int coinsAdded;
    const char* message;  // shown to the player; "" for none
    const char* logged;   // a line the log holds; "" for none
  };
  // A consume that fails adds 0 coins although the store took the purchase, because the grant
  // waits for the consume. A negative quantity shows the player nothing and appears only in the
  // log.
  const Row rows[] = {
      {"cancel", {.outcome = StoreOutcome::Cancel}, 0, "", ""},
      {"store error", {.outcome = StoreOutcome::Error, .error = "Payment declined"}, 0, "Payment declined", ""},
      {"twice", {.outcome = StoreOutcome::Twice}, 100, "", "a second reply to purchase is ignored"},
      {"negative quantity", {.quantity = -2}, 0, "", "the quantity -2 is not positive"},
      {"pending", {.outcome = StoreOutcome::Pending}, 0, "Your payment is pending", ""},
      {"consume fails", {.error = "Consume failed", .consumeFails = true}, 0, "Consume failed", ""},
  };
  for (const Row& row : rows) {
    // Names the row in failures raised inside helpers such as Buy.
    SCOPED_TRACE(row.name);
    Start(row.store);
    engine::LogCapture log;
    const int coins = States::coin;
    Buy("coins_100");
    EXPECT_EQ(States::coin, coins + row.coinsAdded);
    // Ads are switched off by a grant, not by an attempt: 100 coins added goes with true, 0 with
    // false.
    EXPECT_EQ(Utils::noAds(), row.coinsAdded > 0);
    EXPECT_EQ(IsShown("PanelPurchased"), row.coinsAdded > 0);
    const std::string shown = MessageShown();
    if (*row.message) {
      EXPECT_NE(shown.find(row.message), std::string::npos) << shown;
    } else {
      EXPECT_EQ(shown, "");
    }
    if (*row.logged) {
      EXPECT_TRUE(log.Contains(row.logged));
    }
    // Every row needs a fresh game, or the ads switched off by "twice" would still be off in the
    // rows after it. Ending on SetUp leaves a live fixture for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(ShopTest, AConsumeThatFailedIsFinishedOnceAtTheNextStart) {
  Start({.consumeFails = true});
  const int coins = States::coin;
  Buy("coins_550");
  EXPECT_EQ(States::coin, coins);
  // The journal entry is what lets the next start finish the purchase; without it the payment
  // would be forgotten.
  ASSERT_EQ(PurchaseJournal::Pending().size(), 1u) << "paid and not granted: kept";
  // This restart asks for no consume failure, so the pending entry can be consumed, granted and
  // removed.
  RestartWith();
  EXPECT_EQ(States::coin, coins + 550);
  EXPECT_TRUE(PurchaseJournal::Pending().empty());
  EXPECT_TRUE(Ledger().Owned().empty());
  RestartWith();
  EXPECT_EQ(States::coin, coins + 550) << "granted once";
}

TEST_F(ShopTest, AOneTimePackLeavesTheShopOnceBoughtAndCannotBeBoughtAgain) {
  Start();
  engine::Ref<PanelShop> shop = OpenShop();
  ASSERT_TRUE(shop);
  // Counted before the purchase, as the list is expected to be exactly one shorter afterwards.
  const size_t packs = shop->packs.AsList()->size();
  shop->OnBtnBuy("package_starter");
  loop_.AdvanceSeconds(2);
  EXPECT_EQ(States::items.Find("bomb")->boost(), 2);
  UIManager::CloseUI("PanelPurchased", UIManager::kPanels);
  loop_.AdvanceSeconds(1);
  // The first panel closed after the grant, so its Ref cannot be used again and the shop is opened
  // anew.
  shop = OpenShop();
  EXPECT_EQ(shop->packs.AsList()->size(), packs - 1);
  // The handler is called directly although the pack is no longer listed, so the refusal has to
  // come from the purchase path and not from the missing row.
  shop->OnBtnBuy("package_starter");
  loop_.AdvanceSeconds(2);
  EXPECT_EQ(Ledger().purchases().size(), 1u) << "no second purchase reached the store";
  EXPECT_EQ(States::items.Find("bomb")->boost(), 2);
}

// The grant is whole or nothing; its counts never pass the int range.
TEST_F(ShopTest, AGrantIsCheckedWholeBeforeAnythingChanges) {
  Start();
  // Built by hand and not taken from the product table, so that its pack can be swapped for each
  // refused row.
  auto product = std::make_shared<ProductInfo>();
  product->id = "test_pack";
  product->pack = {{"coin", 100}, {"bomb", 2}};
  const int coins = States::coin;
  // Pack amounts are per unit: three units give 3 × 100 coins and 3 × 2 bombs, and total() rises
  // by 3.
  ASSERT_TRUE(product->Grant(3));
  EXPECT_EQ(States::coin, coins + 300);
  EXPECT_EQ(States::items.Find("bomb")->boost(), 6);
  EXPECT_EQ(product->total(), 3);

  struct Row {
    const char* name;
    Pack pack;
    int quantity;
  };
  // In the first row the coins are valid and only "ghost" is not, so paying out entry by entry
  // would leave 100 coins behind. In the third, 2 × 2,000,000,000 is 4,000,000,000, above the int
  // limit of 2,147,483,647.
  const Row refused[] = {
      {"an item the table lacks", {{"coin", 100}, {"ghost", 1}}, 1},
      {"no units", {{"coin", 100}}, 0},
      {"coins beyond the int range", {{"coin", 2'000'000'000}}, 2},
      {"a negative amount", {{"coin", -5}}, 1},
  };
  for (const Row& row : refused) {
    product->pack = row.pack;
    EXPECT_FALSE(product->Grant(row.quantity)) << row.name;
    // The expected values are still those of the one successful grant above: 300 coins, 6 bombs, a
    // total of 3.
    EXPECT_EQ(States::coin, coins + 300) << row.name;
    EXPECT_EQ(States::items.Find("bomb")->boost(), 6) << row.name;
    EXPECT_EQ(product->total(), 3) << row.name;
  }
}

}  // namespace
}  // namespace hexpop
