// The app shell's two costs a player feels, on the headless software
// renderer at 540 × 960 (the phone size), in the program's own start-up
// (the map scene, the desktop services, a temporary data directory):
//
//   OpenPanel/reopen   the settings panel opened again (its object kept,
//                      inactive): from OpenUI to its first drawn frame
//   OpenPanel/create   the same with the object made anew from the cached
//                      template
//   SceneChange        "map" -> "game" on a level of 40 full rows: the
//                      scene load, the board built and the first frame
//                      drawn, without the fades' own seconds
//
// Each reports `frames`: the frames of work until the first drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <memory>

#include "app/game_session_setup.h"
#include "app/game_types.h"
#include "app/startup.h"
#include "board/ui_game.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/presentation_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace {

using hexpop::UIManager;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;

// The program as it starts into the map, once for the whole run.
struct Shell {
  engine::FrameLoop loop{kFrame};
  engine::PresentationBackend* backend = nullptr;

  Shell() {
    engine::SetDataDirectory(std::filesystem::temp_directory_path() / "hexpop_shell_bench");
    hexpop::RegisterGameTypes();
    hexpop::OpenGameSession();
    auto owned = std::make_unique<engine::PresentationBackend>(
        engine::DisplayOptions{.width = 540, .height = 960, .headless = true});
    backend = owned.get();
    loop.SetBackend(std::move(owned));
    hexpop::BeforeFirstScene(/*keepFirstScene=*/true);
    engine::SceneManager::LoadScene("map");
    loop.Start();
    loop.AdvanceSeconds(3);  // the fade in and the services' start
  }
  static Shell& Get() {
    static Shell shell;
    return shell;
  }
  // The frame's picture, finished (a pixel read back).
  void Draw() {
    engine::RenderDevice* device = backend->device();
    if (!device) return;
    engine::Renderer::RenderFrame(*device);
    benchmark::DoNotOptimize(device->ReadPixel(0, 0));
  }
};

engine::GameObject* Settings() { return UIManager::FindUI("PanelSettings", UIManager::kPanels); }

void OpenPanel(benchmark::State& state, bool create) {
  Shell& shell = Shell::Get();
  if (!shell.backend->device()) return state.SkipWithError("no offscreen display");
  int frames = 0;
  for (auto _ : state) {
    engine::Task<UIManager::UIRef> open = UIManager::OpenUI("PanelSettings", std::string(UIManager::kPanels));
    frames = 0;
    while (!open.IsCompleted() && frames < 60) {
      shell.loop.RunFrame();
      ++frames;
    }
    shell.loop.RunFrame();  // the frame the panel first shows in
    shell.Draw();
    ++frames;
    state.PauseTiming();
    UIManager::CloseUI("PanelSettings", UIManager::kPanels);
    shell.loop.AdvanceSeconds(0.5);
    if (create)
      if (engine::GameObject* panel = Settings()) {
        engine::World::Destroy(panel);
        shell.loop.RunFrame();
      }
    state.ResumeTiming();
  }
  if (!Settings() && !create) state.SkipWithError("the settings panel did not open");
  state.counters["frames"] = frames;
}

// A level file of one level: 40 full rows in four colours, in stripes of two
// cells, so no group of three touches another of its colour by chance.
int TallLevel() {
  using hexpop::BallColor;
  hexpop::LevelData level;
  level.moves = 40;
  level.star1 = 100;
  level.star2 = 200;
  level.star3 = 300;
  const BallColor colours[] = {BallColor::RED, BallColor::YELLOW, BallColor::GREEN, BallColor::BLUE};
  for (BallColor c : colours) {
    level._colorsDict.push_back(int32_t(c));
    level.colorPool |= 1 << (int(c) - 1);
  }
  for (int i = 0; i < 40 * hexpop::LevelData::maxCols; ++i)
    level.map.push_back(hexpop::EncodeCell(colours[(i / 2 + i / hexpop::LevelData::maxCols) % 4]));
  const std::vector<uint8_t> packed = hexpop::LevelFile::Pack(std::span(&level, 1));
  const std::filesystem::path file = engine::DataDirectory() / "tall.bytes";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  return hexpop::LevelData::UseLevelFile(file) ? 1 : 0;
}

void BM_SceneChange(benchmark::State& state) {
  Shell& shell = Shell::Get();
  const int level = TallLevel();
  if (!shell.backend->device() || !level) return state.SkipWithError("no offscreen display or no level file");
  int frames = 0;
  size_t balls = 0;
  for (auto _ : state) {
    hexpop::States::openLevel = level;
    engine::SceneManager::LoadScene("game");
    frames = 0;
    while (frames < 10 && !(hexpop::UIGame::instance() && !hexpop::UIGame::instance()->balls().empty())) {
      shell.loop.RunFrame();
      ++frames;
    }
    shell.Draw();
    state.PauseTiming();
    balls = hexpop::UIGame::instance() ? hexpop::UIGame::instance()->balls().size() : 0;
    engine::SceneManager::LoadScene("map");
    shell.loop.AdvanceSeconds(1);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["balls"] = double(balls);
  state.counters["level"] = level;
}

void BM_OpenPanel_Reopen(benchmark::State& state) { OpenPanel(state, false); }
void BM_OpenPanel_Create(benchmark::State& state) { OpenPanel(state, true); }
BENCHMARK(BM_OpenPanel_Reopen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPanel_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChange)->Unit(benchmark::kMillisecond);

}  // namespace
