#pragma once
// Task<T>: the engine's asynchronous operation, a C++20 coroutine.
//
//  - A task starts when it is called and runs until its first suspension, so
//    "start it and go on" is just a call whose Task is dropped.
//  - Awaiting a task (co_await, from another task) gives its result or
//    rethrows its exception. Plain code asks IsCompleted() and Result().
//  - A task whose exception nobody observed (its Task handles were dropped,
//    or never awaited) logs it through Log::Exception when the last handle
//    goes. Cancellation (TaskCanceled) is not an error and is not logged.
//  - A suspended task is resumed only by Scheduler::Tick, on the main thread
//    (see scheduler.h for the order). No threads, no atomics.
//  - `co_await BindTo(owner)` ties the task to an object: once the object is
//    destroyed, the task is never resumed again (see bind_to.h).
//
// A Task handle is cheap to copy; all copies refer to the same operation.
#include <cassert>
#include <concepts>
#include <coroutine>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/detail/promise_base.h"
#include "engine/tasks/detail/task_state.h"
#include "engine/tasks/task_errors.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class P>
concept TaskPromise = std::derived_from<P, PromiseBase>;

// Awaits a task's end without taking its result or its error; used where a
// task is waited for on someone else's behalf (WhenAll, WhenAny).
// Resumed by: the scheduler's ready queue, after the task has ended.
class TaskEndAwaiter {
 public:
  explicit TaskEndAwaiter(StateRef<TaskStateBase> state) : state_(std::move(state)) {}
  TaskEndAwaiter(TaskEndAwaiter&& o) noexcept
      : state_(std::move(o.state_)), waiter_(std::exchange(o.waiter_, nullptr)) {}
  ~TaskEndAwaiter() {
    if (waiter_ && !state_->done()) state_->RemoveWaiter(waiter_);
  }
  bool await_ready() const { return state_->done(); }
  template <TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    waiter_ = &h.promise();
    state_->AddWaiter(waiter_);
  }
  void await_resume() { waiter_ = nullptr; }

 protected:
  StateRef<TaskStateBase> state_;

 private:
  PromiseBase* waiter_ = nullptr;
};

// co_await task: the awaiter of a task's result.
// Resumed by: the scheduler's ready queue, in the tick where the task ends
// (or not suspended at all when the task has already ended).
template <class T, bool kMoveResult>
class TaskResultAwaiter : public TaskEndAwaiter {
 public:
  explicit TaskResultAwaiter(StateRef<TaskState<T>> state)
      : TaskEndAwaiter(StateRef<TaskStateBase>(state)), typed_(std::move(state)) {}
  T await_resume() {
    TaskEndAwaiter::await_resume();
    typed_->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) {
      if constexpr (kMoveResult)
        return std::move(*typed_->value);
      else
        return *typed_->value;
    }
  }

 private:
  StateRef<TaskState<T>> typed_;
};

template <class T>
class TaskPromiseOf : public PromiseBase {
 public:
  TaskPromiseOf()
      : PromiseBase(std::coroutine_handle<TaskPromiseOf>::from_promise(*this), nullptr),
        result_(StateRef<TaskState<T>>::Make()) {
    AttachState(result_.get());
  }
  Task<T> get_return_object() { return Task<T>(result_); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept {
    Finish();
    return {};
  }
  void unhandled_exception() { SetError(std::current_exception()); }
  template <class U>
  void return_value(U&& value) {
    result_->value.emplace(std::forward<U>(value));
  }

 private:
  StateRef<TaskState<T>> result_;
};

template <>
class TaskPromiseOf<void> : public PromiseBase {
 public:
  TaskPromiseOf()
      : PromiseBase(std::coroutine_handle<TaskPromiseOf>::from_promise(*this), nullptr),
        result_(StateRef<TaskState<void>>::Make()) {
    AttachState(result_.get());
  }
  Task<void> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept {
    Finish();
    return {};
  }
  void unhandled_exception() { SetError(std::current_exception()); }
  void return_void() {}

 private:
  StateRef<TaskState<void>> result_;
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromiseOf<T>;
  using value_type = T;

  // An empty handle: refers to no operation (IsValid() is false).
  Task() = default;
  explicit Task(detail::StateRef<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const { return state_->done(); }
  bool IsCompletedSuccessfully() const { return state_->status() == detail::TaskStatus::Succeeded; }
  bool IsFaulted() const { return state_->status() == detail::TaskStatus::Faulted; }
  bool IsCanceled() const { return state_->status() == detail::TaskStatus::Canceled; }

  // The result of a completed task, or its exception rethrown. Reading a
  // running task's result is a programmer mistake.
  decltype(auto) Result() const {
    assert(IsCompleted() && "Task::Result read before the task completed");
    if (!IsCompleted()) throw std::logic_error("Task::Result read before the task completed");
    state_->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  auto operator co_await() const& { return detail::TaskResultAwaiter<T, false>(state_); }
  auto operator co_await() && { return detail::TaskResultAwaiter<T, true>(std::move(state_)); }

  // A task that has already ended with `value`.
  template <class U = T>
    requires(!std::is_void_v<U>)
  static Task FromResult(U value) {
    auto state = detail::StateRef<detail::TaskState<T>>::Make();
    state->value.emplace(std::move(value));
    state->Succeed();
    return Task(std::move(state));
  }
  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    auto state = detail::StateRef<detail::TaskState<T>>::Make();
    state->Succeed();
    return Task(std::move(state));
  }

  const detail::StateRef<detail::TaskState<T>>& state() const { return state_; }

 private:
  detail::StateRef<detail::TaskState<T>> state_;
};

inline Task<void> detail::TaskPromiseOf<void>::get_return_object() { return Task<void>(result_); }

}  // namespace engine
