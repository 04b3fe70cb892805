// The pixel loops for baseline x86-64, the general blend and the choice of
// loops for the machine.
#include <cstdlib>
#include <cstring>

#define PLAT_SOFT_KERNEL_NS baseline
#include "platform/gfx/soft/soft_kernel_impl.h"

namespace plat {
namespace soft {

namespace {

// Channel 0 is blue, 1 green, 2 red, 3 alpha: channel 1 of 0x80FF4020 is 0x40.
uint32_t Channel(uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; }

// One blend factor for channel i (3 is alpha) of the pixel.
uint32_t Factor(uint8_t kind, uint32_t src, uint32_t dst, int i) {
    uint32_t sa = src >> 24, da = dst >> 24;
    switch (kind) {
    case 1: // zero
        return 0;
    case 2: // one
        return 255;
    case 3:
        return Channel(src, i);
    case 4:
        return 255 - Channel(src, i);
    case 5:
        return sa;
    case 6:
        return 255 - sa;
    case 7:
        return da;
    case 8:
        return 255 - da;
    case 9:
        return Channel(dst, i);
    case 10:
        return 255 - Channel(dst, i);
    case 11: { // source alpha saturated: min(As, 1 - Ad), alpha itself 1
        if (i == 3)
            return 255;
        // With source alpha 200 and destination alpha 100 the factor is 155, the room left in the
        // destination.
        return sa < 255 - da ? sa : 255 - da;
    }
    default:
        return 255;
    }
}

// Rounds x / 255 without a division, for products of two bytes: 128 * 255 = 32640 gives exactly
// 128.
uint32_t Div255(uint32_t x) {
    uint32_t t = x + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

// Works on each channel by itself. The minimum and maximum operations compare the plain channels
// and ignore the blend factors.
uint32_t BlendGeneral(const cSoftState& s, uint32_t src, uint32_t dst) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t cs = Channel(src, i), cd = Channel(dst, i);
        int32_t a = (int32_t)Div255(cs * Factor(s.m_uSrcBlend, src, dst, i));
        int32_t b = (int32_t)Div255(cd * Factor(s.m_uDestBlend, src, dst, i));
        int32_t r;
        switch (s.m_uBlendOp) {
        case 2:
            r = a - b;
            break;
        case 3:
            r = b - a;
            break;
        case 4:
            r = (int32_t)(cs < cd ? cs : cd);
            break;
        case 5:
            r = (int32_t)(cs > cd ? cs : cd);
            break;
        default:
            r = a + b;
            break;
        }
        // Sums and differences can leave the byte: 200 + 100 becomes 255, and 50 - 80 becomes 0.
        r = r < 0 ? 0 : r > 255 ? 255 : r;
        out |= (uint32_t)r << (8 * i);
    }
    return out;
}

const cKernels& BaselineKernels() {
    static const cKernels k{
        "baseline",      &baseline::Rect, &baseline::Triangle, &baseline::RectGeneral, &baseline::TriangleGeneral,
        &baseline::Clear};
    return k;
}

// The variable can only force the baseline loops; another value leaves the choice to the processor
// check.
const cKernels& SelectKernels() {
    const char* env = std::getenv("FAIRHAVEN_SOFT_SIMD");
    if (env && std::strcmp(env, "baseline") == 0)
        return BaselineKernels();
    __builtin_cpu_init();
    // The AVX2 table may be handed out only after this test, since its loops would stop with an
    // illegal instruction on older processors.
    if (__builtin_cpu_supports("avx2"))
        return Avx2Kernels();
    return BaselineKernels();
}

} // namespace soft
} // namespace plat
