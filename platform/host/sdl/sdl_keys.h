#pragma once

#include <SDL.h>

#include <cstdint>

// SDL's keys as Windows virtual-key codes, as a US layout gives them:
// letters follow the layout (the key that types "a" is 'A'), the digit row
// and the other keys their position. Shift, Ctrl and Alt keep their left
// and right codes here; the host folds them into the generic ones.
namespace plat {
namespace sdl {

// 0 for keys without a code.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, uint16_t mod);
// SDL's modifier state as the host's MOD_ bits.
uint32_t ModsFromSdl(uint16_t mod);

} // namespace sdl
} // namespace plat
