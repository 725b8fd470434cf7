#pragma once
// The shipped scenes on a loop of 0.02-second frames, a fresh data
// directory and a level file of three rows of red balls (25 moves), with
// the game's tables loaded: what the level flow and the map need.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "binding/view_model.h"
#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "shell/utils.h"
#include "state/states.h"
#include "support/game_reset.h"

namespace hexpop::testing {

inline LevelData RedRows(int rows, int moves) {
  LevelData level;
  level.moves = moves;
  level.star1 = 100;
  level.star2 = 200;
  level.star3 = 300;
  level.colorPool = 1 << (int(BallColor::RED) - 1);
  level._colorsDict = {int32_t(BallColor::RED)};
  level.map.assign(rows * LevelData::maxCols, EncodeCell(BallColor::RED));
  return level;
}

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() : loop_(0.02) {
    RegisterGameTypes();
    ResetGame();
    dir_ = std::filesystem::temp_directory_path() / ("hexpop_flow_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::SetDataDirectory(dir_ / "data");
    const std::vector<LevelData> levels = {RedRows(3, 25), RedRows(3, 25)};
    std::vector<uint8_t> packed = LevelFile::Pack(levels);
    std::ofstream(dir_ / "levels.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    EXPECT_TRUE(LevelData::UseLevelFile(dir_ / "levels.bytes"));
    engine::Screen::SetSize(1080, 1920);
    Kestrav::ViewModel::Initialize();  // the scenes' markup is bound, as in the game
    States::Initialize();
  }
  ~FlowTest() override {
    ResetGame();
    Kestrav::ViewModel::Shutdown();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }

  // The game scene on `level`, run until play has started and the queue is full.
  UIGame& Play(int level) {
    States::openLevel = level;
    EnterPhase(GameState::Ready);
    engine::SceneManager::LoadScene("game");
    loop_.Start();
    loop_.AdvanceSeconds(3);
    UIGame* game = UIGame::instance();
    EXPECT_NE(game, nullptr);
    EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
    return *game;
  }
  void OpenMap() {
    engine::SceneManager::LoadScene("map");
    loop_.Start();
  }

  // The panel of that name on the "Panels" layer is up (shown and opaque).
  static bool IsShown(const char* panel) {
    engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
    engine::GameObject* object = canvas ? canvas->Find(std::string("Panels/") + panel) : nullptr;
    return object && object->activeInHierarchy();
  }

  std::filesystem::path dir_;
  engine::FrameLoop loop_;
};

}  // namespace hexpop::testing
