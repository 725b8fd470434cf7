#pragma once
// Drives the scheduler and the tween manager frame by frame on a simulated
// clock, and counts lifetimes, for the task and tween tests.
#include <gtest/gtest.h>

#include "engine/tasks/scheduler.h"
#include "engine/time/clock.h"
#include "engine/time/time_keeper.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {

class FrameTest : public ::testing::Test {
 protected:
  // Frames of 0.1 s; the first frame (time 0) runs in the constructor, so a
  // test starts "during" a frame, like game code does.
  FrameTest() : clock_(0.1), keeper_(clock_) { Frame(); }
  ~FrameTest() override {
    TweenManager::Get().Reset();
    Scheduler::Get().Reset();
  }

  void Frame() {
    const Time& t = keeper_.BeginFrame();
    Scheduler::Get().Tick(t);
    TweenManager::Get().Tick(t);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  int64_t frame() const { return keeper_.current().frameCount - 1; }  // 0 during the first
  double now() const { return keeper_.current().time; }

  SimulatedClock clock_;
  TimeKeeper keeper_;
};

// Counts live copies, to prove that a frame's locals were destroyed.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  Counted(const Counted&) { ++alive; }
  ~Counted() { --alive; }
};

}  // namespace engine::testing
