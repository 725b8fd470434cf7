// WhenAll and WhenAny share their waiting on tasks' ends.
#include "engine/core/log.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/tasks/when_all.h"
#include "engine/tasks/when_any.h"

namespace engine::detail {

Task<void> WhenAllStates(std::vector<StateRef<TaskStateBase>> states) {
  for (auto& s : states) co_await TaskEndAwaiter(s);
  for (auto& s : states) s->RethrowIfFailed();
}

namespace {
// Reports `index` to `first` when the task ends; the first report wins.
Task<void> ReportEnd(StateRef<TaskStateBase> state, TaskCompletionSource<int> first, int index) {
  co_await TaskEndAwaiter(state);
  first.TrySetResult(index);
}
}  // namespace

Task<int> WhenAnyStates(std::vector<StateRef<TaskStateBase>> states) {
  if (states.empty()) {
    Log::Error("WhenAny called with no tasks");
    throw std::invalid_argument("WhenAny needs at least one task");
  }
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i]->done()) co_return static_cast<int>(i);
  TaskCompletionSource<int> first;
  for (size_t i = 0; i < states.size(); ++i) ReportEnd(states[i], first, static_cast<int>(i));
  co_return co_await first.task();
}

}  // namespace engine::detail
