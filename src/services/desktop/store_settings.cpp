/*
 * Turns the store's JSON settings into a StoreSettings. ReadStoreSettings fetches the text and
 * passes it to ParseStoreSettings, which starts from the defaults and overwrites a field once its
 * member has passed the type and range checks. Problems are logged and never thrown, so the caller
 * gets usable settings whatever the file holds.
 */
#include "services/desktop/store_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace services {

namespace {

using nlohmann::json;

// A new outcome needs its name here and in the text of the error message below.
constexpr std::pair<const char*, StoreOutcome> kOutcomes[] = {{"success", StoreOutcome::Success},
                                                              {"cancel", StoreOutcome::Cancel},
                                                              {"error", StoreOutcome::Error},
                                                              {"pending", StoreOutcome::Pending},
                                                              {"twice", StoreOutcome::Twice}};

void Bad(const std::string& where, const char* key, const json& found, const char* expected) {
  engine::Log::Error(where + ": \"" + key + "\" should be " + expected + ", found " + found.dump() +
                     "; keeping the default");
}

}  // namespace

StoreSettings ParseStoreSettings(const std::string& text, const std::string& where) {
  StoreSettings s;
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error(where + " is not a JSON object; the simulated store keeps its defaults");
    return s;
  }
  for (const auto& [key, v] : doc.items()) {
    if (key == "outcome") {
      // Stays false for a value that is not a string as well as for an unknown name, so both end
      // in the same message.
      bool known = false;
      for (const auto& [name, outcome] : kOutcomes)
        if (v.is_string() && v.get<std::string>() == name) s.outcome = outcome, known = true;
      if (!known) Bad(where, "outcome", v, "\"success\", \"cancel\", \"error\", \"pending\" or \"twice\"");
    } else if (key == "error") {
      if (v.is_string()) s.error = v.get<std::string>();
      else Bad(where, "error", v, "a text");
    } else if (key == "delay" || key == "pending_seconds") {
      // The two durations share one check and differ in their target and lower bound: -1 is
      // refused for "delay" but accepted for "pending_seconds", where a negative value means never
      // paid.
      double& into = key == "delay" ? s.delay : s.pendingSeconds;
      const double min = key == "delay" ? 0 : -1;
      if (v.is_number() && v.get<double>() >= min && v.get<double>() <= 86400) into = v.get<double>();
      else Bad(where, key.c_str(), v, key == "delay" ? "a number from 0 to 86400" : "a number from -1 to 86400");
    } else if (key == "quantity") {
      // A number written with a fraction is refused, even 2.0, since the parser stores it as
      // floating point.
      if (v.is_number_integer() && v.get<int64_t>() >= -1000 && v.get<int64_t>() <= 1000) s.quantity = v.get<int>();
      else Bad(where, "quantity", v, "an integer from -1000 to 1000");
    } else if (key == "confirm" || key == "consume_fails") {
      bool& into = key == "confirm" ? s.confirm : s.consumeFails;
      if (v.is_boolean()) into = v.get<bool>();
      else Bad(where, key.c_str(), v, "true or false");
    } else {
      // A misspelt member costs a warning, and the remaining members are still applied.
      engine::Log::Warning(where + ": unknown member \"" + key + "\" is ignored");
    }
  }
  return s;
}

StoreSettings ReadStoreSettings(const std::filesystem::path& file) {
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(file, reason);
  if (!text) {
    engine::Log::Error("cannot read the store settings " + file.string() + " (" + reason +
                       "); the simulated store keeps its defaults");
    return {};
  }
  return ParseStoreSettings(*text, file.string());
}

}  // namespace services
