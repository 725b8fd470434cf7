/*
 * Drives coroutine tasks through simulated frames of 0.1 s and checks in which frame each step
 * runs. A task runs inside the call that creates it up to its first real wait; after that it moves
 * on only when Frame() ticks the scheduler. Because frame 0 has run before a test body starts,
 * Frames(n) leads to frame n at n times 0.1 s. The tests follow results, exceptions and
 * cancellations from a task to whoever awaits it or holds its handle, and watch the log for
 * failures that nobody observed. Scheduler state is shared, so the fixture resets it after each
 * test.
 */
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/tasks/tasks.h"
#include "frames.h"

namespace engine {
namespace {

using testing::Counted;
using TaskTest = testing::FrameTest;

// Records which frame each step of a task ran in.
struct Trace {
  // Entries have the form "name@frame", so one comparison checks both the order and the timing.
  std::vector<std::string> steps;
  void Add(const std::string& s, int64_t frame) { steps.push_back(s + "@" + std::to_string(frame)); }
};

// The sum is ready in the tick that ends the delay. With 0 seconds the delay does not suspend, and
// the task is complete when the call returns.
Task<int> AddAfter(double seconds, int a, int b) {
  co_await Delay(seconds);
  co_return a + b;
}

// The text is taken by value because the coroutine goes on after the caller's argument is gone.
// The exception is kept in the task; it does not leave the call, even when seconds is 0.
Task<void> Fail(double seconds, std::string what) {
  co_await Delay(seconds);
  throw std::runtime_error(what);
}

TEST_F(TaskTest, ATaskRunsWhenCalledUntilItsFirstWaitAndTheCallerGoesOn) {
  std::vector<std::string> order;
  // The captures live in the closure, not in the coroutine's frame, so the lambda needs a name
  // that outlives the waits.
  auto body = [&]() -> Task<void> {
    order.push_back("task starts");
    co_await NextFrame();
    order.push_back("task resumes");
  };
  Task<void> t = body();
  order.push_back("caller goes on");
  EXPECT_FALSE(t.IsCompleted());
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"task starts", "caller goes on", "task resumes"}));
  EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TaskTest, DelaysResumeInTheFirstFrameThatReachesTheirTime) {
  // Frames are 0.1 s apart; the test starts in frame 0 at time 0.
  Trace trace;
  // The name is a value parameter and so is copied into the coroutine's frame; a reference to the
  // temporary string would dangle after the first wait.
  auto wait = [&](std::string name, double seconds) -> Task<void> {
    co_await Delay(seconds);
    trace.Add(name, frame());
  };
  // Added one by one, ten steps of 0.1 give 0.9999999999999999 as a double, just short of 1.0, yet
  // this wait must end in frame 10.
  wait("1.0", 1.0);
  wait("0.25", 0.25);
  wait("0.3", 0.3);  // 3 steps of 0.1 add up to 0.30000000000000004 and must still count
  wait("zero", 0);   // does not suspend
  Frames(10);
  // A wait of 0.25 s falls between frames 2 and 3 and so ends in 3. The longest wait was started
  // first but ends last.
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"zero@0", "0.25@3", "0.3@3", "1.0@10"}));
}

TEST_F(TaskTest, ScaledDelaysStopWhileTimeIsPausedAndUnscaledOnesGoOn) {
  Trace trace;
  auto scaled = [&]() -> Task<void> { co_await Delay(0.5); trace.Add("scaled", frame()); };
  auto unscaled = [&]() -> Task<void> { co_await DelayUnscaled(0.5); trace.Add("unscaled", frame()); };
  scaled();
  unscaled();
  // Frames 1 to 10 add nothing to scaled time, so the scaled half second is made up by frames 11
  // to 15, while the unscaled one is over in frame 5.
  keeper_.SetTimeScale(0);
  Frames(10);
  keeper_.SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"unscaled@5", "scaled@15"}));
}

TEST_F(TaskTest, ATinyDelayStartedDuringATickWaitsForALaterOne) {
  int turns = 0;
  auto spin = [&]() -> Task<void> {
    for (;;) {
      // The delay must be above zero: Delay(0) does not suspend, and this endless loop would then
      // never give control back to the test.
      co_await Delay(1e-9);
      ++turns;
    }
  };
  spin();
  Frames(3);
  EXPECT_EQ(turns, 3);  // one turn per frame, not a spin inside one tick
}

TEST_F(TaskTest, NextFrameWaitsForTheNextTickEvenWhenStartedDuringOne) {
  Trace trace;
  // The first wait begins outside a tick. The second begins while tick 1 is resuming the task, and
  // that same tick must not pick it up again.
  auto twice = [&]() -> Task<void> {
    co_await NextFrame();
    trace.Add("first", frame());
    co_await NextFrame();
    trace.Add("second", frame());
  };
  twice();
  Frames(3);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"first@1", "second@2"}));
}

TEST_F(TaskTest, AwaitingATaskGivesItsResultInTheTickItEnds) {
  Trace trace;
  auto outer = [&]() -> Task<int> {
    // The inner task ends in frame 2, and the outer one goes on within that tick; a hop through
    // the queue would show as "outer@3".
    int sum = co_await AddAfter(0.2, 2, 3);
    trace.Add("outer", frame());
    co_return sum * 10;
  };
  Task<int> t = outer();
  Frames(2);
  EXPECT_EQ(t.Result(), 50);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"outer@2"}));
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
  Task<int> done = Task<int>::FromResult(7);
  // No frame is run before the result is read, so a suspension at either await would leave the
  // outer task unfinished.
  auto outer = [&]() -> Task<int> { co_return co_await done + co_await done; };
  EXPECT_EQ(outer().Result(), 14);  // the same task awaited twice
}

TEST_F(TaskTest, AnExceptionReachesTheAwaiterAndIsNotLoggedAsLost) {
  LogCapture log;
  std::string caught;
  auto outer = [&]() -> Task<void> {
    try {
      co_await Fail(0.1, "bad level file");
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  outer();
  Frames(2);
  EXPECT_EQ(caught, "bad level file");
  EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(TaskTest, AnExceptionNobodyAwaitsIsLogged) {
  LogCapture log;
  Fail(0.1, "dropped task failed");  // started and forgotten
  // Holding the handle puts off the report, since the holder could still ask for the result.
  Task<void> kept = Fail(0.1, "kept but never awaited");
  Frames(2);
  EXPECT_TRUE(log.Contains("dropped task failed"));
  EXPECT_FALSE(log.Contains("kept but never awaited"));  // someone may still look
  // Lets go of the last handle. From here on nobody can observe the failure, so it is logged.
  kept = {};
  EXPECT_TRUE(log.Contains("kept but never awaited"));
  EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(TaskTest, PlainCodeReadsResultsAndErrors) {
  LogCapture log;
  // A zero delay does not suspend, so the throw happens during the call and the task comes back
  // already faulted.
  Task<void> failing = Fail(0, "at once");
  ASSERT_TRUE(failing.IsFaulted());
  EXPECT_THROW(failing.Result(), std::runtime_error);
  failing = {};
  EXPECT_EQ(log.Count(LogLevel::Exception), 0u);  // Result() observed it
}

TEST_F(TaskTest, ACompletionSourceResumesItsAwaiterInTheNextTick) {
  TaskCompletionSource<std::string> answer;
  std::string got;
  auto wait = [&]() -> Task<void> { got = co_await answer.task(); };
  Task<void> t = wait();
  // Only the result is stored here; the awaiter is left for the next tick, so its code never runs
  // in the middle of the caller's.
  answer.SetResult("granted");
  EXPECT_EQ(got, "");  // not resumed inside SetResult
  Frame();
  EXPECT_EQ(got, "granted");
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, ACompletionSourceCompletesOnce) {
  LogCapture log;
  TaskCompletionSource<int> source;
  // The first completion wins. The Try forms report a refusal by returning false, while SetResult
  // on a finished source logs an error, which makes the count below 1.
  EXPECT_TRUE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetResult(2));
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  source.SetResult(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(source.task().Result(), 1);
}

TEST_F(TaskTest, ACompletionSourceFailureReachesTheAwaiter) {
  TaskCompletionSource<void> source;
  bool caught = false;
  auto wait = [&]() -> Task<void> {
    try {
      co_await source.task();
    } catch (const std::logic_error&) {
      caught = true;
    }
  };
  wait();
  // The exception travels as a pointer to the original object, so the awaiter can catch it by its
  // own type.
  source.SetException(std::make_exception_ptr(std::logic_error("purchase failed")));
  Frame();
  EXPECT_TRUE(caught);
}

TEST_F(TaskTest, ADroppedCompletionSourceCancelsItsTask) {
  LogCapture log;
  Task<int> t;
  {
    // The source dies at the end of the block while t still holds the task. Without the
    // cancellation an awaiter of t would wait forever.
    TaskCompletionSource<int> source;
    t = source.task();
  }
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_THROW(t.Result(), TaskCanceled);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure) {
  LogCapture log;
  // The tasks run side by side: the whole takes the longest delay, 0.3 s, not the sum of 0.4 s.
  Task<void> all = WhenAll(AddAfter(0.3, 1, 1), AddAfter(0.1, 1, 1));
  Frames(2);
  EXPECT_FALSE(all.IsCompleted());
  Frame();
  EXPECT_TRUE(all.IsCompletedSuccessfully());

  {
    // The block ends the life of these handles before the log is read, because an unobserved
    // failure is logged when its last handle goes. After two frames "second" and "first" have
    // failed, but WhenAll still waits for "third".
    std::vector<Task<void>> tasks{Fail(0.2, "first"), Fail(0.1, "second"), Fail(0.3, "third")};
    Task<void> failing = WhenAll(tasks);
    Frames(2);
    EXPECT_FALSE(failing.IsCompleted());
    Frame();
    try {
      failing.Result();
      ADD_FAILURE() << "WhenAll should rethrow";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "first");  // argument order, not the order of failing
    }
  }
  // The failures WhenAll did not rethrow are not lost.
  EXPECT_TRUE(log.Contains("second"));
  EXPECT_TRUE(log.Contains("third"));
  EXPECT_FALSE(log.Contains("first"));
}

TEST_F(TaskTest, WhenAnyGivesTheIndexOfTheFirstTaskToEnd) {
  Task<int> slow = AddAfter(0.3, 0, 0), first = AddAfter(0.2, 0, 0), second = AddAfter(0.2, 0, 0);
  // Both candidates end in frame 2, and the tie goes to the one earlier in the argument list,
  // index 1.
  Task<int> any = WhenAny(slow, first, second);  // first and second end in the same tick
  Frames(2);
  EXPECT_EQ(any.Result(), 1);
  Task<int> ended = Task<int>::FromResult(0);
  EXPECT_EQ(WhenAny(AddAfter(1, 0, 0), ended).Result(), 1);  // already ended: no wait
}

TEST_F(TaskTest, ACancelledDelayThrowsTaskCanceledInTheNextTick) {
  LogCapture log;
  CancellationSource cancel;
  std::vector<std::string> seen;
  auto wait = [&]() -> Task<void> {
    try {
      co_await Delay(10, cancel.Token());
      seen.push_back("delay ended");
    } catch (const TaskCanceled&) {
      seen.push_back("canceled");
    }
  };
  wait();
  Frame();
  // Cancelling does not resume the waiting task from inside this call; the exception is thrown
  // into it by the next tick, long before the 10 s are up.
  cancel.Cancel();
  EXPECT_TRUE(seen.empty());
  Frame();
  EXPECT_EQ(seen, std::vector<std::string>{"canceled"});

  // A token cancelled before the wait throws at once; an uncaught
  // cancellation ends the task cancelled, and nothing is logged.
  Task<void> late = [&]() -> Task<void> { co_await Delay(1, cancel.Token()); }();
  // The closure dies at the end of this statement, so calling a lambda in place suits only a task
  // that ends during the call, as this one does.
  EXPECT_TRUE(late.IsCanceled());
  late = {};
  EXPECT_EQ(log.lines().size(), 0u);
  // The abandoned 10 s delay must not stay behind as a live task.
  EXPECT_EQ(Scheduler::Get().liveTaskCount(), 0u);
}

TEST_F(TaskTest, ATimeOutThrowsTaskTimeoutAndLeavesTheTaskRunning) {
  TaskCompletionSource<int> reward;
  // The limit falls in frame 10, so nine frames must leave the task waiting. Only the wait is
  // given up then: the awaited task is not cancelled and can still be completed.
  Task<int> limited = WithTimeout(reward.task(), 1.0);
  Frames(9);
  EXPECT_FALSE(limited.IsCompleted());
  Frame();
  ASSERT_TRUE(limited.IsFaulted());
  try {
    limited.Result();
  } catch (const TaskTimeout& e) {
    EXPECT_STREQ(e.what(), "The operation has timed out.");
  }
  EXPECT_FALSE(reward.IsCompleted());
}

TEST_F(TaskTest, ATaskThatBeatsItsTimeOutGivesItsResultAndStopsTheTimer) {
  // The Try form reports a time-out in its result instead of throwing: an empty optional for a
  // task with a value, false for a void task.
  Task<std::optional<int>> quick = TryWithTimeout(AddAfter(0.2, 20, 22), 1.0);
  Frames(2);
  EXPECT_EQ(quick.Result(), std::optional<int>(42));
  EXPECT_EQ(Scheduler::Get().liveTaskCount(), 0u);  // the limit's delay is gone too

  // Started in frame 2, so the limit ends the wait in frame 7, while the task itself fails in
  // frame 22, after 5 and 15 more frames.
  Task<bool> slow = TryWithTimeout(Fail(2, "never seen"), 0.5);
  Frames(5);
  EXPECT_EQ(slow.Result(), false);
  LogCapture log;
  Frames(15);  // the abandoned task still fails in the end, and that is not lost
  EXPECT_TRUE(log.Contains("never seen"));

  Task<int> unlimited = WithTimeout(AddAfter(3, 1, 2), 0);  // zero: no limit
  Frames(30);
  EXPECT_EQ(unlimited.Result(), 3);
}

// A component-like owner whose task counts what it touches.
struct Owner : Object {
  int touched = 0;
  Task<void> Blink(int times) {
    // Binding comes before the first wait. The loop writes to a member, so resuming after the
    // owner's death would touch freed memory.
    co_await BindTo(this);
    Counted local;
    for (int i = 0; i < times; ++i) {
      co_await Delay(0.2);
      ++touched;
    }
  }
};

TEST_F(TaskTest, ATaskBoundToADestroyedOwnerIsNeverResumed) {
  auto owner = std::make_unique<Owner>();
  int touchedBeforeDestroy = 0;
  bool awaiterSawCancel = false;
  // The handle is a value parameter, so the watcher's own frame keeps it while it waits.
  auto watcher = [&](Task<void> blink) -> Task<void> {
    try {
      co_await blink;
    } catch (const TaskCanceled&) {
      awaiterSawCancel = true;
    }
  };
  Task<void> blink = owner->Blink(5);
  watcher(blink);
  Frames(3);  // 0.3 s: one blink done, the second one waiting
  // Copied now because the owner cannot be read once it is destroyed.
  touchedBeforeDestroy = owner->touched;
  EXPECT_EQ(Counted::alive, 1);
  owner.reset();
  // Five blinks would have ended at 1.0 s, in frame 10; running on to frame 13 gives every
  // remaining one the chance to show itself.
  Frames(10);
  EXPECT_EQ(touchedBeforeDestroy, 1);
  EXPECT_EQ(Counted::alive, 0);  // the frame and its locals are gone
  EXPECT_TRUE(blink.IsCanceled());
  EXPECT_TRUE(awaiterSawCancel);
  EXPECT_EQ(Scheduler::Get().liveTaskCount(), 0u);
}

TEST_F(TaskTest, BindingToAnOwnerThatIsAlreadyGoneEndsTheTaskAtOnce) {
  Owner* gone = nullptr;
  bool ranOn = false;
  Task<void> t = [&]() -> Task<void> {
    // A null owner counts as one already destroyed, so the task is cancelled here without waiting
    // for a tick.
    co_await BindTo(gone);
    ranOn = true;
  }();
  EXPECT_FALSE(ranOn);
  EXPECT_TRUE(t.IsCanceled());
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextTick) {
  TaskCompletionSource<std::string> billing;
  std::string got;
  auto buy = [&]() -> Task<void> { got = co_await billing.task(); };
  buy();
  // Copies of a source share one task, so completing the copy wakes the awaiter of the original.
  // The other thread only posts; SetResult itself runs in the tick.
  std::thread foreign([billing]() { MainThreadQueue::Post([billing]() mutable { billing.SetResult("purchased"); }); });
  foreign.join();
  EXPECT_EQ(got, "");
  Frame();
  EXPECT_EQ(got, "purchased");  // completed and resumed in the same tick
}

TEST_F(TaskTest, ResetDestroysSuspendedTasksWithoutRunningThem) {
  bool ranOn = false;
  auto wait = [&]() -> Task<void> {
    Counted local;
    co_await AddAfter(100, 0, 0);
    ranOn = true;
  };
  Task<void> t = wait();
  // Two tasks are suspended: the lambda's and the AddAfter it awaits.
  EXPECT_EQ(Scheduler::Get().liveTaskCount(), 2u);
  // Destroying a suspended frame runs the destructors of its locals but none of the code after the
  // wait.
  Scheduler::Get().Reset();
  EXPECT_EQ(Scheduler::Get().liveTaskCount(), 0u);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_FALSE(ranOn);
  EXPECT_TRUE(t.IsCanceled());
}

}  // namespace
}  // namespace engine
