// What a player sees of the shop over the game scene on three screen
// shapes: the shop, the store's sheet, the purchased panel and the item
// panel each lie whole on the screen, and a seven-digit coin count fits its
// plate. HEXPOP_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <string>

#include "app/store_catalogue.h"
#include "engine/loop/frame_loop.h"
#include "monetization/panel_shop.h"
#include "services/desktop/desktop_services.h"
#include "services/desktop/store_dialog.h"
#include "shell/panel_buy.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"
#include "support/headless_game.h"

namespace hexpop {
namespace {

using testing::ScreenSize;

class ShopViews : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    services::DesktopServicesSettings settings;
    settings.store.delay = 0;
    settings.storeCatalogue = ShippedStoreProduct;
    game_.Open(GetParam(), settings);
  }
  // The object's rectangle lies within the screen.
  static void ExpectOnScreen(const engine::GameObject* object, ScreenSize screen) {
    ASSERT_TRUE(object);
    const engine::Rect rect = testing::ScreenRect(object);
    EXPECT_GE(rect.x, -1) << object->name();
    EXPECT_LE(rect.xMax(), screen.width + 1) << object->name();
    EXPECT_GE(rect.y, -1) << object->name();
    EXPECT_LE(rect.yMax(), screen.height + 1) << object->name();
  }
  testing::HeadlessGame game_{"shopviews"};
};

TEST_P(ShopViews, TheShopItsSheetAndThePanelsLieWholeOnTheScreen) {
  const ScreenSize screen = GetParam();
  engine::FrameLoop& loop = game_.loop();
  loop.AdvanceSeconds(2);
  auto shoot = [&](const std::string& name) {
    game_.Run("screenshot " + (game_.shots() / ("shop_" + name + "_" + testing::SizeText(screen) + ".png")).string(),
              "shots");
  };

  States::coin = 1'234'567;  // seven digits show short, inside the coin plate
  PanelShop::Open();
  loop.AdvanceSeconds(1.5);
  engine::GameObject* shop = UIManager::FindUI("PanelShop", UIManager::kPanels);
  ASSERT_TRUE(shop);
  ExpectOnScreen(shop->Find("ShopPanel/Top/BtnClose"), screen);
  engine::GameObject* coins = shop->Find("ShopPanel/Top/Coins/Text");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->GetComponent<engine::Text>()->text, "1.2M");
  EXPECT_TRUE(testing::Inside(testing::InkRect(coins), testing::ScreenRect(shop->Find("ShopPanel/Top/Coins"))));
  shoot("list");

  shop->GetComponent<PanelShop>()->OnBtnBuy("coins_550");
  loop.AdvanceSeconds(0.5);
  engine::GameObject* sheet = engine::GameObject::FindInScenes(services::StoreDialog::kRootName);
  ASSERT_TRUE(sheet);
  ExpectOnScreen(sheet->Find("Sheet/Buy"), screen);
  ExpectOnScreen(sheet->Find("Sheet/Cancel"), screen);
  shoot("sheet");
  game_.Run("click \"[StoreDialog]/Sheet/Buy\"\nwait 1.5", "buy");
  engine::GameObject* purchased = UIManager::FindUI("PanelPurchased", UIManager::kPanels);
  ASSERT_TRUE(purchased);
  ExpectOnScreen(purchased->Find("Panel"), screen);
  shoot("purchased");
  UIManager::CloseUI(purchased);
  loop.AdvanceSeconds(1);

  PanelBuy::BuyItem("bomb", nullptr);
  loop.AdvanceSeconds(1);
  engine::GameObject* buy = UIManager::FindUI("PanelBuy", UIManager::kPanels);
  ASSERT_TRUE(buy);
  ExpectOnScreen(buy->Find("Panel"), screen);
  shoot("buy");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopViews, testing::ThreeScreenShapes(), testing::ScreenShapeName);

}  // namespace
}  // namespace hexpop
