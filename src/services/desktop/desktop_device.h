#pragma once
// The small desktop services: messaging (one registration token per data
// directory, delivered shortly after the app starts listening), the
// crash-reporting switch and haptics (a desktop has no motor: each pattern
// is a log line and a count a test can read).
#include <array>
#include <memory>
#include <string>

#include "services/crash_reporting.h"
#include "services/haptics.h"
#include "services/messaging.h"

namespace services {

class DesktopMessaging : public Messaging {
 public:
  // The token is made once and kept in the key/value store under this key.
  static constexpr const char* kTokenKey = "services.messaging_token";
  static constexpr double kTokenDelay = 0.5;  // seconds of unscaled time

  void SetTokenRegistrationOnInitEnabled(bool enabled) override { registration_ = enabled; }
  void Start() override;
  // Delivers a message as the platform would (tests, the driver).
  void Deliver(const PushMessage& message) { messageReceived.Invoke(message); }

 private:
  bool registration_ = true;
  bool started_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class DesktopCrashReporting : public CrashReporting {
 public:
  void SetCollectionEnabled(bool enabled) override;
  bool collectionEnabled() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

class DesktopHaptics : public Haptics {
 public:
  void Play(HapticPattern pattern) override;
  int count(HapticPattern pattern) const { return counts_[size_t(pattern)]; }

 private:
  std::array<int, 3> counts_{};
};

}  // namespace services
