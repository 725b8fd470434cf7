// The tables shipped under assets/Data load without a single logged problem
// and hold what the game asks of them.
#include "engine/core/log.h"
#include "state/csv.h"
#include "state/localization.h"
#include "state/states.h"
#include "state_fixture.h"

namespace {

using namespace hexpop;

// Leaves the resource roots as the base fixture has them and does not call UseTestAssets, so these
// tests read the real tables rather than text written by a test.
class ShippedTablesTest : public hexpop::state_testing::StateTest {
 protected:
  // The catalogues and the translations are static and outlive the test object, so they are
  // emptied here before the base fixture drops the store and the directory.
  void TearDown() override {
    States::items.Clear();
    States::products.Clear();
    Localization::translates.clear();
    StateTest::TearDown();
  }
  // A table that fails to load comes back as an empty one, so the caller's row count check fails
  // instead of a null asset being read.
  static CsvTable LocalizationRows() {
    auto table = engine::Resources::Load<engine::TextAsset>(Localization::kTablePath);
    return table ? CSV::Split(table->text()) : CsvTable{};
  }
};

TEST_F(ShippedTablesTest, ItemsAndProductsLoadCleanly) {
  engine::LogCapture log;
  ASSERT_TRUE(States::Initialize());
  // The message is built just when the check fails, which means at least one line was captured, so
  // index 0 exists.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
  for (const char* id : {"bomb", "lightning", "rainbow", "rocket"})
    EXPECT_TRUE(States::items.Find(id)->isBooster()) << id;
  for (const char* id : {"aim", "switch", "coin"}) EXPECT_TRUE(States::items.Contains(id)) << id;
}

TEST_F(ShippedTablesTest, ProductsAreWhatTheGameAsksFor) {
  ASSERT_TRUE(States::Initialize());
  for (const char* id : {"moves10", "switch", "bomb", "lightning", "rainbow", "rocket"})
    EXPECT_GT(States::products.Find(id)->price, 0) << id << " is bought with coins";
  for (const char* id : {"moves3", "coins5"}) EXPECT_TRUE(States::products.Contains(id)) << id;
  int coinPacks = 0, itemPacks = 0, starters = 0;
  for (const auto& [id, product] : States::products) {
    EXPECT_FALSE(product->pack.empty()) << id;
    for (const auto& [item, amount] : product->pack) {
      EXPECT_TRUE(States::items.Contains(item)) << id << " grants unknown item " << item;
      // The pack parser itself accepts zero and negative amounts, so a shipped pack that grants
      // nothing is caught here.
      EXPECT_GT(amount, 0) << id;
    }
    bool store = id.starts_with("coins_") || id.starts_with("package_");
    // Comparing two booleans checks both directions: "coins_" without a price text fails, and so
    // does "moves10" with one.
    EXPECT_EQ(store, !product->cash.empty()) << id << ": store products, and only they, show a price text";
    coinPacks += id.starts_with("coins_");
    itemPacks += id.starts_with("package_");
    starters += id.starts_with("package_") && product->onetime;
  }
  EXPECT_GE(coinPacks, 3);
  EXPECT_GE(itemPacks, 2);
  EXPECT_EQ(starters, 1);
}

TEST_F(ShippedTablesTest, EveryLanguageHasEveryText) {
  CsvTable rows = LocalizationRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], (CsvRow{"key", "English", "Russian", "German", "French", "Spanish", "Portuguese",
                             "ChineseSimplified"}));
  for (size_t r = 1; r < rows.size(); ++r) {
    // This has to stop the test, because the loop below uses the same column index in the header
    // row and a longer row would run past its end.
    ASSERT_EQ(rows[r].size(), rows[0].size()) << "line " << r + 1 << " " << rows[r][0];
    for (size_t c = 1; c < rows[r].size(); ++c) {
      EXPECT_FALSE(rows[r][c].empty()) << rows[r][0] << " has no " << rows[0][c];
      EXPECT_EQ(rows[r][c].find('"'), std::string::npos) << rows[r][0] << " " << rows[0][c];
    }
  }
}

TEST_F(ShippedTablesTest, TheKeysTheGameUsesAreTranslated) {
  ASSERT_TRUE(States::Initialize());
  for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::German,
                                  SystemLanguage::French, SystemLanguage::Spanish, SystemLanguage::Portuguese,
                                  SystemLanguage::ChineseSimplified}) {
    // A fresh capture for each language ties a logged line to the language that caused it.
    engine::LogCapture log;
    Localization::SetLanguage(language);
    Localization::UpdateLanguage();  // also when it already was the language
    EXPECT_TRUE(log.lines().empty()) << SystemLanguageName(language);
    std::vector<std::string> keys = {"panel.message.title", "error", "tips.ad.not_ready", "tips.ad.sdk_not_ready",
                                     "tips.not_enough_coins", "item.free_name", "title", "confirm"};
    for (const char* panel : {"PanelPlay", "PanelReady", "PanelPause", "PanelWin", "PanelVictory", "PanelFailed",
                              "PanelOut", "PanelBuy", "PanelPurchased", "PanelShop", "PanelSettings",
                              "PanelRating", "PanelGdpr", "PanelMessage"})
      keys.push_back(Localization::PanelKey(panel) + ".title");
    // Items and products share the "product." prefix, so an id in both tables, such as "bomb",
    // just adds the same key twice.
    for (const auto& [id, item] : States::items) keys.push_back("product." + id + ".title");
    for (const auto& [id, product] : States::products) keys.push_back("product." + id + ".title");
    for (const std::string& key : keys)
      EXPECT_TRUE(Localization::Get(key)) << key << " in " << SystemLanguageName(language);
    // The placeholder has to survive translation, or there would be no place in the text to put
    // the name.
    EXPECT_NE(Localization::Find("item.free_name").find("{0}"), std::string::npos) << SystemLanguageName(language);
  }
}

}  // namespace
