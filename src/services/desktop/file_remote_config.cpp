/*
 * Plays a remote configuration service from a local JSON file, including its delays and failures.
 * Fetch reads the file, waits, and then either throws or stores the values as fetched; GetValue
 * and Keys see them only after ActivateAsync has copied them to the active set. All of it lives in
 * a shared State that a running fetch also holds.
 */
#include "services/desktop/file_remote_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/tasks/delay.h"
#include "services/wall_clock.h"

namespace services {

namespace {

// What one fetch of the file comes to.
struct FileContents {
  std::map<std::string, std::string, std::less<>> values;
  bool absent = false;  // no file: the usual desktop run, not an error
  std::string outcome = "success";
  double delay = -1;  // <0: the setting's
  double timeout = 5;
  std::string problem;  // non-empty: the file cannot be used
};

// Strings are taken without their JSON quotes, which dump() would add; a number 3 becomes "3", and
// arrays or objects become their JSON text.
std::string ValueText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

FileContents ReadConfigFile(const std::filesystem::path& file) {
  FileContents out;
  if (file.empty()) {
    out.problem = "no remote configuration file is set";
    out.absent = true;
    return out;
  }
  std::error_code ec;
  // With the error code this overload does not throw; a path that cannot be examined gives false
  // and is reported as absent.
  if (!std::filesystem::exists(file, ec)) {
    out.problem = "there is no remote configuration file " + file.string();
    out.absent = true;
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.problem = "cannot read " + file.string();
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so broken JSON comes back as a discarded value, tested
  // next.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.problem = file.string() + " is not a JSON object";
    return out;
  }
  const nlohmann::json* values = &doc;
  // Two layouts are accepted: a flat {"speed": 3}, or {"values": {"speed": 3}, "fetch": {"delay":
  // 2}}. "fetch" steers the outcome only beside a "values" object; in a flat file it is an
  // ordinary key.
  if (doc.contains("values") && doc["values"].is_object()) {
    values = &doc["values"];
    if (auto f = doc.find("fetch"); f != doc.end() && f->is_object()) {
      out.outcome = f->value("outcome", out.outcome);
      out.delay = f->value("delay", out.delay);
      out.timeout = f->value("timeout", out.timeout);
    }
  }
  for (auto it = values->begin(); it != values->end(); ++it) out.values[it.key()] = ValueText(it.value());
  return out;
}

}  // namespace

FileRemoteConfig::FileRemoteConfig(RemoteConfigSettings settings) : state_(std::make_shared<State>()) {
  state_->settings = std::move(settings);
}

// The argument is ignored; the waits come from the file and the settings. Passing state_ by value
// lets a fetch finish even if this object is destroyed meanwhile.
engine::Task<void> FileRemoteConfig::FetchAsync(double) { return Fetch(state_); }

engine::Task<void> FileRemoteConfig::Fetch(std::shared_ptr<State> state) {
  state->info.lastFetchStatus = FetchStatus::Pending;
  // Read before the wait, so edits made to the file during the delay are not seen. A delay of 0 in
  // the file still overrides the setting, as only negative values fall back to it.
  FileContents contents = ReadConfigFile(state->settings.file);
  co_await engine::DelayUnscaled(contents.delay >= 0 ? contents.delay : state->settings.delay);
  // Called before each throw, so a caller that catches the error already finds the failure in
  // Info().
  auto fail = [&](FetchFailureReason reason) {
    state->info.lastFetchStatus = FetchStatus::Failure;
    state->info.lastFetchFailureReason = reason;
  };
  if (!contents.problem.empty()) {
    engine::Log::Write(contents.absent ? engine::LogLevel::Info : engine::LogLevel::Error,
                       "[RemoteConfig] " + contents.problem + "; the fetch fails");
    fail(FetchFailureReason::Error);
    throw FetchError(contents.problem);
  }
  if (contents.outcome == "error") {
    fail(FetchFailureReason::Error);
    throw FetchError("the fetch failed (as the configuration file asks)");
  }
  if (contents.outcome == "throttled") {
    fail(FetchFailureReason::Throttled);
    state->info.throttledEndTime = UnixTimeNow() + 3600;
    throw FetchError("the fetch was throttled");
  }
  if (contents.outcome == "timeout") {
    // Comes on top of the first wait: a delay of 0.5 and a timeout of 5 fail after 5.5 seconds,
    // and the status stays Pending until then.
    co_await engine::DelayUnscaled(contents.timeout);
    fail(FetchFailureReason::Error);
    throw engine::TaskTimeout();
  }
  if (contents.outcome == "cancel") {
    fail(FetchFailureReason::Invalid);
    throw engine::TaskCanceled();
  }
  if (contents.outcome != "success")
    engine::Log::Warning("[RemoteConfig] unknown fetch outcome \"" + contents.outcome + "\"; treated as success");
  // Reached only on success, so a failed fetch leaves earlier fetched values, and their claim to
  // be activated, as they were.
  state->fetched = std::move(contents.values);
  state->fetchedIsNew = true;
  state->info.lastFetchStatus = FetchStatus::Success;
  state->info.fetchTime = UnixTimeNow();
}

FetchInfo FileRemoteConfig::Info() const { return state_->info; }

engine::Task<bool> FileRemoteConfig::ActivateAsync() {
  // True means a fetch has succeeded since the last activation, even if it brought the same
  // values; a second call in a row gives false.
  bool changed = state_->fetchedIsNew;
  if (changed) state_->active = state_->fetched;
  state_->fetchedIsNew = false;
  return engine::Task<bool>::FromResult(changed);
}

ConfigValue FileRemoteConfig::GetValue(std::string_view key) const {
  auto it = state_->active.find(key);
  // An unknown key, or any key before the first activation, gives a default ConfigValue instead of
  // an error.
  if (it == state_->active.end()) return {};
  return {ValueSource::RemoteValue, it->second};
}

std::vector<std::string> FileRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : state_->active) keys.push_back(key);
  return keys;
}

}  // namespace services
