#pragma once
// The game started into the map scene as the program starts it, on the
// desktop services with the test's store and ad settings (a store that
// answers at once, without its sheet), for tests of the shop and the item
// panels.
#include "app/game_types.h"
#include "app/startup.h"
#include "app/store_catalogue.h"
#include "engine/scene/scene_manager.h"
#include "state/ui/ui_manager.h"
#include "support/services_game_fixture.h"

namespace hexpop::testing {

class MapSceneTest : public ServicesGameTest {
 protected:
  void SetUp() override {
    ServicesGameTest::SetUp();
    RegisterGameTypes();
  }
  void Start(services::StoreSettings store = {}, services::MediationSettings ads = {}) {
    store.delay = 0;
    store.confirm = true;
    services::DesktopServicesSettings settings;
    settings.eventLog = dir_ / "events.sqlite";
    settings.store = store;
    settings.storeCatalogue = ShippedStoreProduct;
    settings.ads = ads;
    services::InstallDesktopServices(settings);
    BeforeFirstScene(true);
    engine::SceneManager::LoadScene("map");
    loop_.AdvanceSeconds(2);
  }
  // A restart: the game's statics go (the store saved as at a quit), the
  // data directory stays.
  void RestartWith(services::StoreSettings store = {}) {
    engine::CloseStore();
    Restart();
    Start(store);
  }
  bool IsShown(std::string_view name, std::string_view layout = UIManager::kPanels) {
    engine::GameObject* o = UIManager::FindUI(name, layout);
    return o && o->activeInHierarchy();
  }
  // The UI's component of type T when the UI is shown, else null.
  template <class T>
  T* Shown(std::string_view name, std::string_view layout = UIManager::kPanels) {
    return IsShown(name, layout) ? UIManager::FindUI(name, layout)->GetComponent<T>() : nullptr;
  }
};

}  // namespace hexpop::testing
