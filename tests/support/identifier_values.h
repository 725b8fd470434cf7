#pragma once
// The values of a set of service identifiers, for the tests that look for
// them in the clear in what the game printed. The banner placement id is
// left out: three digits turn up in any log, so a test checks it where it
// is named.
#include <string>
#include <vector>

#include "services/service_identifiers.h"

namespace hexpop::testing {

inline std::vector<std::string> IdentifierValues(const services::ServiceIdentifiers& ids) {
  std::vector<std::string> values = {ids.attributionAppToken, ids.mediationAppKey,   ids.rewardedUnitId,
                                     ids.mediationSdkKey,     ids.mediationAppToken, ids.adNetworkAppId};
  for (const auto& [name, token] : ids.attributionEventTokens) values.push_back(token);
  return values;
}

}  // namespace hexpop::testing
