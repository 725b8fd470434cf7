/*
 * Completes a task's result slot and passes its waiters to the scheduler. A slot completes once,
 * through Succeed or Fail, with Cancel going through Fail. Waiters are only queued, so none
 * resumes inside the completing call. An error counts as observed once rethrown; a fault still
 * unobserved at destruction is logged, while a cancellation is not.
 */
#include "engine/tasks/detail/task_state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task_errors.h"

namespace engine::detail {

namespace {
// An exception_ptr does not expose its type, so it is rethrown and caught. It must not be null.
bool IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TaskCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

void LogUnobserved(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception("unknown exception in a task nobody awaited");
  }
}
}  // namespace

TaskStateBase::~TaskStateBase() {
  if (status_ == TaskStatus::Faulted && !observed_) LogUnobserved(error_);
}

void TaskStateBase::RemoveWaiter(PromiseBase* waiter) {
  auto it = std::find(waiters_.begin(), waiters_.end(), waiter);
  if (it != waiters_.end()) waiters_.erase(it);
}

void TaskStateBase::Succeed() {
  assert(!done());
  status_ = TaskStatus::Succeeded;
  WakeWaiters();
}

void TaskStateBase::Fail(std::exception_ptr error) {
  assert(!done());
  status_ = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  error_ = std::move(error);
  WakeWaiters();
}

void TaskStateBase::Cancel() { Fail(std::make_exception_ptr(TaskCanceled())); }

void TaskStateBase::RethrowIfFailed() {
  if (!error_) return;
  observed_ = true;
  std::rethrow_exception(error_);
}

void TaskStateBase::WakeWaiters() {
  for (PromiseBase* waiter : waiters_) Scheduler::Get().MakeReady(waiter);
  waiters_.clear();
}

}  // namespace engine::detail
