/*
 * Steps a time keeper on a simulated clock and compares scaled, unscaled and real time. Each
 * BeginFrame returns the values of one frame, and a new time scale shows from the next frame on.
 */
#include "engine/time/time_keeper.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TimeKeeper, FramesOfASimulatedClockGiveExactScaledAndUnscaledTime) {
  SimulatedClock clock(0.1);
  TimeKeeper keeper(clock);
  Time first = keeper.BeginFrame();
  EXPECT_EQ(first.frameCount, 1);
  EXPECT_EQ(first.deltaTime, 0);  // the first frame has no step before it
  keeper.SetTimeScale(0.5f);
  // The step of 0.1 s at scale 0.5 adds 0.05 s of scaled time.
  Time second = keeper.BeginFrame();
  EXPECT_FLOAT_EQ(second.unscaledDeltaTime, 0.1f);
  EXPECT_FLOAT_EQ(second.deltaTime, 0.05f);
  EXPECT_DOUBLE_EQ(second.time, 0.05);
  EXPECT_DOUBLE_EQ(second.unscaledTime, 0.1);
  EXPECT_DOUBLE_EQ(second.realtimeSinceStartup, 0.1);
  EXPECT_EQ(second.frameCount, 2);
  keeper.SetTimeScale(-3);  // no running backwards
  EXPECT_EQ(keeper.BeginFrame().deltaTime, 0);
}

TEST(TimeKeeper, AStallCountsAsOneLongestFrameButRealTimeKeepsTheTruth) {
  SimulatedClock clock(0.1);
  TimeKeeper keeper(clock);
  keeper.BeginFrame();
  clock.Advance(5);  // the app was in the background
  // The clock has moved by 5 plus its usual 0.1, but the frame's step is cut to the maximum.
  Time t = keeper.BeginFrame();
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, TimeKeeper::kMaximumDeltaTime);
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartup, 5.1);
}

}  // namespace
}  // namespace engine
