#pragma once
// A task completed by hand, for callback-shaped operations (an ad closing, a
// purchase answer, an asynchronous load):
//
//   TaskCompletionSource<bool> done;
//   service.Show([done](bool ok) mutable { done.SetResult(ok); });
//   bool ok = co_await done.task();
//
// Copies share one task. Completing it makes its awaiters ready; they resume
// in the scheduler's tick (the same tick when completed from within one).
// When the last copy is dropped with the task still running, the task ends
// cancelled, so nobody waits forever for an answer that can no longer come.
// Main thread only: other threads go through MainThreadQueue::Post.
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/tasks/task.h"

namespace engine {

namespace detail {
template <class T>
struct CompletionCore {
  StateRef<TaskState<T>> state = StateRef<TaskState<T>>::Make();
  CompletionCore() = default;
  CompletionCore(const CompletionCore&) = delete;
  ~CompletionCore() {
    if (!state->done()) state->Cancel();
  }
};
}  // namespace detail

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : core_(std::make_shared<detail::CompletionCore<T>>()) {}

  Task<T> task() const { return Task<T>(core_->state); }
  bool IsCompleted() const { return core_->state->done(); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) {
    if (IsCompleted()) return false;
    core_->state->value.emplace(std::move(value));
    core_->state->Succeed();
    return true;
  }
  bool TrySetResult()
    requires std::is_void_v<T>
  {
    if (IsCompleted()) return false;
    core_->state->Succeed();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (IsCompleted()) return false;
    core_->state->Fail(std::move(error));
    return true;
  }
  bool TrySetCanceled() {
    if (IsCompleted()) return false;
    core_->state->Cancel();
    return true;
  }

  // As the Try forms; completing twice is a logged error and changes nothing.
  template <class... U>
  void SetResult(U&&... value) {
    if (!TrySetResult(std::forward<U>(value)...)) LogCompletedTwice();
  }
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) LogCompletedTwice();
  }

 private:
  static void LogCompletedTwice() { Log::Error("TaskCompletionSource completed twice; the second result is dropped"); }
  std::shared_ptr<detail::CompletionCore<T>> core_;
};

}  // namespace engine
