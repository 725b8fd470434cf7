#pragma once
// A frame loop on a simulated clock, a temporary data directory and a fresh
// engine, for the services' tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loop/frame_loop.h"
#include "engine/platform/application.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "services/services.h"
#include "support/engine_reset.h"

namespace services::testing {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hexpop-services-XXXXXX";
    dir_ = mkdtemp(pattern);
    engine::SetDataDirectory(dir_);
    engine::testing::ResetEngineState();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void TearDown() override {
    Services::Reset();
    engine::testing::ResetEngineState();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  engine::FrameLoop loop_{0.1};
};

}  // namespace services::testing
