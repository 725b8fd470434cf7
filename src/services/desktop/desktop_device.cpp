/*
 * Implements messaging, the crash-reporting switch and haptics with little more than log lines,
 * flags and counters. Messaging does the most: Start loads or creates a stored token and announces
 * it through tokenReceived after a short wait, unless the service has gone by then.
 */
#include "services/desktop/desktop_device.h"

#include <random>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/delay.h"
#include "services/mask.h"

namespace services {

namespace {

// A registration token of the usual shape: 22 characters, a colon, 140 more.
std::string NewToken() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::random_device device;
  std::mt19937_64 generator(device());
  std::string token;
  // The alphabet has 64 characters, which divides the generator's range evenly, so each is equally
  // likely.
  for (int i = 0; i < 163; ++i) token += i == 22 ? ':' : kAlphabet[generator() % 64];
  return token;
}

// `alive` tells whether the messaging service still exists after the wait.
engine::Task<void> DeliverTokenLater(Messaging* messaging, std::weak_ptr<int> alive, std::string token) {
  co_await engine::DelayUnscaled(DesktopMessaging::kTokenDelay);
  // `messaging` is a raw pointer, so it may be touched only after this check.
  if (alive.lock()) messaging->tokenReceived.Invoke(token);
}

}  // namespace

void DesktopMessaging::Start() {
  // started_ is set only past this test, so a Start made while registration is off does not use up
  // the one real start.
  if (started_ || !registration_) return;
  started_ = true;
  engine::KeyValueStore& store = engine::Store();
  std::string token = store.GetString(kTokenKey);
  if (token.empty()) {
    token = NewToken();
    store.SetString(kTokenKey, token);
  }
  engine::Log::Info("[Messaging] registering; token " + Masked(token));
  DeliverTokenLater(this, alive_, std::move(token));
}

void DesktopCrashReporting::SetCollectionEnabled(bool enabled) {
  enabled_ = enabled;
  engine::Log::Info(std::string("[CrashReporting] collection ") + (enabled ? "on" : "off"));
}

void DesktopHaptics::Play(HapticPattern pattern) {
  // The pattern is the array index, so its value must stay below the three counters.
  ++counts_[size_t(pattern)];
  engine::Log::Info(std::string("[Haptics] ") + HapticPatternName(pattern));
}

}  // namespace services
