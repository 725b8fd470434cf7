#pragma once
// Remote configuration on the desktop: a fetch reads a JSON file after a
// delay. The file is either a plain object of values,
//   {"config_enable_banner": false, "config_ad_cdtime": 45}
// or an object with the values and what the fetch should do:
//   {"values": {...}, "fetch": {"delay": 2, "outcome": "success"}}
// where outcome is "success" (the default), "error", "throttled", "timeout"
// (the fetch ends with a time-out error after `timeout` seconds, default 5)
// or "cancel". A missing file or one that is not a JSON object fails the
// fetch with reason Error, logged with the file's problem. Numbers and
// booleans are kept as their text; nested values as their JSON text.
#include <filesystem>
#include <map>
#include <memory>

#include "services/remote_config.h"

namespace services {

struct RemoteConfigSettings {
  std::filesystem::path file;  // empty: every fetch fails ("no remote configuration file")
  double delay = 0.5;          // seconds of unscaled time before the fetch ends
};

class FileRemoteConfig : public RemoteConfig {
 public:
  explicit FileRemoteConfig(RemoteConfigSettings settings);

  engine::Task<void> FetchAsync(double cacheExpirationSeconds) override;
  FetchInfo Info() const override;
  engine::Task<bool> ActivateAsync() override;
  ConfigValue GetValue(std::string_view key) const override;
  std::vector<std::string> Keys() const override;

 private:
  struct State {
    RemoteConfigSettings settings;
    FetchInfo info;
    std::map<std::string, std::string, std::less<>> fetched, active;
    bool fetchedIsNew = false;
  };
  static engine::Task<void> Fetch(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace services
