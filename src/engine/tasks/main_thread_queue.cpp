#include "engine/tasks/main_thread_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

namespace {
std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(QueueMutex());
    work.swap(Queue());
  }
  for (auto& item : work) {
    try {
      item();
    } catch (const std::exception& e) {
      Log::Exception(e);
    } catch (...) {
      Log::Exception("unknown exception in main-thread work");
    }
  }
}

}  // namespace engine
