#pragma once
// Time limits on a task:
//   T r = co_await WithTimeout(task, 1.0);   // throws TaskTimeout (its text is
//                                            // "The operation has timed out.")
//   std::optional<T> r = co_await TryWithTimeout(task, 1.0);   // nullopt on time-out
//                                            // (a bool for Task<void>)
// A limit of zero or less waits as long as the task takes. On time-out the
// task keeps running and its result is dropped; when the task wins, the
// timer is cancelled. A failure of the task passes through. The limit runs on
// scaled time unless `unscaled` is set.
#include <optional>
#include <type_traits>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/delay.h"
#include "engine/tasks/task.h"
#include "engine/tasks/when_any.h"

namespace engine {

namespace detail {
// Ends after `seconds`, or quietly when cancelled.
Task<void> TimeLimit(double seconds, bool unscaled, CancellationToken token);

template <class T>
using TimeoutResult = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;
}  // namespace detail

template <class T>
Task<detail::TimeoutResult<T>> TryWithTimeout(Task<T> task, double seconds, bool unscaled = false) {
  if (seconds > 0) {
    CancellationSource stopTimer;
    int first = co_await WhenAny(task, detail::TimeLimit(seconds, unscaled, stopTimer.Token()));
    stopTimer.Cancel();
    if (first == 1) co_return detail::TimeoutResult<T>{};
  }
  if constexpr (std::is_void_v<T>) {
    co_await task;
    co_return true;
  } else {
    co_return co_await task;
  }
}

template <class T>
Task<T> WithTimeout(Task<T> task, double seconds, bool unscaled = false) {
  auto result = co_await TryWithTimeout(std::move(task), seconds, unscaled);
  if (!result) throw TaskTimeout();
  if constexpr (!std::is_void_v<T>) co_return std::move(*result);
}

}  // namespace engine
