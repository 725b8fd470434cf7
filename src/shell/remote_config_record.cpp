/*
 * Converts the configuration record to JSON, back from it, and to a log line. All three walk
 * ForEachConfigField, so a bool or float field added to that list is handled without a change
 * here. FromJson starts from the initial values and overwrites only the fields it finds usable.
 */
#include "shell/remote_config_record.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "shell/remote_config_fields.h"

namespace hexpop {

namespace {
// "%g" keeps six significant digits and drops trailing zeros: 30 gives "30", 0.5 gives "0.5".
std::string FloatText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", double(value));
  return buffer;
}
}  // namespace

std::string RemoteConfigRecord::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  ForEachConfigField(*this, [&](const char* name, const auto& value) { out[name] = value; });
  return out.dump();
}

RemoteConfigRecord RemoteConfigRecord::FromJson(const std::string& json) {
  RemoteConfigRecord record;
  // The false turns parse exceptions off; malformed text gives a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("[REMOTECONFIG] the stored configuration is not a JSON object; using the initial values");
    return record;
  }
  ForEachConfigField(record, [&](const char* name, auto& value) {
    auto it = doc.find(name);
    // Leaves only this field's visit: a missing member keeps its initial value without a log line.
    if (it == doc.end()) return;
    using T = std::decay_t<decltype(value)>;
    // Booleans and numbers do not stand in for each other: a stored 1 is refused for a bool field,
    // while an integer 30 is accepted for a float.
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) return void(value = it->template get<bool>());
    } else {
      if (it->is_number()) return void(value = it->template get<T>());
    }
    engine::Log::Error(std::string("[REMOTECONFIG] stored \"") + name + "\" is " + it->dump() +
                       ", not of its field's type; keeping " + nlohmann::json(value).dump());
  });
  return record;
}

std::string RemoteConfigRecord::Describe() const {
  std::string out;
  ForEachConfigField(*this, [&](const char* name, const auto& value) {
    if (!out.empty()) out += ";";
    using T = std::decay_t<decltype(value)>;
    out += std::string(name) + ":";
    if constexpr (std::is_same_v<T, bool>)
      out += value ? "True" : "False";
    else
      out += FloatText(value);
  });
  return out;
}

}  // namespace hexpop
