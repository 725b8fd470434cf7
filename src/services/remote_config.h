#pragma once
// The remote-configuration service: fetch the values, activate the fetched
// ones, and read activated values by key. Values travel as text; the typed
// readers say when the text is not of their type.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/task.h"

namespace services {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
  FetchStatus lastFetchStatus = FetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  double fetchTime = 0;         // Unix seconds of the last successful fetch; 0: never
  double throttledEndTime = 0;  // Unix seconds; meaningful when throttled
};

// The source of a value: a key the configuration lacks is StaticValue.
enum class ValueSource { StaticValue, RemoteValue, DefaultValue };

struct ConfigValue {
  ValueSource source = ValueSource::StaticValue;
  std::string text;

  // nullopt when the text is not of that type. A missing key (StaticValue)
  // reads as 0, false and "".
  std::optional<double> DoubleValue() const;
  std::optional<int64_t> LongValue() const;
  std::optional<bool> BooleanValue() const;  // true/false, 1/0, yes/no, on/off
  const std::string& StringValue() const { return text; }
};

// A fetch that failed; the reason is also in Info().
class FetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Ends when the fetch has ended: throws FetchError when it failed,
  // engine::TaskTimeout when it timed out, engine::TaskCanceled when cancelled.
  virtual engine::Task<void> FetchAsync(double cacheExpirationSeconds) = 0;
  virtual FetchInfo Info() const = 0;
  // Makes the last fetched values the active ones; false when there were none new.
  virtual engine::Task<bool> ActivateAsync() = 0;
  virtual ConfigValue GetValue(std::string_view key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace services
