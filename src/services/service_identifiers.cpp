/*
 * Loads the service identifiers from a JSON settings file into a plain struct. The overload
 * without arguments picks the file, the one with a path reads it, and the parser fills the text
 * fields from a table and the event tokens in a separate pass. Problems are logged and leave
 * fields empty, so the caller gets a usable struct and no error result.
 */
#include "services/service_identifiers.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/resources/resource.h"
#include "engine/resources/resources.h"

namespace services {

namespace {

using nlohmann::json;

// Ties a section and key of the JSON to the struct field that receives the text. The field is a
// pointer to member, so one loop can fill them all; a further text identifier needs only a field
// and a table row.
struct TextEntry {
  const char* section;
  const char* key;
  std::string ServiceIdentifiers::*field;
};

constexpr TextEntry kTextEntries[] = {
    {"attribution", "app_token", &ServiceIdentifiers::attributionAppToken},
    {"ad_mediation", "app_key", &ServiceIdentifiers::mediationAppKey},
    {"ad_mediation", "rewarded_unit_id", &ServiceIdentifiers::rewardedUnitId},
    {"ad_mediation", "sdk_key", &ServiceIdentifiers::mediationSdkKey},
    {"ad_mediation", "app_token", &ServiceIdentifiers::mediationAppToken},
    {"ad_mediation", "banner_placement_id", &ServiceIdentifiers::bannerPlacementId},
    {"ad_network", "app_id", &ServiceIdentifiers::adNetworkAppId},
};

// The type check must come first: get<std::string>() throws on a value that is not a string.
bool IsNonEmptyText(const json& value) { return value.is_string() && !value.get<std::string>().empty(); }

// The member `key` of the object `section` of the document, or null.
const json* Member(const json& doc, const char* section, const char* key) {
  // Both levels use find, which gives end() for an absent key and inserts nothing. The returned
  // pointer points into the document, so it is valid only while that lives.
  auto s = doc.find(section);
  if (s == doc.end() || !s->is_object()) return nullptr;
  auto k = s->find(key);
  return k == s->end() ? nullptr : &*k;
}

// Never names the value found: a mistyped identifier is still mostly the identifier.
void LogBadEntry(const std::string& where, const std::string& name) {
  engine::Log::Error(where + ": \"" + name + "\" is missing or not a non-empty text; it stays empty");
}

// Bad tokens are left out one by one: with {"a": "x", "b": 5}, "a" is stored and "b" is logged and
// gets no map entry.
void ReadEventTokens(const json& doc, const std::string& where, std::map<std::string, std::string>& into) {
  const json* tokens = Member(doc, "attribution", "event_tokens");
  if (!tokens || !tokens->is_object()) {
    engine::Log::Error(where + ": \"attribution.event_tokens\" is missing or not an object; no event has a token");
    return;
  }
  for (const auto& [name, token] : tokens->items()) {
    if (IsNonEmptyText(token))
      into[name] = token.get<std::string>();
    else
      LogBadEntry(where, "attribution.event_tokens." + name);
  }
}

}  // namespace

ServiceIdentifiers ParseServiceIdentifiers(std::string_view text, const std::string& where) {
  ServiceIdentifiers ids;
  // The false argument turns exceptions off: malformed text gives a discarded value, which the
  // next check catches together with valid JSON of another kind, such as an array.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error(where + " is not a JSON object; every service identifier stays empty");
    return ids;
  }
  // Each entry stands alone, so one bad value does not stop the rest. A missing section is
  // reported once for every key the table expects in it.
  for (const TextEntry& entry : kTextEntries) {
    const json* value = Member(doc, entry.section, entry.key);
    if (value && IsNonEmptyText(*value))
      ids.*entry.field = value->get<std::string>();
    else
      LogBadEntry(where, std::string(entry.section) + "." + entry.key);
  }
  ReadEventTokens(doc, where, ids.attributionEventTokens);
  return ids;
}

ServiceIdentifiers ReadServiceIdentifiers(const std::filesystem::path& file) {
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(file, reason);
  if (!text) {
    engine::Log::Error("cannot read the service settings " + file.string() + " (" + reason +
                       "); every service identifier stays empty");
    return {};
  }
  return ParseServiceIdentifiers(*text, file.string());
}

ServiceIdentifiers ReadServiceIdentifiers() {
  // A variable that is set but empty counts as unset. A named file that cannot be read does not
  // fall back to the shipped one: the identifiers then stay empty.
  if (const char* named = std::getenv(kServiceSettingsVariable); named && *named)
    return ReadServiceIdentifiers(std::filesystem::path(named));
  auto shipped = engine::Resources::FindFile(kServiceSettingsAsset, engine::Resources::KindOf<engine::TextAsset>());
  if (!shipped) {
    engine::Log::Error("the service settings " + std::string(kServiceSettingsAsset) +
                       " are missing; every service identifier stays empty");
    return {};
  }
  return ReadServiceIdentifiers(*shipped);
}

}  // namespace services
