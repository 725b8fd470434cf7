#pragma once
// The identifiers the game's outside services start with: the attribution
// app token and event tokens, the ad mediation's app key and unit ids, and
// the channel's other keys. They are configuration, not code: a JSON file
// shipped with the game holds them (assets/Data/service_settings.json), and a
// build for other ids ships another file or names one in
// $HEXPOP_SERVICE_SETTINGS.
//
//   {"attribution": {"app_token": "...", "event_tokens": {"level_start": "...", ...}},
//    "ad_mediation": {"app_key": "...", "rewarded_unit_id": "...", "sdk_key": "...",
//                     "app_token": "...", "banner_placement_id": "..."},
//    "ad_network": {"app_id": "..."}}
//
// A file that cannot be read or is not a JSON object, and an entry that is
// missing or not a non-empty text, are logged by name, never by value; such
// an entry stays empty, and the service it belongs to stays off or goes
// without it (docs/services.md).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace services {

struct ServiceIdentifiers {
  std::string attributionAppToken;
  std::map<std::string, std::string> attributionEventTokens;  // event name -> token
  std::string mediationAppKey;
  std::string rewardedUnitId;
  std::string mediationSdkKey;
  std::string mediationAppToken;
  std::string bannerPlacementId;
  std::string adNetworkAppId;

  bool operator==(const ServiceIdentifiers&) const = default;
};

// The environment variable that names another settings file.
inline constexpr const char* kServiceSettingsVariable = "HEXPOP_SERVICE_SETTINGS";
// The shipped file, as an asset path.
inline constexpr std::string_view kServiceSettingsAsset = "Data/service_settings";

// The identifiers of the file $HEXPOP_SERVICE_SETTINGS names, else of the shipped asset.
ServiceIdentifiers ReadServiceIdentifiers();
ServiceIdentifiers ReadServiceIdentifiers(const std::filesystem::path& file);
// `where` names the source in the logged errors.
ServiceIdentifiers ParseServiceIdentifiers(std::string_view text, const std::string& where);

}  // namespace services
