/*
 * Maps key codes to names and back through one table indexed by the enum value. "alpha1" matches
 * entry 28 whatever its case, and that index is the key code.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "BackQuote", "Minus",
};
// Too few names would leave the last entry empty and fail here; the order must be kept in step
// with the enum by hand.
static_assert(kNames.back() == "Minus", "every key code has a name");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Keeps "F1" from matching "F11".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (SameIgnoringCase(kNames[i], name)) return KeyCode(i);
  return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
  size_t i = size_t(key);
  // Values outside the table, Count included, give "None".
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace engine
