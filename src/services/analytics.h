#pragma once
// The app-analytics service: a dependency check the app awaits before using
// it, events with typed parameters, user properties and a collection switch.
// While collection is off, events and properties are dropped.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/tasks/task.h"

namespace services {

// Names as the service reports them ("Available", "UnavailableMissing", ...).
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating,
                              UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// An event parameter: an integer, a floating value or a text.
using ParameterValue = std::variant<int64_t, double, std::string>;
struct Parameter {
  std::string name;
  ParameterValue value;
};
// The value as text, as the log lines show it (a double with up to 17 digits).
std::string ParameterText(const ParameterValue& value);

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Resolves (or installs) what the service needs; it is usable only after
  // this has answered Available.
  virtual engine::Task<DependencyStatus> CheckAndFixDependencies() = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void LogEvent(std::string_view name, std::span<const Parameter> parameters) = 0;
};

}  // namespace services
