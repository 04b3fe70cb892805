#pragma once

// The scene both sprite benchmarks draw: 32 by 32 sprites with a soft round
// edge at random positions over a 1366 by 768 window, one colour per quad.

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

const int kWidth = 1366, kHeight = 768, kSprite = 32;

struct cQuad {
    float x, y;
    uint32_t color; // ARGB
};

// The sprite's alpha at a texel: opaque in the middle, fading out towards
// a round edge.
inline uint8_t SpriteAlpha(int x, int y) {
    float dx = (float)x + 0.5f - 16.0f, dy = (float)y + 0.5f - 16.0f;
    float r = std::sqrt(dx * dx + dy * dy);
    float a = r < 10.0f ? 1.0f : r > 16.0f ? 0.0f : (16.0f - r) / 6.0f;
    return (uint8_t)(a * 255.0f + 0.5f);
}

// The same positions and colours in every run.
inline std::vector<cQuad> MakeQuads(int n) {
    std::vector<cQuad> q(n);
    uint32_t seed = 1;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (auto& e : q) {
        e.x = (float)(next() % (kWidth - kSprite)) + (float)(next() % 256) / 256.0f;
        e.y = (float)(next() % (kHeight - kSprite)) + (float)(next() % 256) / 256.0f;
        e.color = 0xFF000000u | (next() & 0xFFFFFF) | 0x404040u;
    }
    return q;
}

} // namespace bench
