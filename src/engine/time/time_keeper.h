#pragma once
// Turns clock readings into the Time of each frame: applies timeScale and
// limits one frame's step, so that a stall (a breakpoint, the app coming back
// from the background) does not make every delay and tween jump to its end.
#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace engine {

class TimeKeeper {
 public:
  // The longest step one frame may take, in unscaled seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  explicit TimeKeeper(Clock& clock) : clock_(clock) {}

  // Reads the clock and returns the Time of the frame that begins now.
  const Time& BeginFrame();
  // The loop waited this long, idle, since the last frame: the next frame's
  // time moves on by it in full (so delays come due when they should), but
  // its delta does not count it (nothing moved meanwhile, so nothing that
  // starts moving in that frame jumps).
  void PassIdle(double seconds) { idle_ += seconds > 0 ? seconds : 0; }
  const Time& current() const { return time_; }

  // Takes effect from the next frame; negative scales are treated as 0.
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

 private:
  Clock& clock_;
  Time time_;
  double lastReading_ = 0;
  double idle_ = 0;
  bool started_ = false;
};

}  // namespace engine
