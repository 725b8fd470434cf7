/*
 * Maps each haptic pattern to a fixed lowercase word; a value outside the enum reads as "vibrate".
 */
#include "services/haptics.h"

namespace services {

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Success: return "success";
    case HapticPattern::Failure: return "failure";
    case HapticPattern::Vibrate: return "vibrate";
  }
  return "vibrate";
}

}  // namespace services
