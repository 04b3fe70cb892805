#include "icon_glyphs.h"

#include <algorithm>
#include <cmath>

#include "tools/common/recipe_reader.h"

namespace fontbake {

namespace {

struct sBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x0 <= x < x1, rows from the bottom
};

// What the picture draws: the smallest box around its pixels that are not
// transparent, the whole picture when it draws nothing.
sBounds DrawnBounds(const atlasmake::cCanvas& canvas) {
    sBounds b{canvas.GetWidth(), canvas.GetHeight(), 0, 0};
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            if (canvas.Get(x, y) >> 24) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    if (b.x1 <= b.x0 || b.y1 <= b.y0)
        return sBounds{0, 0, canvas.GetWidth(), canvas.GetHeight()};
    return b;
}

// A darker rim a pixel wide around what the icon draws, in the shade of
// its edge: a pale icon (the bone) stays seen on the pale panels of the
// hints and windows, a dark one on the dark ones.
void Outline(sBakedGlyph& g) {
    const std::vector<uint8_t> alpha = g.vCoverage;
    const std::vector<uint32_t> colour = g.vColour;
    for (int y = 0; y < g.iH; ++y)
        for (int x = 0; x < g.iW; ++x) {
            const size_t at = static_cast<size_t>(y) * g.iW + x;
            if (alpha[at] >= 128)
                continue;
            int strongest = 0;
            uint32_t edge = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= g.iW || ny >= g.iH)
                        continue;
                    const size_t n = static_cast<size_t>(ny) * g.iW + nx;
                    if (alpha[n] > strongest) {
                        strongest = alpha[n];
                        edge = colour[n];
                    }
                }
            if (strongest < 128)
                continue;
            uint32_t dark = 0;
            for (int shift = 16; shift >= 0; shift -= 8)
                dark = (dark << 8) | (((edge >> shift) & 0xFF) * 2 / 5);
            // The rim lies under the icon's own soft edge.
            const double a = alpha[at] / 255.0, rim = strongest * 0.85 / 255.0;
            const double out = a + rim * (1.0 - a);
            uint32_t mixed = 0;
            for (int shift = 16; shift >= 0; shift -= 8) {
                const double c =
                    (((colour[at] >> shift) & 0xFF) * a + ((dark >> shift) & 0xFF) * rim * (1.0 - a)) / out;
                mixed = (mixed << 8) | static_cast<uint32_t>(std::lround(std::min(255.0, c)));
            }
            g.vCoverage[at] = static_cast<uint8_t>(std::lround(out * 255.0));
            g.vColour[at] = mixed;
        }
}

} // namespace

sIconBox IconBox(int pixelSize) {
    sIconBox box;
    box.iSide = std::max(1, pixelSize);
    // A sixth below the baseline: the icon stands between the digits' foot
    // and a little under it, as tall as a capital with an accent.
    box.iBearingY = box.iSide - (box.iSide + 3) / 6;
    box.iAdvance = box.iSide + 2;
    return box;
}

bool IconGlyph(const picmake::sPictureRecipe& picture, const std::string& art, uint32_t code, int pixelSize,
               sBakedGlyph& g, std::string& error) {
    atlasmake::cCanvas canvas(1, 1);
    if (!picmake::DrawPicture(picture, art, canvas, error))
        return false;
    const sBounds b = DrawnBounds(canvas);
    const sIconBox box = IconBox(pixelSize);
    // The drawn part fits the square less a pixel each side for the
    // outline, its shape kept, centred in it.
    const double drawnW = b.x1 - b.x0, drawnH = b.y1 - b.y0;
    const double inner = std::max(1, box.iSide - 2);
    const double scale = inner / std::max(drawnW, drawnH);
    const double offX = (box.iSide - drawnW * scale) / 2.0, offY = (box.iSide - drawnH * scale) / 2.0;

    g = sBakedGlyph();
    g.iChar = code;
    g.iW = g.iH = box.iSide;
    g.iBearingX = 1;
    g.iBearingY = box.iBearingY;
    g.iAdvanceX = box.iAdvance;
    g.vCoverage.assign(static_cast<size_t>(g.iW) * g.iH, 0);
    g.vColour.assign(g.vCoverage.size(), 0xFFFFFFu);
    // Each glyph pixel is the area average of the picture under it, the
    // colours weighted by their alpha so that a transparent edge darkens
    // nothing.
    for (int row = 0; row < g.iH; ++row) {
        const int gy = g.iH - 1 - row; // rows of the glyph from the bottom
        for (int gx = 0; gx < g.iW; ++gx) {
            const double sx0 = b.x0 + (gx - offX) / scale, sx1 = b.x0 + (gx + 1 - offX) / scale;
            const double sy0 = b.y0 + (gy - offY) / scale, sy1 = b.y0 + (gy + 1 - offY) / scale;
            double area = 0.0, alpha = 0.0, rgb[3] = {0.0, 0.0, 0.0};
            for (int y = static_cast<int>(std::floor(sy0)); y < static_cast<int>(std::ceil(sy1)); ++y)
                for (int x = static_cast<int>(std::floor(sx0)); x < static_cast<int>(std::ceil(sx1)); ++x) {
                    const double w = (std::min<double>(x + 1, sx1) - std::max<double>(x, sx0)) *
                                     (std::min<double>(y + 1, sy1) - std::max<double>(y, sy0));
                    if (w <= 0.0)
                        continue;
                    area += w;
                    const uint32_t argb = canvas.Get(x, y);
                    const double a = (argb >> 24) / 255.0 * w;
                    alpha += a;
                    rgb[0] += ((argb >> 16) & 0xFF) * a;
                    rgb[1] += ((argb >> 8) & 0xFF) * a;
                    rgb[2] += (argb & 0xFF) * a;
                }
            const size_t at = static_cast<size_t>(row) * g.iW + gx;
            if (area <= 0.0 || alpha <= 0.0)
                continue;
            g.vCoverage[at] = static_cast<uint8_t>(std::lround(std::min(1.0, alpha / area) * 255.0));
            uint32_t colour = 0;
            for (double c : rgb)
                colour = (colour << 8) | static_cast<uint32_t>(std::lround(std::min(255.0, c / alpha)));
            g.vColour[at] = colour;
        }
    }
    Outline(g);
    return true;
}

bool AddIconGlyphs(const std::vector<sIconRecipe>& icons, const std::vector<picmake::sPictureRecipe>& pictures,
                   const std::string& art, int pixelSize, sBakedFont& font, std::string& error) {
    for (const sIconRecipe& icon : icons) {
        const auto picture = std::find_if(pictures.begin(), pictures.end(),
                                          [&](const picmake::sPictureRecipe& p) { return p.sName == icon.sPicture; });
        if (picture == pictures.end()) {
            error = tools::LineError(icon.iLine, "no icon picture '" + icon.sPicture + "'");
            return false;
        }
        sBakedGlyph glyph;
        if (!IconGlyph(*picture, art, icon.iChar, pixelSize, glyph, error))
            return false;
        auto at = std::lower_bound(font.vGlyphs.begin(), font.vGlyphs.end(), icon.iChar,
                                   [](const sBakedGlyph& g, uint32_t c) { return g.iChar < c; });
        if (at != font.vGlyphs.end() && at->iChar == icon.iChar)
            *at = std::move(glyph);
        else
            font.vGlyphs.insert(at, std::move(glyph));
        font.vMissing.erase(std::remove(font.vMissing.begin(), font.vMissing.end(), icon.iChar), font.vMissing.end());
    }
    return true;
}

} // namespace fontbake
