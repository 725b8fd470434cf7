#pragma once
// FirebaseManager: the single entry for analytics. OnCustomEvent is the one
// way to send an event; it goes to the analytics service and, when its name
// has an attribution token, to the attribution service, and is logged. It
// also starts the services (InitFirebase) and keeps the remote
// configuration in `cfg`, with the last activated copy stored for the next
// run ("firebase_remote_config").
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/tasks/task.h"
#include "services/ad_mediation.h"
#include "shell/adjust_analytics_provider.h"
#include "shell/event_arg.h"
#include "shell/remote_config_record.h"

namespace hexpop {

class FirebaseManager {
 public:
  using Config = RemoteConfigRecord;

  static constexpr const char* kFetchedKey = "fetched";
  static constexpr const char* kStoredConfigKey = "firebase_remote_config";

  static inline AdjustAnalyticsProvider adjust;
  static inline bool IsFirebaseReady = false;
  static inline Config cfg;

  // Starts analytics, remote configuration, messaging and attribution; the
  // loading scene starts it and does not wait.
  static engine::Task<void> InitFirebase();
  // cfg from the stored copy, then a fetch and, when it succeeds, the
  // activated values (stored, logged, applied).
  static engine::Task<void> InitRemoteConfig();
  // Sends one event; args are key, value, key, value, ...
  static void OnCustomEvent(std::string_view name, std::span<const EventArg> args = {});
  static void OnCustomEvent(std::string_view name, std::initializer_list<EventArg> args) {
    OnCustomEvent(name, std::span<const EventArg>(args.begin(), args.size()));
  }
  // Revenue reporting of one ad impression (attribution, then "ad_impression").
  static void EventImpression(const services::ImpressionData& adInfo);

  // A remote configuration has been activated on this install ("fetched").
  static bool fetched();

  // Back to the start of a run (the session's reset).
  static void Reset();

 private:
  static void ApplyActivatedValues(double fetchTime);
};

void ReflectFirebaseManager(engine::Registry& r);

}  // namespace hexpop
