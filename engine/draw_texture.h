#pragma once

// Textures looked up by name for drawing, and the count of quads drawn with
// a texture that was named but not found.

#include <cstdint>
#include <string>

#include "engine/texture.h"

namespace qim {

// The texture a control draws with: a name that is not empty and not
// registered is named in the log (sender's line) and answers null, which
// draws a plain quad where a picture was meant.
cTexturePtr FindDrawTexture(const std::string& name, const char* sender);
// Quads drawn so far with a texture that was named but not found; the
// checks of the data set read it.
void NoteMissingTextureDraw();
uint64_t GetMissingTextureDraws();

} // namespace qim
