#include "engine/loop/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/loop/frame_loop.h"

namespace {

using namespace engine;

// The signal only marks itself; the loop turns the mark into a quit at the
// next frame, like a window's close button.
TEST(StopSignals, ACaughtSignalEndsTheRunAtTheNextFrame) {
  FrameLoop loop(0.1);
  EXPECT_TRUE(loop.RunFrame());
  CatchStopSignals();
  std::raise(SIGHUP);
  EXPECT_EQ(CaughtStopSignal(), SIGHUP);
  EXPECT_STREQ(StopSignalName(CaughtStopSignal()), "SIGHUP");
  EXPECT_FALSE(loop.RunFrame());
  EXPECT_TRUE(loop.quitRequested());
  ClearStopSignal();
  std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
