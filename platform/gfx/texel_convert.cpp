/*
 * Expands texture levels into 32-bit words with alpha in the top byte. ConvertToArgb picks the
 * path by format: plain formats go texel by texel, DXT levels block by block through DecodeBlock.
 * That lets DecodeColors fill sixteen words first and then, for DXT3 and DXT5, overwrites their
 * alpha. No state is kept between calls; the caller supplies room for width times height words.
 */
#include "platform/gfx/texel_convert.h"

#include <cstring>

namespace plat {

namespace {

// 5 and 6 bits to 8 with rounding, as a unit value times 255.
uint32_t Expand5(uint32_t v) { return (v * 255 + 15) / 31; }
// Adding half the divisor rounds to nearest: 32 gives 8191 / 63 = 130, where 8160 / 63 alone would
// truncate to 129.
uint32_t Expand6(uint32_t v) { return (v * 255 + 31) / 63; }

uint32_t Rgb565(uint16_t c) {
    return 0xFF000000u | (Expand5(c >> 11) << 16) | (Expand6((c >> 5) & 63) << 8) | Expand5(c & 31);
}

// Blends each of the four bytes, alpha included. The weights must add up to div, so that two
// opaque colours stay opaque: (255 * 2 + 255 * 1 + 1) / 3 = 255.
uint32_t Mix(uint32_t a, uint32_t b, int wa, int wb, int div) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t ca = (a >> (8 * i)) & 0xFF, cb = (b >> (8 * i)) & 0xFF;
        out |= ((ca * wa + cb * wb + div / 2) / div) << (8 * i);
    }
    return out;
}

// The colour half of a block; fourColor forces the four-colour mode of the
// formats with their own alpha.
void DecodeColors(const uint8_t* b, bool fourColor, uint32_t out[16]) {
    uint16_t c0 = (uint16_t)(b[0] | (b[1] << 8)), c1 = (uint16_t)(b[2] | (b[3] << 8));
    uint32_t p[4];
    p[0] = Rgb565(c0);
    p[1] = Rgb565(c1);
    // The order of the raw 565 values carries the mode: c0 > c1 means two blends at thirds,
    // otherwise one midpoint and index 3 as transparent black.
    if (fourColor || c0 > c1) {
        p[2] = Mix(p[0], p[1], 2, 1, 3);
        p[3] = Mix(p[0], p[1], 1, 2, 3);
    } else {
        p[2] = Mix(p[0], p[1], 1, 1, 2);
        p[3] = 0;
    }
    uint32_t bits = (uint32_t)b[4] | ((uint32_t)b[5] << 8) | ((uint32_t)b[6] << 16) | ((uint32_t)b[7] << 24);
    for (int i = 0; i < 16; ++i)
        out[i] = p[(bits >> (2 * i)) & 3];
}

void DecodeBlock(uint32_t format, const uint8_t* b, uint32_t out[16]) {
    if (format == FMT_DXT1) {
        DecodeColors(b, false, out);
        return;
    }
    // The first eight bytes hold alpha, so the colours start at b + 8. They are decoded first
    // because the alpha loops below merge into out.
    DecodeColors(b + 8, true, out);
    if (format == FMT_DXT3) {
        for (int i = 0; i < 16; ++i) {
            uint32_t a = (b[i / 2] >> ((i & 1) * 4)) & 15;
            out[i] = (out[i] & 0x00FFFFFFu) | ((a * 17) << 24);
        }
        return;
    }
    uint32_t a[8];
    a[0] = b[0];
    a[1] = b[1];
    // A larger first end gives six blends; otherwise four, plus exact 0 and 255. Ends 255 and 0
    // make a[2] = (6 * 255 + 3) / 7 = 219.
    if (a[0] > a[1]) {
        for (int i = 1; i < 7; ++i)
            a[i + 1] = ((7 - i) * a[0] + i * a[1] + 3) / 7;
    } else {
        for (int i = 1; i < 5; ++i)
            a[i + 1] = ((5 - i) * a[0] + i * a[1] + 2) / 5;
        a[6] = 0;
        a[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= (uint64_t)b[2 + i] << (8 * i);
    for (int i = 0; i < 16; ++i)
        out[i] = (out[i] & 0x00FFFFFFu) | (a[(bits >> (3 * i)) & 7] << 24);
}

} // namespace

void ConvertToArgb(uint32_t format, const uint8_t* src, int width, int height, uint32_t* dest) {
    size_t n = (size_t)width * height;
    switch (format) {
    case FMT_A8R8G8B8:
        std::memcpy(dest, src, n * 4);
        break;
    case FMT_X8R8G8B8:
        for (size_t i = 0; i < n; ++i) {
            uint32_t v;
            std::memcpy(&v, src + 4 * i, 4);
            dest[i] = v | 0xFF000000u;
        }
        break;
    case FMT_R5G6B5:
        for (size_t i = 0; i < n; ++i)
            dest[i] = Rgb565((uint16_t)(src[2 * i] | (src[2 * i + 1] << 8)));
        break;
    case FMT_L8:
        for (size_t i = 0; i < n; ++i)
            dest[i] = 0xFF000000u | (uint32_t)src[i] * 0x010101u;
        break;
    case FMT_A8L8:
        for (size_t i = 0; i < n; ++i)
            dest[i] = ((uint32_t)src[2 * i + 1] << 24) | (uint32_t)src[2 * i] * 0x010101u;
        break;
    case FMT_DXT1:
    case FMT_DXT3:
    case FMT_DXT5: {
        // Sizes round up to whole blocks: a width of 5 reads two blocks across, and the px and py
        // test drops the texels past the edge.
        int bw = (width + 3) / 4, bh = (height + 3) / 4, bytes = format == FMT_DXT1 ? 8 : 16;
        uint32_t block[16];
        for (int by = 0; by < bh; ++by)
            for (int bx = 0; bx < bw; ++bx) {
                DecodeBlock(format, src + ((size_t)by * bw + bx) * bytes, block);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        int px = bx * 4 + x, py = by * 4 + y;
                        if (px < width && py < height)
                            dest[(size_t)py * width + px] = block[y * 4 + x];
                    }
            }
        break;
    }
    // An unknown format yields transparent black without reading src.
    default:
        std::memset(dest, 0, n * 4);
        break;
    }
}

// A bit cleared in one word stays cleared in the AND. An empty range counts as opaque.
bool AllOpaque(const uint32_t* argb, size_t count) {
    uint32_t all = 0xFF000000u;
    for (size_t i = 0; i < count; ++i)
        all &= argb[i];
    return (all & 0xFF000000u) == 0xFF000000u;
}

} // namespace plat
