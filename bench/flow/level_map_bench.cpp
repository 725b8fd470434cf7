// The level map in the shipped map scene: one segment step of UpdatePaths
// (target 100 µs), a fling across 10 000 levels frame by frame (the map's
// objects stay the same, no frame over 4 ms of work), and the win
// sequence's rule work for one bonus ball.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/game_types.h"
#include "binding/view_model.h"
#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "flow/map_geometry.h"
#include "flow/ui_map.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"
#include "support/game_reset.h"

namespace hexpop {
namespace {

namespace mg = map_geometry;

// A fresh data directory, a level file of three rows of red, the tables,
// and a loop of 1/60-second frames with one scene loaded.
class SceneRun {
 public:
  explicit SceneRun(const char* scene) : loop_(1.0 / 60) {
    RegisterGameTypes();
    hexpop::testing::ResetGame();
    dir_ = std::filesystem::temp_directory_path() / ("hexpop_flow_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::SetDataDirectory(dir_ / "data");
    LevelData level;
    level.moves = 25;
    level.star1 = 100, level.star2 = 200, level.star3 = 300;
    level.colorPool = 1 << (int(BallColor::RED) - 1);
    level._colorsDict = {int32_t(BallColor::RED)};
    level.map.assign(3 * LevelData::maxCols, EncodeCell(BallColor::RED));
    const std::vector<LevelData> levels = {level, level};
    std::vector<uint8_t> packed = LevelFile::Pack(levels);
    std::ofstream(dir_ / "levels.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    LevelData::UseLevelFile(dir_ / "levels.bytes");
    engine::Screen::SetSize(1080, 1920);
    Kestrav::ViewModel::Initialize();  // the scenes' markup is bound, as in the game
    States::Initialize();
    States::openLevel = 2;
    engine::SceneManager::LoadScene(scene);
    loop_.Start();
    loop_.AdvanceSeconds(3);
  }
  ~SceneRun() {
    hexpop::testing::ResetGame();
    Kestrav::ViewModel::Shutdown();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }
  engine::FrameLoop& loop() { return loop_; }

 private:
  std::filesystem::path dir_;
  engine::FrameLoop loop_;
};

UIMap* Map() { return engine::GameObject::FindInScenes("Canvas")->GetComponent<UIMap>(); }

// The scroll crosses one segment boundary, back and forth: each step re-lays
// the one point segment that left the view.
void BM_UpdatePathsSegmentStep(benchmark::State& state) {
  SceneRun run("map");
  UIMap* map = Map();
  engine::RectTransform* content = map->scrollMap->content.get();
  const float below = -float(mg::kPathsOffset + 40 * mg::kSegmentHeight) - 10, above = below - mg::kSegmentHeight;
  bool up = false;
  for (auto _ : state) {
    content->SetAnchoredPosition({0, up ? above : below});
    map->UpdatePaths();
    up = !up;
  }
}
BENCHMARK(BM_UpdatePathsSegmentStep);

// 10 000 levels in two seconds of frames, as a fast fling goes: every frame
// passes about 20 segments, so every copy is re-laid each frame.
void BM_FlingAcrossTenThousandLevels(benchmark::State& state) {
  SceneRun run("map");
  UIMap* map = Map();
  const int objects = map->contentObjects();
  const double range = mg::kContentHeight - 1920.0;
  const double perFrame = 10000.0 / 4 * mg::kSegmentHeight / 120 / range;
  double worst = 0, total = 0;
  int frames = 0;
  bool constant = true;
  for (auto _ : state) {
    for (int i = 0; i < 120; ++i) {
      const auto start = std::chrono::steady_clock::now();
      map->scrollMap->SetVerticalNormalizedPosition(float(perFrame * (i + 1)));
      run.loop().RunFrame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
    }
    constant = constant && map->contentObjects() == objects;
    map->scrollMap->SetVerticalNormalizedPosition(0);
    run.loop().RunFrame();
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["mean_frame_ms"] = total / frames;
  state.counters["objects_constant"] = constant ? 1 : 0;
}
BENCHMARK(BM_FlingAcrossTenThousandLevels)->Unit(benchmark::kMillisecond)->Iterations(10);

// One bonus ball: a new queue ball, its 300 points (the star rule and the
// bar), the sound and its flight; the flights are run out between batches.
void BM_BonusBall(benchmark::State& state) {
  SceneRun run("game");
  UIGame* game = UIGame::instance();
  hexpop::testing::EnterPhase(GameState::Win);
  int pushed = 0;
  for (auto _ : state) {
    Ball* ball = game->createFirstBall(game->boxSecond.get(), BallColor::RANDOM);
    ball->PushBallAfterWin();
    if (++pushed % 64 == 0) {
      state.PauseTiming();
      run.loop().AdvanceSeconds(1.5);
      States::SetScore(0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BonusBall);

}  // namespace
}  // namespace hexpop
