/*
 * Holds an RGBA image in memory and draws simple sprite shapes and text into it. DrawFrame asks
 * Region about each pixel of a frame, picks the body or the edge colour from the answer and hands
 * it to cCanvas::Set; DrawText does the same from a table of glyph strings. Rows run upwards
 * throughout, so a larger y is higher in the picture. DrawAtlas falls back on DrawFrame for a
 * sprite without an SVG drawing, and WriteCanvasPng copies the finished bytes out.
 */
#include "tools/atlasmake/atlas_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace atlasmake {

namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr int kGlyphAdvance = 4;

struct sGlyph {
    char c;
    const char* rows; // 5 rows of 3, top row first; 'X' is ink
};

// Each string needs its full 15 characters, because DrawText indexes it without checking the
// length. Letters stand in upper case only, as FindGlyph folds lower case before it searches.
const sGlyph kGlyphs[] = {
    {'A', ".X.X.XXXXX.XX.X"}, {'B', "XX.X.XXX.X.XXX."}, {'C', ".XXX..X..X...XX"}, {'D', "XX.X.XX.XX.XXX."},
    {'E', "XXXX..XX.X..XXX"}, {'F', "XXXX..XX.X..X.."}, {'G', ".XXX..X.XX.X.XX"}, {'H', "X.XX.XXXXX.XX.X"},
    {'I', "XXX.X..X..X.XXX"}, {'J', "..X..X..XX.X.X."}, {'K', "X.XX.XXX.X.XX.X"}, {'L', "X..X..X..X..XXX"},
    {'M', "X.XXXXXXXX.XX.X"}, {'N', "XX.X.XX.XX.XX.X"}, {'O', ".X.X.XX.XX.X.X."}, {'P', "XX.X.XXX.X..X.."},
    {'Q', ".X.X.XX.XXX..XX"}, {'R', "XX.X.XXX.X.XX.X"}, {'S', ".XXX...X...XXX."}, {'T', "XXX.X..X..X..X."},
    {'U', "X.XX.XX.XX.XXXX"}, {'V', "X.XX.XX.XX.X.X."}, {'W', "X.XX.XXXXXXXX.X"}, {'X', "X.XX.X.X.X.XX.X"},
    {'Y', "X.XX.X.X..X..X."}, {'Z', "XXX..X.X.X..XXX"}, {'0', "XXXX.XX.XX.XXXX"}, {'1', ".X.XX..X..X.XXX"},
    {'2', "XX...X.X.X..XXX"}, {'3', "XX...X.X...XXX."}, {'4', "X.XX.XXXX..X..X"}, {'5', "XXXX..XX...XXX."},
    {'6', ".XXX..XXXX.XXXX"}, {'7', "XXX..X.X..X..X."}, {'8', "XXXX.XXXXX.XXXX"}, {'9', "XXXX.XXXX..XXX."},
    {'_', "............XXX"}, {'-', "......XXX......"},
};

const char* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const sGlyph& g : kGlyphs)
        if (g.c == c)
            return g.rows;
    return nullptr;
}

// Each 8-bit channel is scaled alone and rounded down: 0xFF at 5/8 gives 1275 / 8 = 159. The
// fraction must not exceed 1, or a channel would spill into the next.
uint32_t Scale(uint32_t rgb, uint32_t numerator, uint32_t denominator) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= (((rgb >> shift) & 0xFF) * numerator / denominator) << shift;
    return out;
}

// Which part of the shape pixel (px, py) of a w by h frame belongs to: 0
// none, 1 the body, 2 its darker second part. Arithmetic on doubled pixel
// centres and on plain fractions, so every machine draws the same.
int Region(eShape shape, int px, int py, int w, int h) {
    // Doubling keeps the pixel centres whole: with w = 4 the columns give -3, -1, 1 and 3. The
    // ellipse test multiplies four lengths, 10^12 for a frame 1000 pixels square, hence the 64
    // bits.
    const int64_t cx = 2 * px + 1 - w;
    const int64_t cy = 2 * py + 1 - h;
    const int64_t W = w, H = h;
    // The centre's offset as fractions of the half-width and half-height,
    // and as fractions of the half-width on both axes (for round parts).
    const double u = static_cast<double>(cx) / static_cast<double>(w);
    const double v = static_cast<double>(cy) / static_cast<double>(h);
    const double X = u;
    const double Y = static_cast<double>(cy) / static_cast<double>(w);
    const double top = static_cast<double>(h) / static_cast<double>(w);
    auto round = [&](double x0, double y0, double r) { return (X - x0) * (X - x0) + (Y - y0) * (Y - y0) <= r * r; };
    switch (shape) {
    case eShape::Ellipse:
    case eShape::Disc:
        // The ellipse equation multiplied out by the squares of both sides, so that it stays in
        // whole numbers.
        return cx * cx * H * H + cy * cy * W * W <= W * W * H * H ? 1 : 0;
    case eShape::Diamond:
        return std::llabs(cx) * H + std::llabs(cy) * W <= W * H ? 1 : 0;
    case eShape::Ring: {
        // A band along the four sides, at least 2 pixels thick: a 40 by 24 frame gets 24 / 8 = 3.
        const int t = std::max(2, std::min(w, h) / 8);
        return px < t || py < t || px >= w - t || py >= h - t ? 1 : 0;
    }
    case eShape::Tree:
        // A crown narrowing to its tip over a trunk.
        if (v >= -0.5 && std::fabs(u) <= (1.0 - v) / 1.5 * 0.95)
            return 1;
        // The crown is tested first, so the trunk shows only below v = -0.5.
        return std::fabs(u) < 0.16 && v < -0.4 ? 2 : 0;
    case eShape::Snowman: {
        // The lower ball has radius 0.9 and stands on the frame's lower edge at Y = -top. The
        // head's centre is 1.4 higher, a little less than 0.9 + 0.52, so the two overlap.
        const double bottom = -top + 0.9;
        const double head = bottom + 0.9 + 0.5;
        if ((std::fabs(X - 0.17) < 0.09 || std::fabs(X + 0.17) < 0.09) && std::fabs(Y - head - 0.1) < 0.09)
            return 2;
        return round(0.0, bottom, 0.9) || round(0.0, head, 0.52) ? 1 : 0;
    }
    case eShape::Bird: {
        // Two wings in a shallow V over a round body, the beak forward.
        if (X > 0.3 && X < 0.55 && std::fabs(Y) < 0.07)
            return 2;
        if ((X / 0.35) * (X / 0.35) + (Y / 0.22) * (Y / 0.22) <= 1.0)
            return 1;
        return std::fabs(X) <= 0.95 && std::fabs(Y - (0.55 * std::fabs(X) - 0.05)) <= 0.12 ? 1 : 0;
    }
    case eShape::Star: {
        // Five points: the outer corners at radius 1, the inner ones at 0.382.
        static const double kCorners[10][2] = {
            {0.0, 1.0},    {-0.2245, 0.3090}, {-0.9511, 0.3090}, {-0.3633, -0.1180}, {-0.5878, -0.8090},
            {0.0, -0.382}, {0.5878, -0.8090}, {0.3633, -0.1180}, {0.9511, 0.3090},   {0.2245, 0.3090}};
        bool inside = false;
        // Even-odd test: each side crossed to the right of the pixel flips the answer. j trails i
        // by one and starts at 9, which closes the outline.
        for (int i = 0, j = 9; i < 10; j = i++) {
            const double xi = kCorners[i][0], yi = kCorners[i][1], xj = kCorners[j][0], yj = kCorners[j][1];
            // Comparing both ends the same way counts a shared corner once and skips level sides,
            // so yj - yi is never zero in the division.
            if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside ? 1 : 0;
    }
    case eShape::Wheel: {
        const double d = u * u + v * v;
        if (d > 1.0)
            return 0;
        if (d <= 0.06)
            return 2;
        // Four bands through the centre make eight spokes. The rim starts at d = 0.64, a radius of
        // 0.8.
        const bool spoke =
            std::fabs(u) < 0.07 || std::fabs(v) < 0.07 || std::fabs(u - v) < 0.1 || std::fabs(u + v) < 0.1;
        return d >= 0.64 || spoke ? 1 : 0;
    }
    case eShape::House:
        if (std::fabs(u) < 0.18 && v < -0.35 && v >= -0.9)
            return 2;
        if (std::fabs(u) < 0.8 && v < 0.1 && v >= -0.9)
            return 1;
        return v >= 0.1 && std::fabs(u) <= 0.95 * (1.0 - v) / 0.9 ? 2 : 0;
    case eShape::Boat:
        if (v < -0.3 && v >= -0.8 && std::fabs(u) <= 0.95 - (-0.3 - v) * 0.8)
            return 2;
        if (std::fabs(u) < 0.05 && v >= -0.3 && v < 0.9)
            return 2;
        return u >= 0.09 && v >= -0.2 && v < 0.9 && u <= 0.09 + (0.9 - v) * 0.7 ? 1 : 0;
    case eShape::Flower: {
        const double y0 = top - 0.55;
        if (round(0.0, y0, 0.16))
            return 2;
        if (round(0.3, y0, 0.3) || round(-0.3, y0, 0.3) || round(0.0, y0 + 0.3, 0.3) || round(0.0, y0 - 0.3, 0.3))
            return 1;
        return std::fabs(X) < 0.07 && Y < y0 ? 2 : 0;
    }
    case eShape::Arrow: {
        // Pointing to the lower-left corner: a head there, its shaft in the
        // edge colour running to the upper right.
        const double along = (u + v) / 2.0, across = (v - u) / 2.0;
        // along runs up the diagonal from the lower left, across measures the distance to either
        // side of it. The head widens from 0 at along = -0.95 to 0.525 at -0.25.
        if (along >= -0.95 && along < -0.25 && std::fabs(across) <= (along + 0.95) * 0.75)
            return 1;
        return along >= -0.25 && along <= 0.9 && std::fabs(across) <= 0.13 ? 2 : 0;
    }
    case eShape::Rect:
    default:
        return 1;
    }
}

bool Inside(eShape shape, int px, int py, int w, int h) { return Region(shape, px, py, w, h) != 0; }

} // namespace

cCanvas::cCanvas(int width, int height)
    : m_iWidth(width),
      m_iHeight(height),
      m_vBytes(static_cast<size_t>(width) * height * 4, 0) {}

void cCanvas::Set(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return;
    uint8_t* p = &m_vBytes[(static_cast<size_t>(y) * m_iWidth + x) * 4];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = 255;
}

// Colours are stored unmultiplied, so each counts by its coverage and the sum is divided by the
// new alpha. White at alpha 128 over opaque black gives under = 127, out = 255 and (255 * 128 +
// 127) / 255 = 128.
void cCanvas::Blend(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return;
    uint8_t* p = &m_vBytes[(static_cast<size_t>(y) * m_iWidth + x) * 4];
    const uint32_t a = argb >> 24;
    const uint32_t under = p[3] * (255 - a) / 255;
    const uint32_t out = a + under;
    const uint32_t source[3] = {(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu};
    // out is zero only when both layers are clear, which would divide by zero; adding out / 2
    // rounds to nearest.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(out == 0 ? 0 : (source[c] * a + p[c] * under + out / 2) / out);
    p[3] = static_cast<uint8_t>(out);
}

void cCanvas::Erase(int x, int y) {
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return;
    uint8_t* p = &m_vBytes[(static_cast<size_t>(y) * m_iWidth + x) * 4];
    p[0] = p[1] = p[2] = p[3] = 0;
}

uint32_t cCanvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return 0;
    const uint8_t* p = &m_vBytes[(static_cast<size_t>(y) * m_iWidth + x) * 4];
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

int TextWidth(const std::string& text) {
    // Characters without a glyph count too, since DrawText leaves them their space: "A B" gives 3
    // * 4 - 1 = 11.
    return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - (kGlyphAdvance - kGlyphWidth);
}

void DrawText(cCanvas& canvas, const std::string& text, int x, int y, int scale, uint32_t rgb) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char* rows = FindGlyph(text[i]);
        if (!rows)
            continue;
        const int gx = x + static_cast<int>(i) * kGlyphAdvance * scale;
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (rows[row * kGlyphWidth + col] != 'X')
                    continue;
                // Row 0 is the top of the glyph.
                const int py = y + (kGlyphHeight - 1 - row) * scale;
                // An ink cell becomes a block of scale by scale pixels; Set drops those outside
                // the canvas.
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        canvas.Set(gx + col * scale + sx, py + sy, rgb);
            }
    }
}

void DrawFrame(cCanvas& canvas, const sSpriteRecipe& sprite, int frame, int x, int y) {
    const int w = sprite.iWidth;
    const int h = sprite.iHeight;
    const uint32_t color = sprite.GetFrameColor(frame);
    const uint32_t edge = Scale(color, 5, 8);
    // A frame under 3 pixels either way would be all border, and a Ring is a thin band already, so
    // these keep the plain colour. Second-part pixels take the edge colour regardless.
    const bool outlined = sprite.Shape != eShape::Ring && w >= 3 && h >= 3;

    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const int region = Region(sprite.Shape, px, py, w, h);
            if (region == 0)
                continue;
            bool border = region == 2;
            // A body pixel goes dark where a side neighbour is empty. The frame's own sides are
            // tested apart, because Region answers 1 for a Rect even beyond the frame. Region 2
            // counts as inside, so no outline runs between the body and its darker part.
            if (outlined && !border)
                border = px == 0 || py == 0 || px == w - 1 || py == h - 1 || !Inside(sprite.Shape, px - 1, py, w, h) ||
                         !Inside(sprite.Shape, px + 1, py, w, h) || !Inside(sprite.Shape, px, py - 1, w, h) ||
                         !Inside(sprite.Shape, px, py + 1, w, h);
            canvas.Set(x + px, y + py, border ? edge : color);
        }
}

} // namespace atlasmake
