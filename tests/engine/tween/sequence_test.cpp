/*
 * Runs sequences of tweens, intervals and callbacks frame by frame and checks the values reached
 * and the frames in which callbacks fire. Two dials serve as targets, and their linear tweens make
 * each expected value a plain share of the elapsed time. A sequence takes over the tweens put into
 * it: it decides when they start, hands them their time and ends them with itself.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tasks/frames.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

struct SequenceTest : testing::FrameTest {
  struct Dial : Object {
    float value = 0;
  };
  // The start value is read through the getter when the tween starts, not when it is built, so
  // chained turns go on from wherever the dial then stands.
  Tween Turn(Dial& d, float to, float seconds) {
    return To<float>(&d, [&d] { return d.value; }, [&d](float v) { d.value = v; }, to, seconds)
        .SetEase(Ease::Linear);
  }
  // Records "name@frame" when called.
  std::function<void()> Note(std::string name) {
    // The frame is looked up when the callback fires, not when the note is made.
    return [this, name] { trace.push_back(name + "@" + std::to_string(frame())); };
  }
  std::vector<std::string> trace;
  Dial a, b;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunInTimeOrder) {
  Sequence s = Sequence::Create();
  s.Append(Turn(a, 1, 0.2f).OnComplete(Note("a")))  // 0.0 - 0.2
      .Join(Turn(b, 1, 0.1f).OnComplete(Note("b")))  // 0.0 - 0.1
      .AppendInterval(0.2f)                          // 0.2 - 0.4
      .AppendCallback(Note("callback"))              // 0.4
      .Append(Turn(a, 0, 0.2f).OnComplete(Note("a back")))  // 0.4 - 0.6, from 1
      .Insert(0.3f, Turn(b, 5, 0.1f).OnComplete(Note("b inserted")));
  s.OnComplete(Note("sequence"));
  // The inserted tween ends at 0.4 s, inside the sequence, and so does not lengthen it.
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  Frames(5);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  Frames(2);
  // The inserted tween and the callback both fall at 0.4 s, and the tween's completion comes
  // first.
  EXPECT_EQ(trace, (std::vector<std::string>{"b@1", "a@2", "b inserted@4", "callback@4", "a back@6",
                                             "sequence@6"}));
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(b.value, 5);
}

TEST_F(SequenceTest, LeftoverTimeIsHandedToTheNextElement) {
  Sequence s = Sequence::Create();
  s.Append(Turn(a, 1, 0.15f)).Append(Turn(b, 1, 0.1f));
  Frames(2);  // 0.2 s: a ended at 0.15, b has run 0.05 of its 0.1
  EXPECT_EQ(a.value, 1);
  EXPECT_FLOAT_EQ(b.value, 0.5f);
}

TEST_F(SequenceTest, ACallbackBetweenTwoTweensRunsBeforeTheSecondStarts) {
  // The second tween starts from what the callback set.
  Sequence s = Sequence::Create();
  // At 0.2 s the second turn is halfway from 10 to 20. Had it started from 1, the value would be
  // 10.5.
  s.Append(Turn(a, 1, 0.1f)).AppendCallback([this] { a.value = 10; }).Append(Turn(a, 20, 0.2f));
  Frames(2);
  EXPECT_FLOAT_EQ(a.value, 15);
}

TEST_F(SequenceTest, ASequenceDelayWaitsBeforeEverything) {
  Sequence s = Sequence::Create();
  // The delay shifts the whole sequence although it is set last: the callback moves from 0 to 0.2
  // s, and the turn ends at 0.3 s.
  s.AppendCallback(Note("start")).Append(Turn(a, 1, 0.1f)).SetDelay(0.2f);
  Frames(3);
  EXPECT_EQ(trace, std::vector<std::string>{"start@2"});
  EXPECT_EQ(a.value, 1);
}

TEST_F(SequenceTest, RestartLoopsRewindTheTweensAndRunTheCallbacksAgain) {
  Sequence s = Sequence::Create();
  s.Append(Turn(a, 1, 0.2f)).Append(Turn(a, 2, 0.2f)).AppendCallback(Note("loop end")).SetLoops(2);
  std::vector<float> values;
  for (int i = 0; i < 8; ++i) {
    Frame();
    values.push_back(a.value);
  }
  // The second loop reuses the start values of the first. Read afresh, the first turn would start
  // from 2 and give 1.5 in frame 5 instead of 0.5.
  std::vector<float> expected{0.5f, 1, 1.5f, 2, 0.5f, 1, 1.5f, 2};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4f) << "frame " << i + 1;
  EXPECT_EQ(trace, (std::vector<std::string>{"loop end@4", "loop end@8"}));
}

TEST_F(SequenceTest, AnEndlessYoyoSequenceGoesBackAndForth) {
  // The tutorial hand: scale in, move, then an endless back and forth.
  Sequence s = Sequence::Create();
  s.Append(Turn(a, 1, 0.2f)).SetLoops(-1, LoopType::Yoyo);
  std::vector<float> values;
  for (int i = 0; i < 6; ++i) {
    Frame();
    values.push_back(a.value);
  }
  // Each pass takes two frames, so the value peaks in frame 2, is back at 0 in frame 4 and rises
  // again.
  std::vector<float> expected{0.5f, 1, 0.5f, 0, 0.5f, 1};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4f) << "frame " << i + 1;
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, KillingWithCompleteRunsTheRestAndEndsTheTweensInside) {
  Tween inner = Turn(b, 1, 0.2f);
  Sequence s = Sequence::Create();
  s.Append(Turn(a, 1, 0.2f)).AppendCallback(Note("callback")).Append(inner);
  Frame();
  // At this point a is halfway and b has not started. Completing carries both to their ends and
  // fires the callback between them, all within frame 1.
  s.Kill(true);
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(trace, std::vector<std::string>{"callback@1"});
  EXPECT_FALSE(inner.IsActive());

  Sequence stopped = Sequence::Create();
  stopped.Append(Turn(a, 0, 0.2f)).AppendCallback(Note("never"));
  Frame();
  // A plain kill leaves the dial where it is, halfway from 1 to 0, and drops the callback.
  stopped.Kill();
  Frames(3);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(SequenceTest, ATweenInsideASequenceIsRunByItOnly) {
  LogCapture log;
  Tween inner = Turn(a, 1, 0.2f);
  Sequence s = Sequence::Create();
  s.Append(inner);
  inner.Kill();  // refused: the sequence runs it
  Sequence other = Sequence::Create();
  other.Append(inner);  // refused: one sequence only
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(TweenManager::Get().TweensOf(&a).empty());  // the sequence's, not the target's
  // The value still arrives on time, which shows that the refused calls left the tween running in
  // its first sequence.
  Frames(2);
  EXPECT_EQ(a.value, 1);
}

}  // namespace
}  // namespace engine
