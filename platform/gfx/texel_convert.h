#pragma once

// Texture levels in any format the devices take, as A8R8G8B8 words: what
// both the software device and OpenGL sample.

#include <cstddef>
#include <cstdint>

#include "platform/gfx/gfx_values.h"

namespace plat {

// Level bytes of a format (rows packed, 4 x 4 blocks for DXT) to width x
// height words. L8 reads (L, L, L, 1), A8L8 (L, L, L, A), X8R8G8B8 and
// R5G6B5 have alpha 1; 5 and 6 bits widen with rounding.
void ConvertToArgb(uint32_t format, const uint8_t* src, int width, int height, uint32_t* dest);

// Whether every one of the A8R8G8B8 words has alpha 255.
bool AllOpaque(const uint32_t* argb, size_t count);

} // namespace plat
