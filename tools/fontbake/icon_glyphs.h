#pragma once

// Pictures baked into a font as glyphs: the resource icons that the game's
// texts write as single characters. Each icon is a picture of a picture
// recipe (tools/picmake) with its drawing, cut to what it draws and scaled, in its own
// colours, to a square as high as the font's pixel size, standing on the
// baseline a little below it as a capital letter with a descent would.

#include <cstdint>
#include <string>
#include <vector>

#include "font_recipe.h"
#include "glyph_atlas.h"
#include "tools/picmake/picture_recipe.h"

namespace fontbake {

// The square's side and placement of an icon at a pixel size.
struct sIconBox {
    int iSide = 0;
    int iBearingY = 0; // top above the baseline
    int iAdvance = 0;
};
sIconBox IconBox(int pixelSize);

// The glyph of one picture at a pixel size, the picture drawn from its
// drawing in the folder art where it has one (picmake's rule): coverage
// from the picture's alpha, the colour of each pixel beside it. False with
// a message when the drawing does not read.
bool IconGlyph(const picmake::sPictureRecipe& picture, const std::string& art, uint32_t code, int pixelSize,
               sBakedGlyph& glyph, std::string& error);

// Every icon replaces the face's glyph of its code point (or fills one the
// face lacks); the glyphs stay in code point order. False with a message
// when an icon names a picture the pictures do not have.
bool AddIconGlyphs(const std::vector<sIconRecipe>& icons, const std::vector<picmake::sPictureRecipe>& pictures,
                   const std::string& art, int pixelSize, sBakedFont& font, std::string& error);

} // namespace fontbake
