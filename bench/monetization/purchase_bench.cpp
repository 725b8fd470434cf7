// A store purchase from the sheet's "Buy" to the purchased panel, on the
// simulated store answering at once, in the map scene as a player meets it.
// The counters are frames: `frames_to_panel` until the purchased panel is
// active (the shop's own steps: the store's answer, the consume, the grant
// and its save), `frames_to_shown` until the panel base has begun its
// grow-in (one frame more, the panel base's own wait);
// `first_frames_to_panel` the same for the run's first purchase, which also
// makes the panel from its template. Time per iteration is the wall-clock
// cost of those frames.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/game_types.h"
#include "app/startup.h"
#include "app/store_catalogue.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "monetization/panel_shop.h"
#include "services/desktop/desktop_services.h"
#include "services/desktop/store_dialog.h"
#include "state/ui/ui_manager.h"
#include "support/game_reset.h"

namespace {

using namespace hexpop;

void BM_BuyToPurchasedPanel(benchmark::State& state) {
  char pattern[] = "/tmp/hexpop-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  engine::SetDataDirectory(dir);
  RegisterGameTypes();
  hexpop::testing::ResetGame();
  services::DesktopServicesSettings settings;
  settings.eventLog = dir / "events.sqlite";
  settings.store.delay = 0;
  settings.storeCatalogue = ShippedStoreProduct;
  services::InstallDesktopServices(settings);
  BeforeFirstScene(true);
  {
    engine::FrameLoop loop(1.0 / 60.0);
    engine::SceneManager::LoadScene("map");
    loop.Start();
    loop.AdvanceSeconds(2);
    PanelShop::Open();
    loop.AdvanceSeconds(1);
    int toPanel = 0, toShown = 0, first = -1;
    for (auto _ : state) {
      state.PauseTiming();
      engine::GameObject* shop = UIManager::FindUI("PanelShop", UIManager::kPanels);
      shop->GetComponent<PanelShop>()->OnBtnBuy("coins_100");
      loop.RunFrames(2);
      engine::GameObject* buy = engine::GameObject::FindInScenes(services::StoreDialog::kRootName)->Find("Sheet/Buy");
      state.ResumeTiming();
      buy->GetComponent<engine::Button>()->onClick.Invoke();
      engine::GameObject* panel = nullptr;
      for (toPanel = 0; toPanel < 100; ++toPanel) {
        panel = UIManager::FindUI("PanelPurchased", UIManager::kPanels);
        if (panel && panel->activeInHierarchy()) break;
        loop.RunFrames(1);
      }
      if (first < 0) first = toPanel;
      for (toShown = toPanel; toShown < 100 && panel->GetComponent<engine::CanvasGroup>()->alpha <= 0; ++toShown)
        loop.RunFrames(1);
      state.PauseTiming();
      UIManager::CloseUI(panel);
      PanelShop::Open();
      loop.AdvanceSeconds(1);
      state.ResumeTiming();
    }
    state.counters["first_frames_to_panel"] = first;
    state.counters["frames_to_panel"] = toPanel;
    state.counters["frames_to_shown"] = toShown;
    loop.Shutdown();
  }
  hexpop::testing::ResetGame();
  services::Services::Reset();
  engine::CloseStore();
  engine::SetDataDirectory({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuyToPurchasedPanel)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
