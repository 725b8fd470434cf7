#pragma once
// Haptic feedback: the success and failure patterns and a plain vibration.
namespace services {

enum class HapticPattern { Success, Failure, Vibrate };
const char* HapticPatternName(HapticPattern pattern);

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace services
