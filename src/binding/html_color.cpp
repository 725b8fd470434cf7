/*
 * Turns colour text into four channels from 0 to 1, checking the digit count and every digit
 * before any channel is read by its position.
 */
#include "binding/html_color.h"

#include <string>

#include "engine/core/log.h"

namespace Kestrav {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

engine::Color ParseHtmlColor(std::string_view text) {
  // The "#" may be left out, so f80 reads like #f80.
  std::string_view hex = text.substr(text.empty() || text.front() != '#' ? 0 : 1);
  const size_t n = hex.size();
  bool valid = n == 3 || n == 4 || n == 6 || n == 8;
  for (char c : hex) valid = valid && HexDigit(c) >= 0;
  if (!valid) {
    engine::Log::Warning("[Mvvm] Malformed colour '" + std::string(text) + "' reads as clear");
    return engine::Color::Clear();
  }
  // Short forms repeat each digit: #f80 is #ff8800.
  const size_t width = n <= 4 ? 1 : 2;
  auto channel = [&](size_t i) {
    // A digit d written twice is 16d + d = 17d: 8 gives 136, the same as hexadecimal 88.
    if (width == 1) return float(HexDigit(hex[i]) * 17) / 255.f;
    return float(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.f;
  };
  const bool hasAlpha = n == 4 || n == 8;
  return {channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.f};
}

}  // namespace Kestrav
