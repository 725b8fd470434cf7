#pragma once
// The platform services the game reaches, one interface each. The program
// installs the desktop implementations (desktop/desktop_services.h); tests
// install scripted fakes in their place. Until something is installed, the
// accessors install the desktop set with an in-memory event log, so code
// that sends an event in a test never writes to the user's data directory.
#include <memory>

#include "services/ad_mediation.h"
#include "services/analytics.h"
#include "services/android_bridge.h"
#include "services/attribution.h"
#include "services/crash_reporting.h"
#include "services/haptics.h"
#include "services/messaging.h"
#include "services/remote_config.h"

namespace services {

struct ServiceSet {
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Attribution> attribution;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<Messaging> messaging;
  std::unique_ptr<CrashReporting> crashReporting;
  std::unique_ptr<AdMediation> adMediation;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<AndroidBridge> android;
};

class Services {
 public:
  // Replaces the installed set; a member left empty keeps the one installed
  // (or gets the default desktop one).
  static void Install(ServiceSet set);
  // Drops every installed service (the next use installs the defaults).
  static void Reset();

  // Whether `service` is one of the installed services (subscribers check
  // before they unsubscribe from a service that may have been replaced).
  static bool IsInstalled(const void* service);

  static Analytics& analytics();
  static Attribution& attribution();
  static RemoteConfig& remoteConfig();
  static Messaging& messaging();
  static CrashReporting& crashReporting();
  static AdMediation& adMediation();
  static Haptics& haptics();
  static AndroidBridge& android();
};

}  // namespace services
