#include "engine/time/clock.h"

#include <thread>

namespace engine {

// An absolute deadline on the steady clock: the kernel wakes the thread at
// that instant (within its timer slack), however long the call took to make.
void WallClock::Sleep(double seconds) {
  if (seconds <= 0) return;
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  std::this_thread::sleep_until(deadline);
}

}  // namespace engine
