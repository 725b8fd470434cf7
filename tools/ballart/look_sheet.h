#pragma once
// The sheet of every ball look at phone size (one cell is 48 pixels, as on a
// 540-pixel-wide screen), on the game's backdrop colour, row by row with a
// caption: ordinary colours, their colour-blind marks, half colours, dye
// balls per launcher colour, NEXT balls, the special kinds and every state
// overlay. docs/game_screen.md shows it.
#include <map>
#include <string>

#include "engine/render/bitmap.h"

namespace ballart {

// `pictures` maps a look's name to its drawn picture.
engine::Bitmap DrawLookSheet(const std::map<std::string, engine::Bitmap>& pictures);

}  // namespace ballart
