/*
 * Splits the clock's advance between frames into idle time and a step; only the step is limited
 * and reaches the deltas.
 */
#include "engine/time/time_keeper.h"

#include <algorithm>

namespace engine {

const Time& TimeKeeper::BeginFrame() {
  double reading = clock_.BeginFrame();
  // Idle never exceeds the elapsed reading: 0.5 s elapsed with 0.4 s idle leaves a 0.1 s step.
  double idle = started_ ? std::min(idle_, std::max(0.0, reading - lastReading_)) : 0.0;
  double step = started_ ? std::max(0.0, reading - lastReading_ - idle) : 0.0;
  started_ = true;
  lastReading_ = reading;
  idle_ = 0;
  step = std::min<double>(step, kMaximumDeltaTime);
  time_.unscaledTime += idle;
  time_.time += idle * time_.timeScale;

  time_.unscaledDeltaTime = static_cast<float>(step);
  time_.deltaTime = static_cast<float>(step * time_.timeScale);
  time_.unscaledTime += step;
  time_.time += step * time_.timeScale;
  time_.realtimeSinceStartup = reading;
  time_.frameCount += 1;
  PublishCurrentTime(time_);
  return time_;
}

}  // namespace engine
