#pragma once
// The frame loop: owns the clock and runs frames in the engine's order.
//
// One frame:
//   1. the clock is read; the frame's Time is published (TimeKeeper)
//   2. input: the backend pumps its events (a quit request, or a stop
//      signal (stop_signals.h), ends the run after this frame; a pause
//      change is broadcast to every component)
//   3. updates (World::RunUpdates: Start where due, then Update)
//   4. resumed tasks (Scheduler::Tick)
//   5. tweens (TweenManager::Tick)
//   6. late updates (World::RunLateUpdates)
//   7. end of frame: destroys (World::EndOfFrame), then scene loads and
//      activation (SceneManager::EndOfFrame)
//   8. render and present (the backend), when the picture changed
//   9. with the wall clock, sleep out the frame: the frame-rate target, at
//      most the display's refresh rate (60 when neither is known)
// While the app is paused (in the background) frames only pump events, ten
// times a second on the wall clock.
//
// Nothing moves, nothing is drawn: with a backend that WaitsForEvents (a
// window) and a clock that is not simulated, a frame starts only when it may
// change the picture: the last frame changed it, something animates or is
// due now (FrameDemand), or an event came. Otherwise the loop blocks in the
// backend until the next event or the earliest task delay, and the time it
// waited moves the clocks on without counting as a frame's delta (see
// TimeKeeper::PassIdle). Paused, it waits for events alone.
//
// Tests build a loop on a simulated clock and step it by hand
// (RunFrames, AdvanceSeconds); nothing sleeps or waits on a simulated clock,
// so every frame runs exactly as before.
// Shutdown (also run by the destructor once started): OnApplicationQuit to
// every component, then the key/value store is saved, then the backend stops.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/loop/backend.h"
#include "engine/time/clock.h"
#include "engine/time/time_keeper.h"

namespace engine {

class FrameLoop {
 public:
  // A simulated clock of `fixedStep` seconds per frame when fixedStep > 0,
  // else the wall clock.
  explicit FrameLoop(double fixedStep = 0);
  // Any clock (tests of the idle wait give one they move by hand).
  explicit FrameLoop(std::unique_ptr<Clock> clock);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Before Start; the null backend is used when none is set.
  void SetBackend(std::unique_ptr<Backend> backend);

  // Starts the backend (the null one if it fails) and applies the scene loads
  // asked for so far, so the first scene is there for the first frame.
  // RunFrame starts the loop when needed.
  void Start();
  // Runs one frame; false once a quit has been requested.
  bool RunFrame();
  // Up to n frames, fewer when a quit comes first; returns how many ran.
  int RunFrames(int n);
  // Frames until `seconds` of clock time have passed (at least one frame).
  int AdvanceSeconds(double seconds);
  // Frames until a quit request, or until maxFrames have run (-1: no limit).
  void Run(int64_t maxFrames = -1);
  void Shutdown();

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // App pause and resume: broadcast to every awake component when it changes.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  const Time& time() const { return keeper_.current(); }
  // Frames run and frames whose picture was drawn since the loop started.
  int64_t framesRun() const { return framesRun_; }
  int64_t framesDrawn() const { return framesDrawn_; }
  // Called after each frame that drew (the program's --stats file).
  std::function<void()> onFrameDrawn;
  void SetTimeScale(float scale) { keeper_.SetTimeScale(scale); }
  Clock& clock() { return *clock_; }
  // The simulated clock, or null with the wall clock.
  SimulatedClock* simulatedClock() { return simulated_; }

 private:
  bool RunFrameSteps(const Time& time);
  void WaitWhileIdle();
  void WaitForFrameRateTarget(double frameStart);
  int PacingRate() const;

  std::unique_ptr<Clock> clock_;
  SimulatedClock* simulated_ = nullptr;
  TimeKeeper keeper_;
  std::unique_ptr<Backend> backend_;
  bool started_ = false;
  bool shutDown_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool waitsWhenIdle_ = false;
  bool lastFrameDrew_ = true;
  int64_t drawnAtLastRest_ = 0;
  int64_t framesRun_ = 0;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
