// What a player sees of the shop over the game scene on three screen
// shapes: the shop, the store's sheet, the purchased panel and the item
// panel each lie whole on the screen. HEXPOP_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/game_types.h"
#include "app/script_driver.h"
#include "app/startup.h"
#include "app/store_catalogue.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/presentation_backend.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "monetization/panel_shop.h"
#include "shell/panel_buy.h"
#include "services/desktop/desktop_services.h"
#include "services/desktop/store_dialog.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"
#include "support/game_reset.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

struct Screen {
  int width, height;
};

class ShopViews : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hexpop-shopviews-XXXXXX";
    dir_ = mkdtemp(pattern);
    shots_ = std::getenv("HEXPOP_SHOTS") ? fs::path(std::getenv("HEXPOP_SHOTS")) : dir_;
    engine::SetDataDirectory(dir_);
    RegisterGameTypes();
    testing::ResetGame();
    services::DesktopServicesSettings settings;
    settings.eventLog = dir_ / "events.sqlite";
    settings.store.delay = 0;
    settings.storeCatalogue = ShippedStoreProduct;
    services::InstallDesktopServices(settings);
    BeforeFirstScene();
  }
  void TearDown() override {
    testing::ResetGame();
    services::Services::Reset();
    engine::CloseStore();
    engine::SetDataDirectory({});
    fs::remove_all(dir_);
  }
  // The object's rectangle lies within the screen.
  static void ExpectOnScreen(const engine::GameObject* object, const Screen& screen) {
    ASSERT_TRUE(object);
    const engine::GameObject* root = object;
    while (root->parent()) root = root->parent();
    const engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    engine::Vec3 corners[4];
    object->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    for (const engine::Vec3& c : corners) {
      const engine::Vec2 pixel = canvas->CanvasToScreen({c.x, c.y});
      EXPECT_GE(pixel.x, -1) << object->name();
      EXPECT_LE(pixel.x, screen.width + 1) << object->name();
      EXPECT_GE(pixel.y, -1) << object->name();
      EXPECT_LE(pixel.y, screen.height + 1) << object->name();
    }
  }
  fs::path dir_, shots_;
};

TEST_P(ShopViews, TheShopItsSheetAndThePanelsLieWholeOnTheScreen) {
  const Screen screen = GetParam();
  engine::FrameLoop loop(1.0 / 60.0);
  auto backend = std::make_unique<engine::PresentationBackend>(
      engine::DisplayOptions{.width = screen.width, .height = screen.height, .headless = true});
  engine::PresentationBackend* presentation = backend.get();
  loop.SetBackend(std::move(backend));
  GameSession::Current().phase().Change(GameState::Ready, "a test");
  engine::SceneManager::LoadScene("game");
  loop.Start();
  loop.AdvanceSeconds(2);
  const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
  auto shoot = [&](const std::string& name) {
    ASSERT_TRUE(RunScript(loop, *presentation, "screenshot " + (shots_ / ("shop_" + name + "_" + size + ".png")).string(),
                          "shots")
                    .passed);
  };

  PanelShop::Open();
  loop.AdvanceSeconds(1.5);
  engine::GameObject* shop = UIManager::FindUI("PanelShop", UIManager::kPanels);
  ASSERT_TRUE(shop);
  ExpectOnScreen(shop->Find("ShopPanel/Top/BtnClose"), screen);
  shoot("list");

  shop->GetComponent<PanelShop>()->OnBtnBuy("coins_550");
  loop.AdvanceSeconds(0.5);
  engine::GameObject* sheet = engine::GameObject::FindInScenes(services::StoreDialog::kRootName);
  ASSERT_TRUE(sheet);
  ExpectOnScreen(sheet->Find("Sheet/Buy"), screen);
  ExpectOnScreen(sheet->Find("Sheet/Cancel"), screen);
  shoot("sheet");
  ASSERT_TRUE(RunScript(loop, *presentation, "click \"[StoreDialog]/Sheet/Buy\"\nwait 1.5", "buy").passed);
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
  loop.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopViews,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 2400}, Screen{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hexpop
