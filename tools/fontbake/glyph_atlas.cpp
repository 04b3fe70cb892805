/*
 * Renders the characters of a face with FreeType into coverage bitmaps, then packs them into one
 * atlas whose sides are powers of two. RenderGlyphs appends to the font's glyphs and PackGlyphs
 * places whatever glyphs the font then holds, so glyphs from elsewhere must be added before
 * packing. Both work on the same sBakedFont, which a failed call may leave partly filled.
 */
#include "glyph_atlas.h"

#include <algorithm>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontbake {

namespace {

const int kPadding = 1; // keeps filtered samples from reaching a neighbour
const int kMaxAtlasSide = 4096;

std::string CodeName(uint32_t c) {
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(c));
    return text;
}

// 26.6 fixed point to whole pixels, rounded.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Owns the FreeType handles, so that every early return in RenderGlyphs frees them. RenderGlyphs
// opens the face straight into m_Face.
class cLibrary {
public:
    cLibrary() { m_bOk = FT_Init_FreeType(&m_Library) == 0; }
    ~cLibrary() {
        // The face goes first, because closing the library also destroys the faces that belong to
        // it.
        if (m_Face)
            FT_Done_Face(m_Face);
        if (m_bOk)
            FT_Done_FreeType(m_Library);
    }
    // A copy would free the same handles twice.
    cLibrary(const cLibrary&) = delete;
    cLibrary& operator=(const cLibrary&) = delete;

    bool m_bOk = false;
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

// The height of the rows for an atlas of this width; -1 when a glyph is
// wider than the atlas.
int LayOut(std::vector<sBakedGlyph>& glyphs, int width) {
    // Glyphs go left to right in their given order, in rows as high as their tallest glyph. Each
    // call overwrites the positions of the one before.
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (sBakedGlyph& g : glyphs) {
        if (g.iW == 0 || g.iH == 0) {
            g.iX = 0;
            g.iY = 0;
            continue;
        }
        // Past this check a glyph is sure to fit at the start of a new row.
        if (g.iW + 2 * kPadding > width)
            return -1;
        // At width 32, three glyphs of 10 by 12 land at x = 1 and 12, then the third, needing 23 +
        // 10 + 1 = 34, starts a new row at x = 1, y = 14. The height returned is 14 + 12 + 1 = 27.
        if (x + g.iW + kPadding > width) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        g.iX = x;
        g.iY = y;
        x += g.iW + kPadding;
        rowHeight = std::max(rowHeight, g.iH);
    }
    return y + rowHeight + kPadding;
}

} // namespace

bool RenderGlyphs(const std::string& facePath, int pixelSize, const std::vector<uint32_t>& chars, sBakedFont& font,
                  std::string& error) {
    cLibrary ft;
    if (!ft.m_bOk) {
        error = "FreeType cannot start";
        return false;
    }
    if (FT_New_Face(ft.m_Library, facePath.c_str(), 0, &ft.m_Face) != 0) {
        error = "cannot open the face " + facePath;
        return false;
    }
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(ft.m_Face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "the face has no size " + std::to_string(pixelSize);
        return false;
    }
    font.iLineHeight = Pixels(ft.m_Face->size->metrics.height);

    for (uint32_t c : chars) {
        // Index 0 means that the face lacks the character; it is recorded and the bake goes on.
        FT_UInt index = FT_Get_Char_Index(ft.m_Face, c);
        if (index == 0) {
            font.vMissing.push_back(c);
            continue;
        }
        if (FT_Load_Glyph(ft.m_Face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            error = "cannot render " + CodeName(c);
            return false;
        }
        // The slot is reused by the next FT_Load_Glyph, so the pixels must be copied out before
        // then.
        const FT_GlyphSlot slot = ft.m_Face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The copy below relies on one byte per pixel and rows running downwards. An empty bitmap
        // has no pixels to check.
        if (bitmap.width > 0 && bitmap.rows > 0 && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0)) {
            error = CodeName(c) + " is not rendered in grey levels, top row first";
            return false;
        }
        sBakedGlyph g;
        g.iChar = c;
        g.iW = static_cast<int>(bitmap.width);
        g.iH = static_cast<int>(bitmap.rows);
        g.iBearingX = slot->bitmap_left;
        g.iBearingY = slot->bitmap_top;
        // Advances are in 64ths of a pixel, so 608 (9.5 pixels) becomes 10; the bearings above are
        // whole pixels already.
        g.iAdvanceX = Pixels(slot->advance.x);
        g.iAdvanceY = Pixels(slot->advance.y);
        g.vCoverage.resize(static_cast<size_t>(g.iW) * g.iH);
        // The pitch may exceed the width, so rows are copied one by one into a buffer without
        // gaps.
        for (int row = 0; row < g.iH; ++row) {
            const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            std::copy(src, src + g.iW, g.vCoverage.begin() + static_cast<ptrdiff_t>(row) * g.iW);
        }
        // An invisible glyph keeps only its advance.
        if (std::all_of(g.vCoverage.begin(), g.vCoverage.end(), [](uint8_t v) { return v == 0; })) {
            // An empty bitmap, such as a space gives, comes here too, since all_of holds for no
            // values.
            g.iW = g.iH = 0;
            g.iBearingX = g.iBearingY = 0;
            g.vCoverage.clear();
        }
        font.vGlyphs.push_back(std::move(g));
    }
    return true;
}

bool PackGlyphs(sBakedFont& font, std::string& error) {
    // Tries widths from 32 upwards and keeps the first whose height, rounded up to a power of two,
    // is no greater than the width. A used height of 27 at width 32 gives 32 by 32, but 33 would
    // need 64 and moves on to the next width.
    for (int width = 32; width <= kMaxAtlasSide; width *= 2) {
        int used = LayOut(font.vGlyphs, width);
        if (used < 0)
            continue;
        int height = 1;
        while (height < used)
            height *= 2;
        if (height > width)
            continue;
        font.iWidth = width;
        font.iHeight = height;
        font.vAlpha.assign(static_cast<size_t>(width) * height, 0);
        const bool coloured = std::any_of(font.vGlyphs.begin(), font.vGlyphs.end(),
                                          [](const sBakedGlyph& g) { return !g.vColour.empty(); });
        // Without a coloured glyph vColour stays empty, which makes EncodePng write grey levels.
        // Otherwise it starts white, and glyphs without colours keep that.
        font.vColour.assign(coloured ? static_cast<size_t>(width) * height : 0, 0xFFFFFFu);
        for (const sBakedGlyph& g : font.vGlyphs)
            for (int row = 0; row < g.iH; ++row) {
                // Offsets of the row's first pixel in the glyph and in the atlas. A glyph's
                // vColour must hold as many entries as its vCoverage, since both are read at the
                // same offset.
                const ptrdiff_t from = static_cast<ptrdiff_t>(row) * g.iW;
                const ptrdiff_t to = static_cast<ptrdiff_t>(g.iY + row) * width + g.iX;
                std::copy(g.vCoverage.begin() + from, g.vCoverage.begin() + from + g.iW, font.vAlpha.begin() + to);
                if (!g.vColour.empty())
                    std::copy(g.vColour.begin() + from, g.vColour.begin() + from + g.iW, font.vColour.begin() + to);
            }
        return true;
    }
    error = "the glyphs do not fit a " + std::to_string(kMaxAtlasSide) + " pixel atlas";
    return false;
}

} // namespace fontbake
