#pragma once
// Binds the running task to an owner object:
//
//   Task<void> Panel::Show() {
//     co_await BindTo(this);
//     ...   // from here on, if the panel is destroyed while this task waits,
//           // the task is never resumed: its frame is destroyed (its locals
//           // with it) without running another line, and it ends cancelled.
//   }
//
// Binding to an object that is already gone (or null) ends the task at once
// in the same way.
#include <coroutine>
#include <memory>

#include "engine/core/object.h"
#include "engine/tasks/task.h"

namespace engine {

// Never suspends for long: records the owner and carries on, or abandons the
// frame when the owner is already gone. Nobody resumes it.
class BindToAwaiter {
 public:
  explicit BindToAwaiter(const Object* owner) : owner_(owner ? owner->life() : nullptr) {}
  bool await_ready() const { return false; }
  template <detail::TaskPromise P>
  bool await_suspend(std::coroutine_handle<P> h) {
    detail::PromiseBase& promise = h.promise();
    promise.BindTo(owner_);
    if (!promise.OwnerGone()) return false;  // resume at once
    promise.Abandon();
    return true;
  }
  void await_resume() {}

 private:
  std::shared_ptr<LifeToken> owner_;
};

inline BindToAwaiter BindTo(const Object* owner) { return BindToAwaiter(owner); }

}  // namespace engine
