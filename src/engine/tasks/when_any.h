#pragma once
// WhenAny: a task of the index of the first given task to end (succeeded,
// failed or cancelled alike; its result or error stays in that task). When
// several have already ended, the lowest index. The others keep running.
#include <vector>

#include "engine/tasks/task.h"

namespace engine {

namespace detail {
Task<int> WhenAnyStates(std::vector<StateRef<TaskStateBase>> states);
}  // namespace detail

template <class T>
Task<int> WhenAny(const std::vector<Task<T>>& tasks) {
  std::vector<detail::StateRef<detail::TaskStateBase>> states;
  states.reserve(tasks.size());
  for (const auto& t : tasks) states.emplace_back(t.state());
  return detail::WhenAnyStates(std::move(states));
}

template <class... Ts>
Task<int> WhenAny(const Task<Ts>&... tasks) {
  return detail::WhenAnyStates({detail::StateRef<detail::TaskStateBase>(tasks.state())...});
}

}  // namespace engine
