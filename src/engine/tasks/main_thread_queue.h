#pragma once
// The one door from other threads into the main thread: a thread (the store
// billing callback) posts work, and the scheduler's tick runs it first thing.
// Posted work may complete completion sources; their tasks resume in the same
// tick. Safe to call Post from any thread; everything else is main-thread only.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far, in order; work posted meanwhile waits for
  // the next drain. An exception from one item is logged and the rest run.
  static void Drain();
  // Whether work waits for the next drain (the idle frame loop asks).
  static bool HasWork();
  // Called after each Post, from the posting thread: the frame loop wakes
  // from its idle wait with it. Null: nobody is woken.
  static void SetWakeHandler(std::function<void()> wake);
};

}  // namespace engine
