#pragma once
// Cooperative cancellation: a CancellationSource hands out tokens; waits that
// take a token (Delay, DelayUnscaled) end with TaskCanceled when it is
// cancelled, and code may poll a token or throw at a point of its choosing.
// Cancel runs the registered callbacks at once, on the calling (main) thread;
// the waits they end resume in the scheduler's next drain of ready tasks.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct CancelState {
  bool canceled = false;
  uint64_t nextId = 1;
  std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

// Unregisters its callback when destroyed (or on Unregister).
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::shared_ptr<detail::CancelState> state, uint64_t id)
      : state_(std::move(state)), id_(id) {}
  CancellationRegistration(CancellationRegistration&& o) noexcept
      : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
  CancellationRegistration& operator=(CancellationRegistration&& o) noexcept {
    Unregister();
    state_ = std::move(o.state_);
    id_ = std::exchange(o.id_, 0);
    return *this;
  }
  ~CancellationRegistration() { Unregister(); }
  void Unregister();

 private:
  std::shared_ptr<detail::CancelState> state_;
  uint64_t id_ = 0;
};

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}

  bool CanBeCanceled() const { return state_ != nullptr; }
  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  // Throws TaskCanceled when cancellation was requested.
  void ThrowIfCancellationRequested() const;
  // Calls `callback` when the token is cancelled, or at once if it already is.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

 private:
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}
  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_->canceled; }
  // Idempotent: only the first call runs the callbacks.
  void Cancel();

 private:
  std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
