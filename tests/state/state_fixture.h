#pragma once
// Common ground for the state tests: the state types registered once, a
// temporary data directory (so the key/value store starts empty), and a
// temporary resource root for tables written by the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/reflection.h"
#include "engine/resources/resources.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "state/resources_mgr.h"
#include "state/state_types.h"
#include "support/game_reset.h"

namespace hexpop::state_testing {

class StateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool registered = false;
    if (!registered) RegisterStateTypes(engine::Reflection());
    registered = true;
  }
  void SetUp() override {
    hexpop::testing::ResetGame();
    char pattern[] = "/tmp/hexpop-state-XXXXXX";
    dir_ = mkdtemp(pattern);
    engine::CloseStore();
    engine::SetDataDirectory(dir_ / "data");
    ResourcesMgr::Clear();
  }
  void TearDown() override {
    engine::CloseStore();
    engine::SetDataDirectory({});
    engine::Resources::SetRoots({});
    ResourcesMgr::Clear();
    std::filesystem::remove_all(dir_);
    hexpop::testing::ResetGame();
  }
  // Serves resources from a temporary root instead of the shipped assets.
  void UseTestAssets() { engine::Resources::SetRoots({dir_ / "assets"}); }
  void WriteAsset(const std::string& relative, std::string_view text) {
    std::filesystem::path file = dir_ / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    engine::Resources::UnloadUnusedAssets();  // the loader keeps what it read until released
  }

  std::filesystem::path dir_;
};

}  // namespace hexpop::state_testing
