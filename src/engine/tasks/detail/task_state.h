#pragma once
// The result slot of one task, shared (by plain reference counts: everything
// here lives on the main thread) between the Task handles, the coroutine
// frame that produces it, and completion sources. It outlives the frame, so a
// finished task's Result() still answers after its frame is gone.
#include <cassert>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace engine::detail {

class PromiseBase;

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;

  TaskStatus status() const { return status_; }
  bool done() const { return status_ != TaskStatus::Running; }

  // Waiters are coroutines suspended on this task; completing the state puts
  // each into the scheduler's ready queue. A waiter whose frame goes away
  // first removes itself.
  void AddWaiter(PromiseBase* waiter) { waiters_.push_back(waiter); }
  void RemoveWaiter(PromiseBase* waiter);

  void Succeed();
  // A TaskCanceled error makes the task cancelled rather than failed.
  void Fail(std::exception_ptr error);
  void Cancel();
  // Rethrows the task's error, if any; from then on it counts as observed.
  void RethrowIfFailed();

  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) delete this;
  }

 protected:
  // Logs a failure that nobody observed: the last chance not to lose it.
  virtual ~TaskStateBase();

 private:
  void WakeWaiters();

  int refs_ = 0;
  TaskStatus status_ = TaskStatus::Running;
  bool observed_ = false;
  std::exception_ptr error_;
  std::vector<PromiseBase*> waiters_;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  std::optional<T> value;
};

template <>
class TaskState<void> final : public TaskStateBase {};

// An owning pointer to a state (intrusive count, no atomics).
template <class S>
class StateRef {
 public:
  StateRef() = default;
  explicit StateRef(S* s) : s_(s) {
    if (s_) s_->Retain();
  }
  StateRef(const StateRef& o) : StateRef(o.s_) {}
  StateRef(StateRef&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  template <class U>
  StateRef(const StateRef<U>& o) : StateRef(o.get()) {}
  StateRef& operator=(StateRef o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~StateRef() {
    if (s_) s_->Release();
  }
  static StateRef Make() { return StateRef(new S()); }

  S* get() const { return s_; }
  S* operator->() const {
    assert(s_ && "use of an empty task");
    return s_;
  }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  S* s_ = nullptr;
};

}  // namespace engine::detail
