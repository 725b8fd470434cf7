#include "engine/tasks/detail/promise_base.h"

#include "engine/tasks/scheduler.h"

namespace engine::detail {

PromiseBase::PromiseBase(std::coroutine_handle<> handle, TaskStateBase* state)
    : handle_(handle), state_(state) {
  Scheduler::Get().Link(this);
}

PromiseBase::~PromiseBase() { Scheduler::Get().Unlink(this); }

void PromiseBase::Finish() {
  if (error_)
    state_->Fail(error_);
  else
    state_->Succeed();
}

void PromiseBase::Abandon() {
  // The frame holds the last reference to the state only when no Task handle
  // is left; keep it alive to publish the cancellation to any waiter.
  StateRef<TaskStateBase> state(state_);
  handle_.destroy();
  if (!state->done()) state->Cancel();
}

}  // namespace engine::detail
