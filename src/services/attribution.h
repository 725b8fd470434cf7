#pragma once
// The attribution service: configured once with the app token and started;
// then events identified by event tokens, with callback parameters and
// optionally a revenue in a currency and a transaction id.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";  // or "sandbox"
  std::string logLevel = "info";
  bool eventBuffering = false;
};

struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters{};
  std::optional<double> revenue{};
  std::string currency{};
  std::string transactionId{};
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters.emplace_back(std::move(key), std::move(value));
  }
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  // Events before Start are dropped (logged).
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual std::string SdkVersion() const = 0;
};

}  // namespace services
