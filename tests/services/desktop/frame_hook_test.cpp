#include "services/desktop/frame_hook.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/loop/frame_loop.h"
#include "engine/scene/world.h"

namespace {

// A hook may remove itself and add another while the hooks run: the removed
// one runs no more, the added one from the next frame on, the others go on.
TEST(FrameHook, HooksChangedWhileTheyRunTakeEffectAfterTheRun) {
  engine::World::Get().Reset();
  std::string ran;
  int a = 0, b = 0, c = 0;
  {
    engine::FrameLoop loop(0.1);
    services::AddFrameHook(&a, [&] {
      ran += "a";
      services::RemoveFrameHook(&a);
      services::AddFrameHook(&c, [&] { ran += "c"; });
    });
    services::AddFrameHook(&b, [&] { ran += "b"; });
    services::AddFrameHook(&b, [&] { ran += "twice"; });
    loop.RunFrames(3);
    services::RemoveFrameHook(&b);
    services::RemoveFrameHook(&c);
    loop.RunFrames(1);
  }
  EXPECT_EQ(ran, "abbcbc");
  engine::World::Get().Reset();
}

}  // namespace
