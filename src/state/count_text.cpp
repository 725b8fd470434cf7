// States::CountText: a count as a label with room for five characters shows
// it (the map's coin counter). Rounded down, so a label never shows more
// than there is.
#include <string>

#include "state/states.h"

namespace hexpop {

namespace {

// `count` in `unit`s with one decimal while the whole part has one or two
// digits ("1.2M", "12.3M"), whole from three ("123M"); a ".0" is dropped.
std::string InUnits(int64_t count, int64_t unit, char suffix) {
  const int64_t whole = count / unit;
  std::string text = std::to_string(whole);
  if (whole < 100)
    if (int64_t tenths = count % unit / (unit / 10); tenths > 0) text += "." + std::to_string(tenths);
  return text + suffix;
}

}  // namespace

std::string States::CountText(int32_t count) {
  const int64_t n = count;
  if (n < 100'000) return std::to_string(n);  // a negative count too: whole
  if (n < 1'000'000) return std::to_string(n / 1000) + "K";
  if (n < 1'000'000'000) return InUnits(n, 1'000'000, 'M');
  return InUnits(n, 1'000'000'000, 'B');
}

}  // namespace hexpop
