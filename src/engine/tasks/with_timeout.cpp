#include "engine/tasks/with_timeout.h"

namespace engine::detail {

Task<void> TimeLimit(double seconds, bool unscaled, CancellationToken token) {
  try {
    co_await DelayAwaiter(seconds, unscaled, std::move(token));
  } catch (const TaskCanceled&) {
    // The task won; the limit simply ends.
  }
}

}  // namespace engine::detail
