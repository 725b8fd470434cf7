/*
 * Sends game events, ad revenue and purchases to the attribution service. Initialize has to
 * succeed first: it copies the app token and the event table out of Utils and sets _initialized
 * last, and each sending method checks that flag. Event and EventPurchase drop a name without a
 * token quietly, while EventImpression throws, which FirebaseManager::EventImpression relies on.
 */
#include "shell/adjust_analytics_provider.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "services/mask.h"
#include "services/services.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

// A new globally unique id in upper-case text (random, version 4).
std::string NewTransactionId() {
  std::random_device device;
  std::uniform_int_distribution<int> byte(0, 255);
  unsigned char b[16];
  for (unsigned char& x : b) x = static_cast<unsigned char>(byte(device));
  // The high half of byte 6 holds the version: 0xA7 becomes 0x07 | 0x40 = 0x47.
  b[6] = (b[6] & 0x0F) | 0x40;
  // The top two bits of byte 8 hold the variant, binary 10: 0xF3 becomes 0x33 | 0x80 = 0xB3.
  b[8] = (b[8] & 0x3F) | 0x80;
  // 32 hex digits, 4 hyphens and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace

void AdjustAnalyticsProvider::Initialize() {
  if (_initialized) return;
  // _initialized stays false on this path, so a later call can still start the service once the
  // settings hold a token.
  if (Utils::AdjustToken.empty()) {
    engine::Log::Error("[ADJUST] the service settings give no app token; the attribution service stays off");
    return;
  }
  _tokenApp = Utils::AdjustToken;
  // A copy: Event and EventPurchase keep using the table as it was at the start, whatever happens
  // to Utils::AdjustEvents later.
  _events = Utils::AdjustEvents;
  services::AttributionConfig config{.appToken = _tokenApp, .environment = "production", .logLevel = "info",
                                     .eventBuffering = true};
  // The answer feeds nothing yet; the query is part of the start on the main store.
  if (Utils::PackageChannel() == Utils::DefaultPackageChannel) Utils::IsPreinstalledPAIPackage();
  services::Attribution& attribution = services::Services::attribution();
  attribution.Start(config);
  // Set only after Start has returned; if Start throws, events stay off and Initialize can be
  // called again.
  _initialized = true;
  engine::Log::Info("[ADJUST] started, SDK " + attribution.SdkVersion() + ", app token " +
                    services::Masked(_tokenApp));
}

bool AdjustAnalyticsProvider::Event(const std::string& name, const std::map<std::string, std::string>& parameters) {
  if (!IsEventValid(name)) return false;
  // at() cannot throw here, since IsEventValid has just found the name in _events.
  services::AttributionEvent event{.token = _events.at(name)};
  for (const auto& [key, value] : parameters) event.AddCallbackParameter(key, value);
  services::Services::attribution().TrackEvent(event);
  return true;
}

void AdjustAnalyticsProvider::EventImpression(const services::ImpressionData& adInfo) {
  if (!_initialized) throw std::runtime_error("the attribution service has not started");
  if (!adInfo.revenue) throw std::runtime_error("the impression carries no revenue");
  // Looked up in the table in Utils itself, not in the copy taken by Initialize.
  auto token = Utils::AdjustEvents.find("ad_revenue");
  if (token == Utils::AdjustEvents.end()) throw std::runtime_error("no attribution token for ad_revenue");
  services::AttributionEvent event{.token = token->second};
  event.AddCallbackParameter("sdk", "ironsource");
  event.revenue = *adInfo.revenue;
  event.currency = "USD";
  event.AddCallbackParameter("ad_type", adInfo.adUnit);
  event.AddCallbackParameter("ad_network", adInfo.adNetwork);
  event.AddCallbackParameter("ad_placement", adInfo.placement);
  // Text for the log line only, with six decimals so that small amounts stay visible: 0.00123
  // prints as 0.001230. The event carries the unrounded number.
  char revenue[32];
  std::snprintf(revenue, sizeof revenue, "%.6f", *adInfo.revenue);
  engine::Log::Info("[ADJUST EventImpression] token " + services::Masked(event.token) + " revenue " + revenue +
                    " USD " + adInfo.adUnit + " " + adInfo.adNetwork + " " + adInfo.placement);
  services::Services::attribution().TrackEvent(event);
}

void AdjustAnalyticsProvider::EventPurchase(const std::string& name, const std::string& id, double price, int count) {
  if (!IsEventValid(name)) return;
  // Made once per call and used twice below, so the trans_id parameter and the event's own
  // transaction id agree.
  std::string transaction = NewTransactionId();
  services::AttributionEvent event{.token = _events.at(name)};
  event.AddCallbackParameter("id", id);
  event.AddCallbackParameter("count", std::to_string(count));
  event.AddCallbackParameter("trans_id", transaction);
  event.revenue = price;
  event.currency = "USD";
  event.transactionId = transaction;
  services::Services::attribution().TrackEvent(event);
}

}  // namespace hexpop
