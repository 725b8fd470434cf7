#pragma once
// What the simulated ad mediation does, read from the `--ads FILE` settings
// (a JSON object; every member optional, docs/services.md lists them):
//   {"fill_rate": 0.8, "load_delay": 1.5, "show_failure_rate": 0.1,
//    "network": "NotReachable", "network_up_after": 20}
// A member of the wrong type or out of range is logged by name and keeps its
// default; a file that cannot be read or is not a JSON object keeps them all.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.h"

namespace services {

struct MediationSettings {
  uint64_t seed = 1;          // the fill and show-failure draws
  double initDelay = 0.5;     // seconds from Init to "initialisation completed"
  double loadDelay = 1.0;     // seconds from a load request to ready or no-fill
  // Chance that a load is filled, per format.
  double interstitialFillRate = 1, rewardedFillRate = 1, bannerFillRate = 1;
  double showFailureRate = 0;  // chance that a show fails
  double interstitialSeconds = 5;   // the interstitial's countdown
  double rewardedSeconds = 15;      // watching this long earns the reward
  std::optional<double> revenue = 0.0015;  // US dollars per impression; null: none reported
  std::vector<std::string> networks = {"Lumen Ads", "Parcel Media", "Quokka Exchange"};
  // Reachability at start, and after how many seconds it becomes the
  // local-area network (a negative value: never changes).
  engine::NetworkReachability network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  double networkUpAfter = -1;
};

MediationSettings ReadMediationSettings(const std::filesystem::path& file);
// The same from JSON text; `where` names it in the logged problems.
MediationSettings ParseMediationSettings(const std::string& json, const std::string& where);

}  // namespace services
