#pragma once
// The game's service classes on the desktop services, for tests: a
// simulated clock, a temporary data directory, the desktop set with the
// test's ad settings and remote configuration file, and every static of
// AdManager, FirebaseManager and the channel put back between tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/application.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "monetization/ad_manager.h"
#include "services/desktop/desktop_analytics.h"
#include "services/desktop/desktop_services.h"
#include "services/event_log.h"
#include "shell/firebase_manager.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/states.h"
#include "support/game_reset.h"

namespace hexpop::testing {

class ServicesGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hexpop-servicesgame-XXXXXX";
    dir_ = mkdtemp(pattern);
    engine::SetDataDirectory(dir_);
    hexpop::testing::ResetGame();
    Localization::Initialize();
  }
  void TearDown() override {
    hexpop::testing::ResetGame();
    services::Services::Reset();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }

  // Installs the desktop services with the event log in the data directory.
  void Install(services::MediationSettings ads = {}, std::string remoteConfig = "") {
    services::DesktopServicesSettings settings;
    settings.eventLog = dir_ / "events.sqlite";
    settings.remoteConfigDelay = 0.5;
    if (!remoteConfig.empty()) {
      settings.remoteConfigFile = dir_ / "remote.json";
      std::ofstream(settings.remoteConfigFile) << remoteConfig;
    }
    ads.initDelay = 0.5;
    ads.loadDelay = 1;
    settings.ads = ads;
    services::InstallDesktopServices(settings);
  }
  // The game's start as the program runs it, without the scenes.
  void StartGame() {
    AdManager::__Initialize();
    Utils::InitializePackageChannel();
    FirebaseManager::InitFirebase();
  }
  // A restart: the game's statics go, the store and the services stay.
  void Restart() { hexpop::testing::ResetGame(); }
  // Every row of the event log so far, in order.
  std::vector<services::EventRow> Rows() {
    auto& analytics = dynamic_cast<services::DesktopAnalytics&>(services::Services::analytics());
    return analytics.log()->Events();
  }
  // Names of the events of one sink, in order.
  std::vector<std::string> EventNames(const std::string& sink = "analytics") {
    std::vector<std::string> names;
    for (const auto& row : Rows())
      if (row.sink == sink) names.push_back(row.name);
    return names;
  }

  std::filesystem::path dir_;
  engine::FrameLoop loop_{0.1};
};

}  // namespace hexpop::testing
