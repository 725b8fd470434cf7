/*
 * Assembles the desktop implementations into one ServiceSet and installs it as the program's
 * services. The settings are passed on to the parts that need them, and the caller of
 * DesktopServices owns the returned set.
 */
#include "services/desktop/desktop_services.h"

#include "services/desktop/desktop_analytics.h"
#include "services/desktop/desktop_android.h"
#include "services/desktop/desktop_device.h"
#include "services/desktop/file_remote_config.h"
#include "services/desktop/simulated_mediation.h"
#include "services/desktop/simulated_store.h"

namespace services {

ServiceSet DesktopServices(const DesktopServicesSettings& settings) {
  // Analytics and attribution share this one log, so their rows land in the same store; it lives
  // until the last of them lets go.
  auto log = std::make_shared<EventLog>(settings.eventLog);
  ServiceSet set;
  set.analytics = std::make_unique<DesktopAnalytics>(log);
  set.attribution = std::make_unique<DesktopAttribution>(log);
  set.remoteConfig = std::make_unique<FileRemoteConfig>(
      RemoteConfigSettings{settings.remoteConfigFile, settings.remoteConfigDelay});
  set.messaging = std::make_unique<DesktopMessaging>();
  set.crashReporting = std::make_unique<DesktopCrashReporting>();
  set.adMediation = std::make_unique<SimulatedMediation>(settings.ads);
  set.haptics = std::make_unique<DesktopHaptics>();
  auto android = std::make_unique<DesktopAndroid>();
  // Has to come before the move below, which leaves `android` empty.
  SimulatedStore::Register(*android, settings.store, settings.storeCatalogue);
  set.android = std::move(android);
  return set;
}

void InstallDesktopServices(const DesktopServicesSettings& settings) {
  // Finishes before the new set is built, since that happens in the next statement.
  Services::Reset();
  Services::Install(DesktopServices(settings));
}

}  // namespace services
