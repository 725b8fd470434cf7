// Building a board on the shipped game scene: LoadMap of the level with the
// most balls among the first hundred and of the last level, then emptying it
// again (destroys included), as the level start does once per level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "board/ball.h"
#include "levelformat/level_data.h"
#include "board/ui_game.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "app/game_session_setup.h"
#include "app/game_types.h"
#include "support/board_support.h"

namespace {

using hexpop::Ball;
using hexpop::UIGame;

UIGame* GameScene() {
  static UIGame* game = [] {
    // The ball theme is read from the store: keep the user's own out of it.
    engine::SetDataDirectory(std::filesystem::temp_directory_path() / "hexpop_board_bench");
    hexpop::RegisterGameTypes();
    hexpop::OpenGameSession();
    engine::SceneManager::LoadScene("game");
    engine::SceneManager::EndOfFrame();  // the scene's objects; no frame runs, so no level starts
    return UIGame::instance();
  }();
  return game;
}

void BuildBoard(benchmark::State& state) {
  UIGame* game = GameScene();
  if (!game || !game->levelData().LoadLevel(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no game scene or no shipped level file");
    return;
  }
  size_t balls = 0;
  for (auto _ : state) {
    game->LoadMap();
    balls = game->balls().size();
    hexpop::testing::ClearBoard(*game);
  }
  state.counters["balls"] = static_cast<double>(balls);
}
BENCHMARK(BuildBoard)->Arg(1)->Arg(3529)->Unit(benchmark::kMillisecond);

}  // namespace
