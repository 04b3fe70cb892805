#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontbake {

// One rendered character: its place in the atlas (top-left, rows from the
// top), its coverage and the metrics the engine draws it with (whole
// pixels, y up from the baseline).
struct sBakedGlyph {
    uint32_t iChar = 0;
    int iX = 0, iY = 0, iW = 0, iH = 0;
    int iBearingX = 0, iBearingY = 0;
    int iAdvanceX = 0, iAdvanceY = 0;
    std::vector<uint8_t> vCoverage; // iW * iH, rows from the top
    // 0xRRGGBB per pixel of a picture's glyph; empty for a white letter.
    std::vector<uint32_t> vColour;
};

struct sBakedFont {
    std::vector<sBakedGlyph> vGlyphs; // in code point order
    std::vector<uint32_t> vMissing;   // asked for, not in the face
    int iLineHeight = 0;
    int iWidth = 0, iHeight = 0; // the atlas
    std::vector<uint8_t> vAlpha; // iWidth * iHeight, rows from the top
    // With a coloured glyph the atlas keeps colours (white elsewhere):
    // iWidth * iHeight of 0xRRGGBB, rows from the top; empty otherwise.
    std::vector<uint32_t> vColour;
};

// Renders the characters through FreeType, hinted and anti-aliased.
bool RenderGlyphs(const std::string& facePath, int pixelSize, const std::vector<uint32_t>& chars, sBakedFont& font,
                  std::string& error);

// Places the glyphs in rows on the smallest square-or-wider power-of-two
// atlas, one empty pixel around each, and draws their coverage (and the
// colours of coloured glyphs) into it.
bool PackGlyphs(sBakedFont& font, std::string& error);

} // namespace fontbake
