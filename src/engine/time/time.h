#pragma once
// The time facts of one frame. The frame loop fills one Time per frame from
// its Clock (see time_keeper.h) and hands it to everything that moves with
// time; game and binding code never read the system clock.
#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;            // scaled seconds since the previous frame
  float unscaledDeltaTime = 0;    // the same step, ignoring timeScale
  double time = 0;                // scaled seconds since start
  double unscaledTime = 0;        // unscaled seconds since start
  double realtimeSinceStartup = 0;  // the clock's reading; not limited like the deltas
  int64_t frameCount = 0;         // frames begun so far; 1 during the first frame
  float timeScale = 1;            // 0 pauses scaled time; unscaled time runs on
};

// The Time of the frame being run, from its start: what delays and tweens
// started anywhere in the frame are measured from. TimeKeeper::BeginFrame
// publishes it; nothing else should.
const Time& CurrentTime();
void PublishCurrentTime(const Time& time);

}  // namespace engine
