/*
 * Holds the one process-wide set of services and hands out references to its members. Installing
 * moves the given members over the held ones, while an accessor that finds its member missing
 * builds a default desktop set and fills only the gaps. A reference from an accessor is therefore
 * good only until that member is replaced or the set is reset.
 */
#include "services/services.h"

#include "services/desktop/desktop_services.h"

namespace services {

namespace {

// A function-local static is built at the first call, so the set can be used during the start-up
// of other globals.
ServiceSet& Installed() {
  static ServiceSet set;
  return set;
}

// The new service wins; an empty one leaves the held service alone. Assigning destroys the service
// that was held before.
template <class T>
void Keep(std::unique_ptr<T>& into, std::unique_ptr<T>& from) {
  if (from) into = std::move(from);
}

void Fill(ServiceSet& held, ServiceSet& set) {
  Keep(held.analytics, set.analytics);
  Keep(held.attribution, set.attribution);
  Keep(held.remoteConfig, set.remoteConfig);
  Keep(held.messaging, set.messaging);
  Keep(held.crashReporting, set.crashReporting);
  Keep(held.adMediation, set.adMediation);
  Keep(held.haptics, set.haptics);
  Keep(held.android, set.android);
}

// The opposite of Keep: the held service wins and the fallback only fills a gap.
template <class T>
void KeepHeld(std::unique_ptr<T>& held, std::unique_ptr<T>& fallback) {
  if (!held) held = std::move(fallback);
}

// The member; when it is missing, every missing member comes from one
// default desktop set (so analytics and attribution share its event log).
template <class T>
T& Get(std::unique_ptr<T> ServiceSet::*member) {
  ServiceSet& set = Installed();
  if (!(set.*member)) {
    // With only haptics installed, a first call for analytics fills the other seven members and
    // keeps that haptics. The defaults not taken are destroyed when this block ends.
    const DesktopServicesSettings settings;
    ServiceSet defaults = DesktopServices(settings);
    KeepHeld(set.analytics, defaults.analytics);
    KeepHeld(set.attribution, defaults.attribution);
    KeepHeld(set.remoteConfig, defaults.remoteConfig);
    KeepHeld(set.messaging, defaults.messaging);
    KeepHeld(set.crashReporting, defaults.crashReporting);
    KeepHeld(set.adMediation, defaults.adMediation);
    KeepHeld(set.haptics, defaults.haptics);
    KeepHeld(set.android, defaults.android);
  }
  return *(set.*member);
}

}  // namespace

void Services::Install(ServiceSet set) { Fill(Installed(), set); }

void Services::Reset() { Installed() = ServiceSet{}; }

// Compares addresses only and never dereferences `service`, so a pointer to a destroyed service
// may be passed. Null is never installed.
bool Services::IsInstalled(const void* service) {
  const ServiceSet& s = Installed();
  const void* held[] = {s.analytics.get(), s.attribution.get(), s.remoteConfig.get(), s.messaging.get(),
                        s.crashReporting.get(), s.adMediation.get(), s.haptics.get(), s.android.get()};
  for (const void* p : held)
    if (p && p == service) return true;
  return false;
}

Analytics& Services::analytics() { return Get(&ServiceSet::analytics); }
Attribution& Services::attribution() { return Get(&ServiceSet::attribution); }
RemoteConfig& Services::remoteConfig() { return Get(&ServiceSet::remoteConfig); }
Messaging& Services::messaging() { return Get(&ServiceSet::messaging); }
CrashReporting& Services::crashReporting() { return Get(&ServiceSet::crashReporting); }
AdMediation& Services::adMediation() { return Get(&ServiceSet::adMediation); }
Haptics& Services::haptics() { return Get(&ServiceSet::haptics); }
AndroidBridge& Services::android() { return Get(&ServiceSet::android); }

}  // namespace services
