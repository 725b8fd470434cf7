#pragma once
// What every task coroutine frame has in common, whatever its result type:
// the handle to resume it, the object it is bound to, and its place in the
// scheduler's list of live frames (so that Scheduler::Reset can destroy them).
#include <coroutine>
#include <exception>
#include <memory>

#include "engine/core/object.h"
#include "engine/tasks/detail/task_state.h"

namespace engine {
class Scheduler;
}

namespace engine::detail {

class PromiseBase {
 public:
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  std::coroutine_handle<> handle() const { return handle_; }
  TaskStateBase& state() const { return *state_; }

  // Once bound, the frame is never resumed after the owner is destroyed.
  void BindTo(std::shared_ptr<LifeToken> owner) {
    owner_ = std::move(owner);
    bound_ = true;
  }
  bool OwnerGone() const { return bound_ && (!owner_ || !owner_->object); }

  // Destroys the suspended frame without running any more of it (locals are
  // destroyed, the owner is not touched); the task ends cancelled.
  void Abandon();

  // Called from final_suspend: publishes the result or the error.
  void Finish();
  void SetError(std::exception_ptr error) { error_ = std::move(error); }

 protected:
  PromiseBase(std::coroutine_handle<> handle, TaskStateBase* state);
  ~PromiseBase();
  void AttachState(TaskStateBase* state) { state_ = state; }

 private:
  friend class engine::Scheduler;
  std::coroutine_handle<> handle_;
  TaskStateBase* state_;  // kept alive by the derived promise's StateRef
  std::exception_ptr error_;
  std::shared_ptr<LifeToken> owner_;
  bool bound_ = false;
  PromiseBase* prevLive_ = nullptr;
  PromiseBase* nextLive_ = nullptr;
};

}  // namespace engine::detail
