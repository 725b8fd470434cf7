#pragma once
// SDL key symbols to engine key codes.
#include <cstdint>

#include "engine/input/key_code.h"

namespace engine::sdl {

// KeyCode::None for keys the engine does not name.
KeyCode KeyCodeOf(int32_t sdlKeycode);

}  // namespace engine::sdl
