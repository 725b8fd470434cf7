/*
 * Turns analytics calls and attribution events into JSON rows of an event log. Each service shares
 * ownership of the log it is given, and its constructor registers a frame hook that flushes it, so
 * the calls themselves only append. Analytics is gated by a collection switch that starts on,
 * attribution by Start, and what arrives while a gate is shut is dropped, not queued.
 */
#include "services/desktop/desktop_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/desktop/frame_hook.h"
#include "services/mask.h"

namespace services {

namespace {

// Parameter names whose values are credentials.
bool IsCredential(std::string_view name) { return name == "token"; }

// Numbers stay JSON numbers, and whatever is neither an integer nor a double has to be a string,
// since std::get throws otherwise.
nlohmann::json ParameterJson(const Parameter& p) {
  if (auto* i = std::get_if<int64_t>(&p.value)) return *i;
  if (auto* d = std::get_if<double>(&p.value)) return *d;
  const std::string& text = std::get<std::string>(p.value);
  return IsCredential(p.name) ? Masked(text) : text;
}

}  // namespace

void FlushEachFrame(const std::shared_ptr<EventLog>& log) {
  std::weak_ptr<EventLog> weak = log;
  // The hook holds a weak pointer so that it does not keep the log alive; once the last owner is
  // gone, lock() gives null and the hook does nothing.
  AddFrameHook(log.get(), [weak] {
    if (auto held = weak.lock()) held->Flush();
  });
}

// The hook is given log_, because the parameter `log` is empty after the move.
DesktopAnalytics::DesktopAnalytics(std::shared_ptr<EventLog> log) : log_(std::move(log)) { FlushEachFrame(log_); }

// Writes out what was appended since the last frame's flush, as no further frame may come.
DesktopAnalytics::~DesktopAnalytics() { log_->Flush(); }

engine::Task<DependencyStatus> DesktopAnalytics::CheckAndFixDependencies() {
  return engine::Task<DependencyStatus>::FromResult(status_);
}

void DesktopAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
  engine::Log::Info(std::string("[Analytics] collection ") + (enabled ? "on" : "off"));
}

void DesktopAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (collectionEnabled_) log_->SetUserProperty("analytics", name, value);
}

void DesktopAnalytics::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  if (!collectionEnabled_) return;
  // Starts as an object so that an event without parameters is stored as {} and not as null. If a
  // name occurs twice, the later value wins.
  nlohmann::json object = nlohmann::json::object();
  for (const Parameter& p : parameters) object[p.name] = ParameterJson(p);
  log_->Append("analytics", name, object.dump());
}

DesktopAttribution::DesktopAttribution(std::shared_ptr<EventLog> log) : log_(std::move(log)) { FlushEachFrame(log_); }

DesktopAttribution::~DesktopAttribution() { log_->Flush(); }

void DesktopAttribution::Start(const AttributionConfig& config) {
  started_ = true;
  engine::Log::Info("[Attribution] started: app token " + Masked(config.appToken) + ", environment " +
                    config.environment + ", log level " + config.logLevel + ", event buffering " +
                    (config.eventBuffering ? "on" : "off"));
}

void DesktopAttribution::TrackEvent(const AttributionEvent& event) {
  if (!started_) {
    engine::Log::Warning("[Attribution] event " + Masked(event.token) + " before the start is dropped");
    return;
  }
  nlohmann::json object = nlohmann::json::object();
  nlohmann::json callback = nlohmann::json::object();
  for (const auto& [key, value] : event.callbackParameters) callback[key] = IsCredential(key) ? Masked(value) : value;
  object["callback"] = std::move(callback);
  // Currency is written only beside a revenue, and an empty transaction id is left out, while
  // "callback" is present even when empty. A revenue of 1.99 without an id gives callback, revenue
  // and currency.
  if (event.revenue) {
    object["revenue"] = *event.revenue;
    object["currency"] = event.currency;
  }
  if (!event.transactionId.empty()) object["transaction_id"] = event.transactionId;
  log_->Append("attribution", event.token, object.dump());
}

}  // namespace services
