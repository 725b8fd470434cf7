#pragma once
// The desktop set of services, as the program installs it.
#include <filesystem>

#include "services/desktop/mediation_settings.h"
#include "services/desktop/simulated_store.h"
#include "services/desktop/store_settings.h"
#include "services/services.h"

namespace services {

struct DesktopServicesSettings {
  std::filesystem::path eventLog = ":memory:";  // the program uses EventLog::DefaultFile()
  std::filesystem::path remoteConfigFile;        // empty: every fetch fails
  double remoteConfigDelay = 0.5;
  MediationSettings ads;
  StoreSettings store;
  StoreCatalogue storeCatalogue;  // the products the simulated store sells
};

ServiceSet DesktopServices(const DesktopServicesSettings& settings);
void InstallDesktopServices(const DesktopServicesSettings& settings);

}  // namespace services
