#pragma once
// Colours in HTML notation: "#" and 3, 4, 6 or 8 hexadecimal digits (RGB,
// RGBA, RRGGBB, RRGGBBAA). Any other text is logged and reads as the clear
// colour (transparent black), so a broken literal shows nothing rather than
// something wrong.
#include <string_view>

#include "engine/core/math.h"

namespace Kestrav {

engine::Color ParseHtmlColor(std::string_view text);

}  // namespace Kestrav
