#pragma once
// The scheduler resumes suspended tasks; it is the only code that does.
//
// The frame loop calls Tick once per frame, after the updates and before the
// tweens (input -> updates -> Tick -> tweens -> late updates -> end of frame
// -> render). One tick:
//   1. runs what other threads posted to the MainThreadQueue;
//   2. resumes delays whose time has come: scaled delays against time.time,
//      then unscaled ones against time.unscaledTime, each in order of due
//      time (equal times in the order they were started);
//   3. resumes the tasks that awaited NextFrame() before this tick began;
//   4. resumes every task made ready (its awaited task ended, its completion
//      source was set, its wait was cancelled), including those made ready by
//      steps 1-4 themselves, until none is left.
// A task suspended during a tick therefore resumes in this tick only through
// step 4; a delay or NextFrame started now is served by a later tick.
// Before resuming a task bound to an owner, the tick checks that the owner
// lives; if not, the task's frame is destroyed instead.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/tasks/detail/promise_base.h"
#include "engine/time/time.h"

namespace engine {

namespace detail {
// One pending delay, inside the suspended DelayAwaiter that owns it.
struct TimerNode {
  PromiseBase* waiter = nullptr;
  uint64_t id = 0;  // 0 when not pending
};
}  // namespace detail

class Scheduler {
 public:
  static Scheduler& Get();

  void Tick(const Time& time);

  // Destroys every suspended task frame without resuming it, and forgets all
  // waits (tests between cases, and the program's shutdown).
  void Reset();
  size_t liveTaskCount() const { return liveCount_; }

  // For the idle frame loop: whether the next tick resumes a task however
  // little time passes (a NextFrame, a ready task, work posted from another
  // thread), and the seconds of unscaled time from `time` until the earliest
  // delay comes due (none while only scaled delays wait and time stands still).
  bool HasWorkForNextTick() const;
  std::optional<double> SecondsUntilNextTimer(const Time& time) const;

  // For awaiters.
  void MakeReady(detail::PromiseBase* waiter);
  void StartTimer(detail::TimerNode& node, double seconds, bool unscaled);
  void CancelTimer(detail::TimerNode& node);
  void WaitForNextFrame(detail::PromiseBase* waiter) { nextFrame_.push_back(waiter); }

 private:
  friend class detail::PromiseBase;
  Scheduler() = default;

  struct TimerEntry {
    double due;
    uint64_t id;
    detail::TimerNode* node;
  };
  // A min-heap of timers; cancelled entries are skipped when they come up.
  struct TimerQueue {
    std::vector<TimerEntry> heap;
    void Push(TimerEntry e);
    TimerEntry Pop();
  };

  void Resume(detail::PromiseBase* waiter);
  void RunDueTimers(TimerQueue& queue, double now);
  void RunReady();
  void Link(detail::PromiseBase* p);
  void Unlink(detail::PromiseBase* p);

  TimerQueue scaled_, unscaled_;
  std::unordered_set<uint64_t> cancelledTimers_;
  uint64_t nextTimerId_ = 1;
  std::vector<detail::PromiseBase*> nextFrame_, thisFrame_;
  std::vector<detail::PromiseBase*> ready_, running_;
  detail::PromiseBase* live_ = nullptr;
  size_t liveCount_ = 0;
  bool resetting_ = false;
};

}  // namespace engine
