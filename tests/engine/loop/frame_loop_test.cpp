/*
 * Runs the frame loop against scripted backends and checks the order of its steps, its clocks,
 * pausing, quitting and idling. Components, tasks, tweens and the main backend append words to one
 * shared journal, which a test empties and compares with the expected sequence. The idle test uses
 * its own backend log and a clock moved by hand, so that waits can be compared as exact numbers.
 */
#include "engine/loop/frame_loop.h"

#include <gtest/gtest.h>

#include "support/engine_reset.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/delay.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

// Shared by the recorders in this file, so the fixture clears it before each test.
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
  // Counts calls to PumpEvents, paused frames included, so the first frame is 1 and a quitAt of -1
  // never matches.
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
  bool RenderAndPresent() override {
    journal.push_back("render");
    return true;
  }
  void Shutdown() override { journal.push_back("shutdown"); }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  // The loop runs on a simulated step of 0.1 s, which the time checks below rely on.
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
  // Returns the lines so far and leaves the journal empty, so each comparison covers only what
  // happened since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  FrameLoop loop_;
  ScriptedBackend* backend_;
};

using Lines = std::vector<std::string>;

// Each pass waits for a new frame, so 2 gives one line in each of two frames and none in the
// third.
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
  // Drops the init line written by Start, so that the first comparison holds a single frame.
  Take();

  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"pump", "begin", "update", "task", "tween", "late", "render"}));
  // Destruction waits for the end of the frame, so the object still gets its update, tween and
  // late update before the destroy line.
  World::Destroy(doomed);
  SceneManager::LoadScene("nowhere");
  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"pump", "begin", "update", "task", "tween", "late", "destroy", "scene loaded", "render"}))
      << "destroys and scene loads come at the end of the frame";
  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"pump", "begin", "render"})) << "the destroyed target's tween is gone";
}

TEST_F(FrameLoopTest, TheSimulatedClockGivesScaledUnscaledAndRealTime) {
  // The first frame is at time 0, so three frames end at 0.2 and not 0.3.
  loop_.RunFrames(3);
  EXPECT_DOUBLE_EQ(loop_.time().time, 0.2);
  EXPECT_EQ(loop_.time().frameCount, 3);
  loop_.SetTimeScale(0.5f);
  // 1 s at 0.1 s a frame is 10 frames. Half speed adds 10 * 0.05 to the scaled time, 0.2 to 0.7,
  // while the unscaled time goes from 0.2 to 1.2.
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
  // Start is not called, so the first run initialises the backend. Frames 2 and 3 are pumped but
  // neither begun nor rendered; frame 4 resumes and runs in full. The paused frames count towards
  // the 4.
  loop_.RunFrames(4);
  EXPECT_EQ(Take(), (Lines{"init", "pump", "begin", "update", "late", "render", "pump", "pause", "pump",
                           "pump", "resume", "begin", "update", "late", "render"}));
}

TEST_F(FrameLoopTest, AQuitEndsTheRunThenQuitIsBroadcastAndTheStoreSaved) {
  // The process id keeps test runs going on at the same time out of each other's store.
  auto dir = std::filesystem::temp_directory_path() / ("hexpop-loop-" + std::to_string(::getpid()));
  SetDataDirectory(dir);
  backend_->quitAt = 3;
  GameObject::Create("o")->AddComponent<Recorder>();
  Store().SetInt("coins", 12);
  // The third pump asks to quit, so 3 of the 10 frames are counted.
  EXPECT_EQ(loop_.RunFrames(10), 3);
  EXPECT_TRUE(loop_.quitRequested());
  Take();
  loop_.Shutdown();
  loop_.Shutdown();
  EXPECT_EQ(Take(), (Lines{"quit", "shutdown"})) << "once";
  // Read through a second store on the same file while the first is still open, so the value must
  // have reached the file during Shutdown.
  EXPECT_EQ(KeyValueStore(dir / "store.sqlite").GetInt("coins"), 12);
  // The store is closed before its directory is removed.
  CloseStore();
  SetDataDirectory({});
  std::filesystem::remove_all(dir);
}

// The idle loop on a clock that moves only when the loop waits or sleeps,
// as the wall clock would; the backend draws when the ball has moved since
// the frame it last drew.
struct HandClock : Clock {
  double now = 0;
  double BeginFrame() override { return now; }
  double Now() const override { return now; }
  void Sleep(double seconds) override { now += seconds > 0 ? seconds : 0; }
};

struct IdleWindow : Backend {
  HandClock* clock = nullptr;
  Ref<GameObject> ball;
  std::optional<float> drawnX;
  std::vector<std::string> log;  // "wait S" (or "wait"), "draw X at T"
  bool Init() override { return true; }
  bool WaitsForEvents() const override { return true; }
  void WaitForEvents(std::optional<double> timeout) override {
    log.push_back(timeout ? "wait " + std::to_string(*timeout) : "wait");
    // A timed wait always runs to its end here. One without a timeout returns at once and leaves
    // the clock where it was.
    if (timeout) clock->now += *timeout;
  }
  bool PumpEvents() override { return false; }
  bool RenderAndPresent() override {
    float x = ball->transform().position().x;
    // Returning false tells the loop that nothing was presented, which is how it can notice an
    // idle frame.
    if (drawnX == x) return false;
    drawnX = x;
    log.push_back("draw " + std::to_string(x) + " at " + std::to_string(clock->now));
    return true;
  }
  void Shutdown() override {}
};

Task<> MoveAfterTwoSeconds(Ref<GameObject> ball) {
  co_await Delay(2);
  DoMoveX(ball.get(), 60, 1);
}

TEST(IdleFrameLoop, ATweenStartedByATaskAfterAnIdleWaitIsDrawnOnItsFirstFrame) {
  World::Get().Reset();
  auto clock = std::make_unique<HandClock>();
  HandClock* hand = clock.get();
  FrameLoop loop(std::move(clock));
  auto window = std::make_unique<IdleWindow>();
  IdleWindow* w = window.get();
  w->clock = hand;
  w->ball = GameObject::Create("ball");
  loop.SetBackend(std::move(window));
  // Sets a frame length of 1/50 s, the unit behind the times expected below.
  Application::SetTargetFrameRate(50);
  Task<> task = MoveAfterTwoSeconds(w->ball);

  loop.RunFrames(4);
  // Frame 1 draws, frame 2 finds nothing changed and sleeps out its 1/50 s,
  // frame 3 waits out the rest of the delay (no later) and starts the
  // tween, which moves from frame 4 on: drawn there, one small step along.
  ASSERT_EQ(w->log.size(), 3u);
  EXPECT_EQ(w->log[0], "draw 0.000000 at 0.000000");
  // Two frames of 0.02 s have passed, so 1.96 s of the delay is left.
  EXPECT_EQ(w->log[1], "wait " + std::to_string(2 - 2 / 50.0));
  EXPECT_TRUE(w->log[2].starts_with("draw ")) << w->log[2];
  EXPECT_TRUE(w->log[2].ends_with(" at " + std::to_string(2 + 1 / 50.0))) << w->log[2];
  float firstStep = std::stof(w->log[2].substr(5));
  EXPECT_GT(firstStep, 0);
  // The tween covers 60 units in 1 s, so an even step would be 1.2 and the limit is 2.4. Had the
  // 1.96 s wait been counted, the ball would already be at 60.
  EXPECT_LT(firstStep, 60 * 2 / 50.0) << "the idle wait must not count as the tween's first step";
  EXPECT_NEAR(loop.time().time, 2 + 1 / 50.0, 1e-9) << "the wait moved time on in full";

  // The tween draws every frame until it ends; then the loop waits for
  // events alone, with nothing due.
  w->log.clear();
  // Longer than the 1 s tween, so the ball has arrived before the extra frame.
  loop.AdvanceSeconds(1.2);
  loop.RunFrame();
  EXPECT_EQ(w->drawnX, 60);
  ASSERT_FALSE(w->log.empty());
  EXPECT_EQ(w->log.back(), "wait");
  // The trailing space matches only waits with a timeout, so this asserts that none was made while
  // the tween ran or after it.
  EXPECT_EQ(std::count_if(w->log.begin(), w->log.end(), [](const std::string& l) { return l.starts_with("wait "); }), 0);
  // The frame rate is a process-wide setting, so it is put back for the tests that follow.
  Application::SetTargetFrameRate(-1);
  loop.Shutdown();
  engine::testing::ResetEngineState();
}

}  // namespace
