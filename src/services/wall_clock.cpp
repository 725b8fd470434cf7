/*
 * Adds the frame clock's running seconds to an offset that is fixed at the first call.
 */
#include "services/wall_clock.h"

#include <chrono>

#include "engine/time/time.h"

namespace services {

double UnixTimeNow() {
  static const double atFirstUse = [] {
    using namespace std::chrono;
    // Taking off the seconds already run keeps them from counting twice: system time 1000 with 5
    // run gives offset 995.
    return duration<double>(system_clock::now().time_since_epoch()).count() -
           engine::CurrentTime().realtimeSinceStartup;
  }();
  return atFirstUse + engine::CurrentTime().realtimeSinceStartup;
}

}  // namespace services
