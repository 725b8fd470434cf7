/*
 * Translates SDL key symbols to engine key codes: letters, digits and F1 to F12 by their distance
 * from the start of their range, the rest one by one.
 */
#include "engine/platform/sdl/sdl_keys.h"

#include <SDL2/SDL.h>

namespace engine::sdl {

KeyCode KeyCodeOf(int32_t k) {
  // These ranges need KeyCode to number its letters, digits and function keys consecutively too:
  // SDLK_c is 99, SDLK_a 97, so it becomes A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_MINUS: return KeyCode::Minus;
    // Keypad digits land here as well, having symbols outside the range above.
    default: return KeyCode::None;
  }
}

}  // namespace engine::sdl
