/*
 * Checks the timing and lifetime rules of single tweens by animating a plain float. Turn starts a
 * linear tween on a Dial, Record steps frames of 0.1 s and notes the value after each, and
 * ExpectValues compares that list with the expected one. The later tests end tweens early, by a
 * kill or by destroying the target, and look at which callbacks ran and how many tweens the shared
 * TweenManager still counts as active.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tasks/frames.h"
#include "engine/core/log.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// A target with one float to animate.
struct Dial : Object {
  float value = 0;
};

// The lambdas hold the raw pointer, and the same pointer is passed as the target: that link is
// what lets a tween be found, killed, or dropped when its dial is destroyed. A test that needs
// another ease calls SetEase again on the result, which replaces Linear.
Tween Turn(Dial* d, float to, float seconds) {
  return To<float>(d, [d] { return d->value; }, [d](float v) { d->value = v; }, to, seconds).SetEase(Ease::Linear);
}

struct TweenTest : testing::FrameTest {
  // The dial's value after each of `frames` frames.
  std::vector<float> Record(const Dial& d, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      Frame();
      out.push_back(d.value);
    }
    return out;
  }
};

void ExpectValues(const std::vector<float>& got, const std::vector<float>& want) {
  // The sizes must match first, because the loop indexes want by the length of got.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "after frame " << i + 1;
}

TEST_F(TweenTest, ATweenStartsNextFrameAndEndsWhenItsTimeIsReached) {
  Dial d;
  int completions = 0;
  Tween t = Turn(&d, 1, 0.4f).OnComplete([&] { ++completions; });
  EXPECT_EQ(d.value, 0);  // not advanced in the frame that made it
  // A frame is a quarter of 0.4 s. The fifth finds the tween already ended, so the value holds and
  // the completion is not counted twice.
  ExpectValues(Record(d, 5), std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1});
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, TheEaseShapesTheWayAndTheDefaultIsOutQuad) {
  Dial a, b;
  // At half time InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.5 * 0.5 = 0.75, so the two cannot
  // be mistaken for each other or for Linear.
  Turn(&a, 1, 0.2f).SetEase(Ease::InQuad);
  To<float>(&b, [&] { return b.value; }, [&](float v) { b.value = v; }, 1.f, 0.2f);
  Frame();
  EXPECT_FLOAT_EQ(a.value, 0.25f);
  EXPECT_FLOAT_EQ(b.value, 0.75f);
}

TEST_F(TweenTest, ColoursTweenChannelByChannelAndOnUpdateRunsEachStep) {
  struct Tint : Object {
    Color c = Color::White();
  } tint;
  int updates = 0;
  To<Color>(&tint, [&] { return tint.c; }, [&](Color c) { tint.c = c; }, Color{0, 0.5f, 1, 0}, 0.2f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { ++updates; });
  Frame();
  EXPECT_FLOAT_EQ(tint.c.r, 0.5f);
  EXPECT_FLOAT_EQ(tint.c.g, 0.75f);
  EXPECT_FLOAT_EQ(tint.c.b, 1);
  EXPECT_FLOAT_EQ(tint.c.a, 0.5f);
  Frames(3);
  EXPECT_EQ(tint.c, (Color{0, 0.5f, 1, 0}));
  // Four frames have run, but the tween lasted only two, and OnUpdate stops with it.
  EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, ADelayedTweenStartsFromTheValueAtItsStart) {
  Dial d;
  Turn(&d, 1, 0.2f).SetDelay(0.3f);
  Frame();
  d.value = 0.5f;  // changed during the delay
  // The delay fills frames one to three, and the start value is read only after it: from 0.5 to 1,
  // half way is 0.75. A start read at creation would give 0.5 there.
  ExpectValues(Record(d, 4), std::vector<float>{0.5f, 0.5f, 0.75f, 1});
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Row {
    int loops;
    LoopType type;
    std::vector<float> values;  // frame by frame, 0.1 s each, a loop lasts 0.2 s
  };
  // A frame that lands on a loop's end shows the end value, not the next loop's start, hence 1 on
  // every second frame of Restart. With three Yoyo loops the last runs forwards and rests on 1.
  const Row rows[] = {
      {3, LoopType::Restart, {0.5f, 1, 0.5f, 1, 0.5f, 1, 1}},
      {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
      {-1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f}},
  };
  for (const Row& row : rows) {
    Dial d;
    Tween t = Turn(&d, 1, 0.2f).SetLoops(row.loops, row.type);
    ExpectValues(Record(d, 7), row.values);
    EXPECT_EQ(t.IsActive(), row.loops < 0);
    // Ends the endless row's tween before its dial goes out of scope.
    t.Kill();
  }
}

TEST_F(TweenTest, FromTweensShowTheirStartAtOnce) {
  Dial d;
  d.value = 1;
  Turn(&d, 1, 0.2f).From(3.f);  // scale from 3 to 1
  EXPECT_EQ(d.value, 3);
  ExpectValues(Record(d, 2), std::vector<float>{2, 1});

  d.value = 5;
  // Without an argument the two ends swap: the 0 passed to Turn becomes the start and the current
  // 5 the goal, so half way is 2.5.
  Turn(&d, 0, 0.2f).From();  // from the given value back to the current one
  EXPECT_EQ(d.value, 0);
  ExpectValues(Record(d, 2), std::vector<float>{2.5f, 5});

  LogCapture log;
  // A start value of the wrong type for a float tween is reported as one error.
  Turn(&d, 0, 0.2f).From(Vec3{1, 2, 3});
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  Dial scaled, unscaled;
  Turn(&scaled, 1, 0.2f);
  Turn(&unscaled, 1, 0.2f).SetUpdate(true);
  keeper_.SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(scaled.value, 0);
  EXPECT_EQ(unscaled.value, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  Dial a, b;
  std::vector<std::string> calls;
  Tween stop = Turn(&a, 1, 0.4f).OnComplete([&] { calls.push_back("a complete"); });
  Tween finish = Turn(&b, 1, 0.4f).OnComplete([&] { calls.push_back("b complete"); }).OnKill([&] {
    calls.push_back("b killed");
  });
  Frame();
  stop.Kill();
  // Passing true jumps to the end value and runs OnComplete, then OnKill. A plain Kill leaves the
  // value at 0.25 and skips OnComplete.
  finish.Kill(true);
  EXPECT_FLOAT_EQ(a.value, 0.25f);
  EXPECT_EQ(b.value, 1);
  Frames(5);
  EXPECT_FLOAT_EQ(a.value, 0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b complete", "b killed"}));
  EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
}

TEST_F(TweenTest, AllTweensOfATargetAreFoundAndKilled) {
  Dial spinner, other;
  Turn(&spinner, 1, 1);
  Turn(&spinner, 2, 1).SetDelay(1);
  Turn(&other, 1, 1);
  EXPECT_EQ(TweenManager::Get().TweensOf(&spinner).size(), 2u);
  // The count includes the second tween, which is still waiting out its delay.
  EXPECT_EQ(KillTweens(&spinner), 2);
  EXPECT_FALSE(TweenManager::Get().IsTweening(&spinner));
  EXPECT_TRUE(TweenManager::Get().IsTweening(&other));
  Frames(2);
  EXPECT_EQ(spinner.value, 0);
  EXPECT_FLOAT_EQ(other.value, 0.2f);
}

TEST_F(TweenTest, ADestroyedTargetsTweensAreGoneWithoutTheirCallbacks) {
  auto d = std::make_unique<Dial>();
  auto survivor = std::make_unique<Dial>();
  bool called = false;
  Turn(d.get(), 1, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
  Sequence s = Sequence::Create();
  s.Append(Turn(d.get(), 1, 0.3f)).Join(Turn(survivor.get(), 1, 0.3f));
  Frame();
  d.reset();  // the setters would now write to freed memory: the sanitizer watches
  Frames(4);
  EXPECT_FALSE(called);
  EXPECT_EQ(survivor->value, 1);  // the sequence ran on without the dead target
  EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
}

TEST_F(TweenTest, AwaitingATweenResumesAfterItEndsHoweverItEnds) {
  Dial d;
  std::vector<std::string> trace;
  // The coroutine reads trace through the lambda's captures, so play must stay alive until both
  // tasks have finished; t and name are by value and live in the coroutine itself.
  auto play = [&](Tween t, std::string name) -> Task<void> {
    co_await t;
    trace.push_back(name + "@" + std::to_string(frame()));
  };
  play(Turn(&d, 1, 0.3f), "completed");
  Tween killed = Turn(&d, 1, 1);
  play(killed, "killed");
  Frame();
  // Killed after frame 1, so the waiter resumes in frame 2. The other tween ends in frame 3, at
  // 0.3 s, and its waiter resumes in frame 4.
  killed.Kill();
  Frames(4);
  // A tween's end is seen by the next scheduler tick.
  EXPECT_EQ(trace, (std::vector<std::string>{"killed@2", "completed@4"}));
}

}  // namespace
}  // namespace engine
