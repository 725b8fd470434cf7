#pragma once
// The pictures of items and products (docs/shop.md): "Sprites/item_<id>"
// for every item of the items table and "Sprites/<sprite>" for the coin and
// item packs of the products table, plus the shop's own UI pieces (the card
// tile, the glow behind an offered item, the video and shop glyphs).
#include <vector>

#include "theme_art.h"

namespace uiart {

std::vector<Art> ItemArt();

}  // namespace uiart
