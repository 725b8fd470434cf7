#include "engine/loop/frame_loop.h"

#include <algorithm>

#include "engine/core/free_memory.h"
#include "engine/core/log.h"
#include "engine/loop/frame_demand.h"
#include "engine/platform/application.h"
#include "engine/loop/stop_signals.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/main_thread_queue.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

std::unique_ptr<Clock> MakeClock(double fixedStep) {
  if (fixedStep > 0) return std::make_unique<SimulatedClock>(fixedStep);
  return std::make_unique<WallClock>();
}

}  // namespace

FrameLoop::FrameLoop(double fixedStep) : FrameLoop(MakeClock(fixedStep)) {}

FrameLoop::FrameLoop(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      simulated_(dynamic_cast<SimulatedClock*>(clock_.get())),
      keeper_(*clock_),
      backend_(std::make_unique<NullBackend>()) {
  // Time starts again with a new loop: what is made before its first frame
  // (tasks, tweens, delays) is measured from zero, not from an earlier run.
  PublishCurrentTime(keeper_.current());
}

FrameLoop::~FrameLoop() {
  if (started_) Shutdown();
}

void FrameLoop::SetBackend(std::unique_ptr<Backend> backend) {
  if (started_) {
    Log::Error("FrameLoop: the backend cannot change once the loop has started");
    return;
  }
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void FrameLoop::Start() {
  if (started_) return;
  started_ = true;
  if (!backend_->Init()) {
    Log::Error("FrameLoop: the backend did not start; running without a window");
    backend_ = std::make_unique<NullBackend>();
  }
  waitsWhenIdle_ = !simulated_ && backend_->WaitsForEvents();
  if (waitsWhenIdle_) MainThreadQueue::SetWakeHandler([backend = backend_.get()] { backend->Wake(); });
  // A player's game, in a window, for as long as they play.
  if (waitsWhenIdle_) KeepPicturesOffTheHeap();
  SceneManager::EndOfFrame();
}

bool FrameLoop::RunFrame() {
  if (shutDown_) return false;
  Start();
  if (waitsWhenIdle_) WaitWhileIdle();
  const Time& time = keeper_.BeginFrame();
  World::Get().SetTime(time.time);
  ++framesRun_;
  if (backend_->PumpEvents() || CaughtStopSignal()) RequestQuit();
  if (std::optional<bool> paused = backend_->TakePauseChange()) SetApplicationPaused(*paused);
  lastFrameDrew_ = !paused_ && RunFrameSteps(time);
  if (lastFrameDrew_) {
    ++framesDrawn_;
    if (onFrameDrawn) onFrameDrawn();
  }
  WaitForFrameRateTarget(time.realtimeSinceStartup);
  return !quitRequested_;
}

void FrameLoop::WaitWhileIdle() {
  if (quitRequested_) return;
  std::optional<double> timeout;
  if (!paused_) {
    if (lastFrameDrew_ || FrameDemand::NextFrameMayChange()) return;
    const Time& last = keeper_.current();
    if (std::optional<double> due = FrameDemand::SecondsUntilDue(last)) {
      // The last frame's own work already used part of the time until then.
      timeout = *due - (clock_->Now() - last.realtimeSinceStartup);
      if (*timeout <= 0) return;
    }
  }
  // Once per rest, what the frames before it freed goes back to the system.
  if (framesDrawn_ != drawnAtLastRest_) {
    drawnAtLastRest_ = framesDrawn_;
    ReturnFreeMemory();
  }
  const double before = clock_->Now();
  backend_->WaitForEvents(timeout);
  keeper_.PassIdle(clock_->Now() - before);
}

bool FrameLoop::RunFrameSteps(const Time& time) {
  backend_->BeginFrame(time);
  World& world = World::Get();
  world.RunUpdates();
  Scheduler::Get().Tick(time);
  TweenManager::Get().Tick(time);
  world.RunLateUpdates();
  world.EndOfFrame();
  SceneManager::EndOfFrame();
  return backend_->RenderAndPresent();
}

// Frames nobody can see are not worth drawing: never faster than the
// display shows them (a vsync'd present already blocks that long). A display
// that does not say (a virtual X server) is taken for the common 60 Hz: a
// game asking for 120 frames a second would otherwise draw twice what is seen.
int FrameLoop::PacingRate() const {
  constexpr int kUnknownDisplayRate = 60;
  int target = Application::targetFrameRate();
  int display = backend_->refreshRate();
  if (display <= 0) display = kUnknownDisplayRate;
  return target > 0 ? std::min(target, display) : display;
}

void FrameLoop::WaitForFrameRateTarget(double frameStart) {
  // A paused app only watches for its return; it need not spin a core for it.
  constexpr int kPausedPollsPerSecond = 10;
  if (simulated_) return;
  int fps = paused_ ? kPausedPollsPerSecond : PacingRate();
  clock_->Sleep(frameStart + 1.0 / fps - clock_->Now());
}

int FrameLoop::RunFrames(int n) {
  int ran = 0;
  while (ran < n && !quitRequested_ && !shutDown_) {
    RunFrame();
    ++ran;
  }
  return ran;
}

int FrameLoop::AdvanceSeconds(double seconds) {
  const double end = clock_->Now() + seconds;
  int ran = 0;
  do {
    if (quitRequested_ || shutDown_) break;
    RunFrame();
    ++ran;
  } while (clock_->Now() < end - 1e-9);
  return ran;
}

void FrameLoop::Run(int64_t maxFrames) {
  for (int64_t frame = 0; (maxFrames < 0 || frame < maxFrames) && !quitRequested_ && !shutDown_; ++frame)
    RunFrame();
}

void FrameLoop::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  World::Get().BroadcastPause(paused);
}

void FrameLoop::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  World::Get().BroadcastQuit();
  CloseStore();
  if (waitsWhenIdle_) MainThreadQueue::SetWakeHandler(nullptr);
  if (started_) backend_->Shutdown();
}

}  // namespace engine
