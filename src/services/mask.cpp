#include "services/mask.h"

namespace services {

std::string Masked(std::string_view secret) {
  // Short values would give most of themselves away through their ends.
  constexpr size_t kShownEach = 2, kShortest = 10;
  if (secret.size() < kShortest) return std::string(secret.size(), '*');
  std::string out(secret.substr(0, kShownEach));
  out.append(secret.size() - 2 * kShownEach, '*');
  out.append(secret.substr(secret.size() - kShownEach));
  return out;
}

}  // namespace services
