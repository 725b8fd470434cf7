#pragma once
// AdjustAnalyticsProvider: the attribution service's side of analytics.
// Events are sent under the attribution event token of their name (the
// table of the service settings, Utils.AdjustEvents); names without a token
// are not sent.
#include <map>
#include <string>

#include "services/ad_mediation.h"

namespace hexpop {

class AdjustAnalyticsProvider {
 public:
  // Starts the attribution service, once; never without an app token (the
  // service settings' entry is logged missing, and no event is sent).
  void Initialize();
  bool IsEventValid(const std::string& name) const { return _initialized && _events.contains(name); }
  // False (nothing sent) when the name is not valid.
  bool Event(const std::string& name, const std::map<std::string, std::string>& parameters);
  // The ad-revenue event of one impression. Throws when the attribution
  // service has not started or the impression has no revenue.
  void EventImpression(const services::ImpressionData& adInfo);
  void EventPurchase(const std::string& name, const std::string& id, double price, int count);

  bool initialized() const { return _initialized; }
  void Reset() { *this = AdjustAnalyticsProvider(); }

 private:
  std::string _tokenApp;
  bool _initialized = false;
  std::map<std::string, std::string> _events;
};

}  // namespace hexpop
