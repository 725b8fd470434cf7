#pragma once
// FirebaseManager: analytics and remote configuration. Until those services
// are built this holds the remote configuration's defaults, starts nothing
// and logs each event, so the loading scene, the banners, the resume break
// and the rating rule read the values they would have before a fetch.
#include <string>
#include <vector>

#include "engine/tasks/task.h"

namespace hexpop {

struct RemoteConfig {
  bool config_enable_map_banner = true;
  float gdpr_window_on = 1;
  bool config_enable_splash_ad = true;
  float config_splash_ad_cd = 60;
  float rating_level = 12;

  bool operator==(const RemoteConfig&) const = default;
};

class FirebaseManager {
 public:
  static inline RemoteConfig cfg;

  static engine::Task<> InitFirebase();
  // `args` is flat: key, value, key, value.
  static void OnCustomEvent(const std::string& name, const std::vector<std::string>& args = {});
};

}  // namespace hexpop
