#pragma once
// Analytics and attribution on the desktop: every event becomes a row of the
// local event log (sinks "analytics" and "attribution"), user properties go
// beside. Parameters that carry a credential ("token") are stored masked.
#include <memory>

#include "services/analytics.h"
#include "services/attribution.h"
#include "services/event_log.h"

namespace services {

class DesktopAnalytics : public Analytics {
 public:
  explicit DesktopAnalytics(std::shared_ptr<EventLog> log);
  ~DesktopAnalytics() override;

  // What the dependency check answers (Available unless a test says otherwise).
  void SetDependencyStatus(DependencyStatus status) { status_ = status; }
  bool collectionEnabled() const { return collectionEnabled_; }
  const std::shared_ptr<EventLog>& log() const { return log_; }

  engine::Task<DependencyStatus> CheckAndFixDependencies() override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;

 private:
  std::shared_ptr<EventLog> log_;
  DependencyStatus status_ = DependencyStatus::Available;
  bool collectionEnabled_ = true;
};

class DesktopAttribution : public Attribution {
 public:
  explicit DesktopAttribution(std::shared_ptr<EventLog> log);
  ~DesktopAttribution() override;

  bool started() const { return started_; }
  void Start(const AttributionConfig& config) override;
  void TrackEvent(const AttributionEvent& event) override;
  std::string SdkVersion() const override { return "desktop-attribution 1.0"; }

 private:
  std::shared_ptr<EventLog> log_;
  bool started_ = false;
};

// Flushes `log` at the end of every frame while it is alive.
void FlushEachFrame(const std::shared_ptr<EventLog>& log);

}  // namespace services
