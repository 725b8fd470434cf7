#pragma once
// WhenAll: a task that ends when every given task has ended. If any failed,
// it rethrows the first failure in argument order (the others stay
// unobserved and are logged as such unless their own handles observe them).
#include <vector>

#include "engine/tasks/task.h"

namespace engine {

namespace detail {
Task<void> WhenAllStates(std::vector<StateRef<TaskStateBase>> states);
}  // namespace detail

template <class T>
Task<void> WhenAll(const std::vector<Task<T>>& tasks) {
  std::vector<detail::StateRef<detail::TaskStateBase>> states;
  states.reserve(tasks.size());
  for (const auto& t : tasks) states.emplace_back(t.state());
  return detail::WhenAllStates(std::move(states));
}

template <class... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
  return detail::WhenAllStates({detail::StateRef<detail::TaskStateBase>(tasks.state())...});
}

}  // namespace engine
