#pragma once
// Waits measured by the frame loop's clock: Delay on scaled time (stops while
// timeScale is 0), DelayUnscaled on unscaled time, and NextFrame.
//
//   co_await Delay(0.5);                 // resumes in the first tick whose
//                                        // time.time >= now + 0.5
//   co_await Delay(1, cancel.Token());   // or throws TaskCanceled on cancel
//   co_await NextFrame();                // resumes in the next frame's tick
//
// "Now" is the time of the frame being run (CurrentTime()), so a delay
// started anywhere in a frame is measured from that frame's start. A delay of zero
// or less does not suspend (a cancelled token still throws).
#include <coroutine>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace engine {

// Resumed by: Scheduler::Tick step 2 when the time has come, or step 4
// (ready queue) after its token was cancelled.
class DelayAwaiter {
 public:
  DelayAwaiter(double seconds, bool unscaled, CancellationToken token)
      : seconds_(seconds), unscaled_(unscaled), token_(std::move(token)) {}
  DelayAwaiter(const DelayAwaiter&) = delete;
  DelayAwaiter& operator=(const DelayAwaiter&) = delete;
  ~DelayAwaiter() { Scheduler::Get().CancelTimer(node_); }

  bool await_ready() const { return seconds_ <= 0 || token_.IsCancellationRequested(); }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    node_.waiter = &h.promise();
    Scheduler::Get().StartTimer(node_, seconds_, unscaled_);
    if (token_.CanBeCanceled()) registration_ = token_.Register([this] { OnCanceled(); });
  }
  void await_resume() {
    registration_.Unregister();
    token_.ThrowIfCancellationRequested();
  }

 private:
  void OnCanceled() {
    Scheduler::Get().CancelTimer(node_);
    Scheduler::Get().MakeReady(node_.waiter);
  }

  double seconds_;
  bool unscaled_;
  CancellationToken token_;
  detail::TimerNode node_;
  CancellationRegistration registration_;
};

inline DelayAwaiter Delay(double seconds, CancellationToken token = {}) {
  return DelayAwaiter(seconds, false, std::move(token));
}
inline DelayAwaiter DelayUnscaled(double seconds, CancellationToken token = {}) {
  return DelayAwaiter(seconds, true, std::move(token));
}

// Resumed by: Scheduler::Tick step 3 of the next frame.
class NextFrameAwaiter {
 public:
  bool await_ready() const { return false; }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Get().WaitForNextFrame(&h.promise());
  }
  void await_resume() {}
};

inline NextFrameAwaiter NextFrame() { return {}; }

}  // namespace engine
