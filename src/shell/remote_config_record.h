#pragma once
// FirebaseManager.Config: the remote configuration record, with the
// initial values that also apply to a field missing from stored JSON.
#include <string>

namespace hexpop {

struct RemoteConfigRecord {
  float config_ad_cdtime = 30;        // interstitial cool-down, seconds
  float config_ad_protect = 3;        // no interstitials below this level
  float config_ball_theme = 0;        // ball theme chosen on the first activation
  bool config_enable_banner = true;
  bool config_enable_banner_bg = false;
  bool config_enable_map_banner = true;
  float gdpr_window_on = 1;           // consent panel when 1
  bool config_enable_splash_ad = true;
  float config_splash_ad_cd = 60;     // background seconds before a resume break
  float rating_level = 12;            // rating panel from this level on

  bool operator==(const RemoteConfigRecord&) const = default;
  // Fields as JSON, one member per field by name.
  std::string ToJson() const;
  // A record from JSON: members that are missing, or not of the field's
  // type (logged by name), keep the initial values. Text that is not a JSON
  // object gives the initial record (logged).
  static RemoteConfigRecord FromJson(const std::string& json);
  // "name:value;name:value;..." for the log line.
  std::string Describe() const;
};

}  // namespace hexpop
