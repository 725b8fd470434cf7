/*
 * Carries closures from posting threads to the main thread through one list guarded by a mutex.
 * Post appends and then calls the wake handler; Drain takes the whole list and runs it. Both call
 * out only after unlocking, because the mutex is not recursive and an item that posts again would
 * otherwise deadlock.
 */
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
std::function<void()>& WakeHandler() {
  static std::function<void()> wake;
  return wake;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::function<void()> wake;
  {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
    // Copied under the lock, so SetWakeHandler may replace the handler while this copy runs.
    wake = WakeHandler();
  }
  if (wake) wake();
}

bool MainThreadQueue::HasWork() {
  std::lock_guard lock(QueueMutex());
  return !Queue().empty();
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake) {
  std::lock_guard lock(QueueMutex());
  WakeHandler() = std::move(wake);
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
