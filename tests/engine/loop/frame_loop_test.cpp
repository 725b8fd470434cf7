#include "engine/loop/frame_loop.h"

#include <gtest/gtest.h>

#include "support/engine_reset.h"
#include <unistd.h>

#include <filesystem>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/delay.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

std::vector<std::string> journal;

struct Recorder : Component {
  void Update() override { journal.push_back("update"); }
  void LateUpdate() override { journal.push_back("late"); }
  void OnDestroy() override { journal.push_back("destroy"); }
  void OnApplicationPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { journal.push_back("quit"); }
};

// Records the loop's calls; asks for a quit or a pause change at given frames.
struct ScriptedBackend : Backend {
  int frame = 0;
  int quitAt = -1;
  std::vector<std::pair<int, bool>> pauses;
  bool Init() override {
    journal.push_back("init");
    return true;
  }
  bool PumpEvents() override {
    ++frame;
    journal.push_back("pump");
    return frame == quitAt;
  }
  std::optional<bool> TakePauseChange() override {
    for (auto [at, paused] : pauses)
      if (at == frame) return paused;
    return std::nullopt;
  }
  void BeginFrame(const Time&) override { journal.push_back("begin"); }
  void RenderAndPresent() override { journal.push_back("render"); }
  void Shutdown() override { journal.push_back("shutdown"); }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  FrameLoopTest() : loop_(0.1) {
    World::Get().Reset();
    journal.clear();
    auto backend = std::make_unique<ScriptedBackend>();
    backend_ = backend.get();
    loop_.SetBackend(std::move(backend));
  }
  ~FrameLoopTest() override {
    loop_.Shutdown();
    engine::testing::ResetEngineState();
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  FrameLoop loop_;
  ScriptedBackend* backend_;
};

using Lines = std::vector<std::string>;

Task<> NoteEachFrame(int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
    journal.push_back("task");
  }
}

TEST_F(FrameLoopTest, AFrameRunsInputUpdatesTasksTweensLateUpdatesEndOfFrameThenRender) {
  loop_.Start();
  GameObject* doomed = GameObject::Create("doomed");
  doomed->AddComponent<Recorder>();
  float value = 0;
  To<float>(doomed, [&] { return value; }, [&](float v) { value = v; }, 1.f, 10.f)
      .OnUpdate([] { journal.push_back("tween"); });
  Task<> task = NoteEachFrame(2);
  SceneManager::sceneLoaded().Subscribe([](Scene*, LoadSceneMode) { journal.push_back("scene loaded"); });
  Take();

  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"pump", "begin", "update", "task", "tween", "late", "render"}));
  World::Destroy(doomed);
  SceneManager::LoadScene("nowhere");
  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"pump", "begin", "update", "task", "tween", "late", "destroy", "scene loaded", "render"}))
      << "destroys and scene loads come at the end of the frame";
  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"pump", "begin", "render"})) << "the destroyed target's tween is gone";
}

TEST_F(FrameLoopTest, TheSimulatedClockGivesScaledUnscaledAndRealTime) {
  loop_.RunFrames(3);
  EXPECT_DOUBLE_EQ(loop_.time().time, 0.2);
  EXPECT_EQ(loop_.time().frameCount, 3);
  loop_.SetTimeScale(0.5f);
  EXPECT_EQ(loop_.AdvanceSeconds(1.0), 10);
  EXPECT_NEAR(loop_.time().time, 0.7, 1e-9);
  EXPECT_NEAR(loop_.time().unscaledTime, 1.2, 1e-9);
  EXPECT_NEAR(loop_.time().realtimeSinceStartup, 1.2, 1e-9);
  EXPECT_FLOAT_EQ(loop_.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(loop_.time().unscaledDeltaTime, 0.1f);
}

TEST_F(FrameLoopTest, PausedFramesRunNoUpdatesAndPauseAndResumeAreBroadcast) {
  backend_->pauses = {{2, true}, {4, false}};
  GameObject::Create("o")->AddComponent<Recorder>();
  loop_.RunFrames(4);
  EXPECT_EQ(Take(), (Lines{"init", "pump", "begin", "update", "late", "render", "pump", "pause", "pump",
                           "pump", "resume", "begin", "update", "late", "render"}));
}

TEST_F(FrameLoopTest, AQuitEndsTheRunThenQuitIsBroadcastAndTheStoreSaved) {
  auto dir = std::filesystem::temp_directory_path() / ("hexpop-loop-" + std::to_string(::getpid()));
  SetDataDirectory(dir);
  backend_->quitAt = 3;
  GameObject::Create("o")->AddComponent<Recorder>();
  Store().SetInt("coins", 12);
  EXPECT_EQ(loop_.RunFrames(10), 3);
  EXPECT_TRUE(loop_.quitRequested());
  Take();
  loop_.Shutdown();
  loop_.Shutdown();
  EXPECT_EQ(Take(), (Lines{"quit", "shutdown"})) << "once";
  EXPECT_EQ(KeyValueStore(dir / "store.sqlite").GetInt("coins"), 12);
  CloseStore();
  SetDataDirectory({});
  std::filesystem::remove_all(dir);
}

}  // namespace
