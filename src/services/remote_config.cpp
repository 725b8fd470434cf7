/*
 * Converts a configuration value's text to a number, an integer or a truth value. The integer
 * reader goes through the number reader, so both accept the same notation.
 */
#include "services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace services {

namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}
}  // namespace

std::optional<double> ConfigValue::DoubleValue() const {
  // Only a missing key reads as 0; an empty text from another source fails to parse and gives
  // nullopt.
  if (source == ValueSource::StaticValue && text.empty()) return 0.0;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "12abc" is refused; from_chars also accepts "inf" and
  // "nan", hence the finiteness check.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int64_t> ConfigValue::LongValue() const {
  std::optional<double> d = DoubleValue();
  // The bound lies just below 2^63 (about 9.22e18), so the cast cannot overflow; "-2.7" gives -2.
  if (!d || std::fabs(*d) > 9.2e18) return std::nullopt;
  return int64_t(*d);  // truncated, as the service does
}

std::optional<bool> ConfigValue::BooleanValue() const {
  if (source == ValueSource::StaticValue && text.empty()) return false;
  std::string t = Lower(text);
  if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "t" || t == "y") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off" || t == "f" || t == "n") return false;
  return std::nullopt;
}

}  // namespace services
