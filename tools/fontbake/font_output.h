#pragma once

#include <string>

#include "font_recipe.h"
#include "glyph_atlas.h"

namespace fontbake {

// The atlas as an 8-bit grey-and-alpha PNG: white everywhere, the coverage
// as alpha. No time stamp or other varying chunk, so a bake gives the same
// bytes every run.
bool WriteAtlasPng(const sBakedFont& font, const std::string& path, std::string& error);

// The font script the engine runs beside the texture "<name>.png", which
// the engine registers under "<name>".
std::string FontScript(const sFontRecipe& recipe, const sBakedFont& font);

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

} // namespace fontbake
