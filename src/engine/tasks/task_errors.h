#pragma once
// The two ways a task ends without its result besides its own exceptions.
#include <stdexcept>

namespace engine {

// Thrown into the awaiter of a cancelled wait, and by the task of a
// completion source that was dropped, or of an owner that was destroyed.
// A task that ends this way is cancelled, not failed: nobody logs it.
class TaskCanceled : public std::runtime_error {
 public:
  TaskCanceled() : std::runtime_error("The operation was canceled.") {}
};

// Thrown by WithTimeout when the time ran out before the task ended.
class TaskTimeout : public std::runtime_error {
 public:
  TaskTimeout() : std::runtime_error("The operation has timed out.") {}
};

}  // namespace engine
