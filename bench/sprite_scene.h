#pragma once

// The scene both sprite benchmarks draw: 32 by 32 sprites with a soft round
// edge at random positions over a 1366 by 768 window, one colour per quad.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/gfx/gfx_device.h"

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

// The engine's 2-D set-up sent to the device by hand: pixels as units, the
// half-pixel view offset, texture rows counted from the top.
inline void SetScreenTransforms(plat::IDevice* d) {
    plat::Matrix p{};
    p._11 = 2.0f / kWidth;
    p._41 = -1.0f;
    p._22 = 2.0f / kHeight;
    p._42 = -1.0f;
    p._33 = -0.00390625f;
    p._43 = 0.5f;
    p._44 = 1.0f;
    d->SetTransform(plat::TS_PROJECTION, &p);
    plat::Matrix v = plat::IdentityMatrix();
    v._41 = -0.5f;
    v._42 = 0.5f;
    d->SetTransform(plat::TS_VIEW, &v);
    plat::Matrix t = plat::IdentityMatrix();
    t._22 = -1.0f;
    t._32 = 1.0f;
    t._33 = 0.0f;
    d->SetTransform(plat::TS_TEXTURE0, &t);
}

// The vertex both raw device peers send: position, colour, one texture
// coordinate pair, as the engine's sprite batch writes it.
struct sVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// The quads as triangle lists sent straight to the device, in runs of at
// most 65,535 vertices as the sprite batch makes them; every other frame
// one pixel to the right. The device's states are the caller's.
inline void DrawQuadRuns(plat::IDevice* d, const std::vector<cQuad>& quads, int frame, std::vector<sVertex>& vertices) {
    const size_t kPerRun = 65535 / 6;
    const float shift = (float)(frame & 1);
    const float s = (float)kSprite;
    for (size_t first = 0; first < quads.size(); first += kPerRun) {
        const size_t n = std::min(kPerRun, quads.size() - first);
        vertices.resize(n * 6);
        for (size_t i = 0; i < n; ++i) {
            const cQuad& q = quads[first + i];
            const float x = q.x + shift, y = q.y;
            sVertex* o = &vertices[i * 6];
            o[0] = {x, y, 0, q.color, 0, 0};
            o[1] = {x + s, y, 0, q.color, 1, 0};
            o[2] = {x, y + s, 0, q.color, 0, 1};
            o[3] = o[2];
            o[4] = o[1];
            o[5] = {x + s, y + s, 0, q.color, 1, 1};
        }
        d->DrawPrimitiveUP(plat::PT_TRIANGLELIST, (uint32_t)(n * 2), vertices.data(), sizeof(sVertex));
    }
}

inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace bench
