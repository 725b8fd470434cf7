#include "engine/tasks/cancellation.h"

#include <algorithm>

#include "engine/tasks/task_errors.h"

namespace engine {

void CancellationRegistration::Unregister() {
  if (!state_ || id_ == 0) return;
  auto& list = state_->callbacks;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.first == id_; }), list.end());
  id_ = 0;
  state_.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw TaskCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_) return {};
  if (state_->canceled) {
    callback();
    return {};
  }
  uint64_t id = state_->nextId++;
  state_->callbacks.emplace_back(id, std::move(callback));
  return CancellationRegistration(state_, id);
}

void CancellationSource::Cancel() {
  if (state_->canceled) return;
  state_->canceled = true;
  // A callback may unregister others (a resumed wait's registration), so
  // take each one out of the list before calling it.
  while (!state_->callbacks.empty()) {
    auto callback = std::move(state_->callbacks.front().second);
    state_->callbacks.erase(state_->callbacks.begin());
    callback();
  }
}

}  // namespace engine
