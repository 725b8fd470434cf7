/*
 * Turns dependency statuses and event parameters into text.
 */
#include "services/analytics.h"

#include <cstdio>
#include <cstdlib>

namespace services {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "UnavailableOther";
}

std::string ParameterText(const ParameterValue& value) {
  if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", *d);
    // The shortest text that reads back as the same double.
    for (int digits = 1; digits <= 17; ++digits) {
      // 0.1 stops at one digit and gives "0.1". Seventeen digits are enough for any finite double;
      // a NaN never equals itself, so it runs through all the passes and keeps the last text.
      std::snprintf(buffer, sizeof buffer, "%.*g", digits, *d);
      if (std::strtod(buffer, nullptr) == *d) break;
    }
    return buffer;
  }
  // Only the string alternative is left here, so std::get can't throw for a value that holds
  // something.
  return std::get<std::string>(value);
}

}  // namespace services
