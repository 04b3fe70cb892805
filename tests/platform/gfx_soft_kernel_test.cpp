// The software device's fast pixel loops against its general ones: random
// rectangles and triangles, states and texels, drawn by both into copies of
// one random picture, must give the very same pixels, in both instruction
// set builds. The draws lean towards what the fast paths take (unrotated
// sprites drawn one to one, magnified by two or stretched; opaque and clear
// texels under alpha blending) and include their edges: wrapped and clamped
// addressing, partial blocks, rows of texels that repeat, tiny scales.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx/soft/soft_kernel.h"

namespace {

using namespace plat::soft;

const int kWidth = 300, kHeight = 70, kPitch = 304;

struct cCase {
    cPrim m_Prim{};
    cPrimExt m_Ext{};
    cSoftState m_State;
    std::vector<uint32_t> m_vTexels;
    int m_iClipX0 = 0, m_iClipY0 = 0, m_iClipX1 = kPitch, m_iClipY1 = kHeight;
};

class cRandom {
public:
    explicit cRandom(uint32_t seed) : m_Gen(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Gen); }
    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_Gen); }
    bool Chance(int percent) { return Int(0, 99) < percent; }
    uint32_t Word() { return (uint32_t)m_Gen(); }
    template <class T, size_t N>
    T Pick(const T (&list)[N]) {
        return list[Int(0, (int)N - 1)];
    }

private:
    std::mt19937 m_Gen;
};

// Texels in runs of opaque, clear and partly clear, as pictures have them.
std::vector<uint32_t> Texels(cRandom& r, int count) {
    std::vector<uint32_t> t((size_t)count);
    int kind = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 8 == 0 && r.Chance(40))
            kind = r.Int(0, 2);
        uint32_t rgb = r.Word() & 0x00FFFFFFu;
        uint32_t a = kind == 0 ? 255u : kind == 1 ? 0u : (uint32_t)r.Int(0, 255);
        t[i] = a << 24 | rgb;
    }
    return t;
}

// A texel plane along one axis: one to one on texel centres, magnified by
// two, stretched by a random factor, or shrunk.
cPlane AxisPlane(cRandom& r, bool alongX) {
    static const float kScales[] = {1.0f, 1.0f, 0.5f, 0.5f, 2.0f, -1.0f, 0.0f};
    float a = r.Chance(25) ? r.Float(-3.0f, 3.0f) : r.Pick(kScales);
    float c = r.Chance(50) ? (float)r.Int(-40, 40) + 0.5f : r.Float(-40.0f, 40.0f);
    if (r.Chance(10))
        c = 0.25f;
    return alongX ? cPlane{a, 0.0f, c} : cPlane{0.0f, a, c};
}

cCase RandomCase(cRandom& r, bool triangle) {
    cCase k;
    cSoftState& s = k.m_State;
    static const int kSizes[] = {1, 2, 7, 16, 32, 64, 100, 300};
    s.m_iTexWidth = r.Pick(kSizes);
    s.m_iTexHeight = r.Pick(kSizes);
    s.m_iTexPitch = s.m_iTexWidth;
    s.m_fInvTexWidth = 1.0f / (float)s.m_iTexWidth;
    s.m_fInvTexHeight = 1.0f / (float)s.m_iTexHeight;
    k.m_vTexels = Texels(r, s.m_iTexWidth * s.m_iTexHeight);
    s.m_pTexels = k.m_vTexels.data();
    static const TexMode kModes[] = {TexMode::Linear, TexMode::Linear, TexMode::Point, TexMode::None};
    s.m_eTex = r.Pick(kModes);
    auto address = [&](int size) {
        if (r.Chance(50))
            return (uint8_t)ADDR_CLAMP;
        return (uint8_t)((size & (size - 1)) == 0 ? ADDR_WRAP_POT : ADDR_WRAP);
    };
    s.m_uAddrU = address(s.m_iTexWidth);
    s.m_uAddrV = address(s.m_iTexHeight);
    static const uint8_t kArgs[] = {ARG_TEXTURE, ARG_DIFFUSE, ARG_FACTOR, ARG_TEXTURE | ARG_COMPLEMENT,
                                    ARG_DIFFUSE | ARG_ALPHAREPLICATE};
    static const uint8_t kOps[] = {OP_MODULATE, OP_MODULATE, OP_SELECT1, OP_SELECT2, OP_MODULATE2X, OP_ADD};
    if (r.Chance(30)) {
        s.m_uColorArg1 = r.Pick(kArgs);
        s.m_uColorArg2 = r.Pick(kArgs);
        s.m_uAlphaArg1 = r.Pick(kArgs);
        s.m_uAlphaArg2 = r.Pick(kArgs);
        s.m_uColorOp = r.Pick(kOps);
        s.m_uAlphaOp = r.Pick(kOps);
        s.m_uFactor = r.Word();
    } else if (r.Chance(50)) {
        s.m_uAlphaOp = OP_MODULATE; // the engine's sprites: texture times colour
    }
    if (r.Chance(15)) {
        s.m_bAlphaTest = true;
        s.m_uAlphaFunc = (uint8_t)r.Int(1, 8);
        s.m_uAlphaRef = (uint32_t)r.Int(0, 255);
    }
    static const BlendKind kBlends[] = {BlendKind::Alpha, BlendKind::Alpha, BlendKind::Alpha,
                                        BlendKind::Add,   BlendKind::Off,   BlendKind::General};
    s.m_eBlend = r.Pick(kBlends);
    if (s.m_eBlend == BlendKind::General) {
        s.m_uSrcBlend = (uint8_t)r.Int(1, 11);
        s.m_uDestBlend = (uint8_t)r.Int(1, 11);
        s.m_uBlendOp = (uint8_t)r.Int(1, 5);
    }
    if (r.Chance(10))
        s.m_uWriteMask = 0x00FFFFFFu;

    cPrim& p = k.m_Prim;
    p.m_eKind = triangle ? PrimKind::Triangle : PrimKind::Rect;
    p.m_iX0 = r.Int(0, kWidth - 1);
    p.m_iX1 = r.Chance(20) ? p.m_iX0 + r.Int(1, 9) : r.Int(p.m_iX0 + 1, kWidth);
    if (p.m_iX1 > kWidth)
        p.m_iX1 = kWidth;
    p.m_iY0 = r.Int(0, kHeight - 1);
    p.m_iY1 = r.Int(p.m_iY0 + 1, kHeight);
    p.m_iOx = p.m_iX0 - (r.Chance(30) ? r.Int(0, 20) : 0);
    p.m_iOy = p.m_iY0 - (r.Chance(30) ? r.Int(0, 20) : 0);
    if (r.Chance(85)) {
        p.m_S = AxisPlane(r, true);
        p.m_T = AxisPlane(r, false);
    } else {
        // Turned: takes the general path on both sides.
        p.m_S = cPlane{r.Float(-2, 2), r.Float(-2, 2), r.Float(-30, 30)};
        p.m_T = cPlane{r.Float(-2, 2), r.Float(-2, 2), r.Float(-30, 30)};
    }
    p.m_bConstColor = r.Chance(70) ? 1 : 0;
    p.m_uColor = r.Chance(50) ? 0xFFFFFFFFu : r.Word();
    for (cPlane& c : k.m_Ext.m_aColor)
        c = cPlane{r.Float(-3, 3), r.Float(-3, 3), r.Float(-20, 270)};
    if (triangle) {
        // A triangle inside the bounds, either winding made positive.
        int32_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) {
            X[i] = r.Int(p.m_iX0 * 16, p.m_iX1 * 16 - 1);
            Y[i] = r.Int(p.m_iY0 * 16, p.m_iY1 * 16 - 1);
        }
        int64_t area = (int64_t)(X[1] - X[0]) * (Y[2] - Y[0]) - (int64_t)(X[2] - X[0]) * (Y[1] - Y[0]);
        if (area < 0) {
            std::swap(X[1], X[2]);
            std::swap(Y[1], Y[2]);
        }
        for (int e = 0; e < 3; ++e) {
            int i = e, j = (e + 1) % 3;
            int32_t dx = X[j] - X[i], dy = Y[j] - Y[i];
            k.m_Ext.m_aA[e] = -dy;
            k.m_Ext.m_aB[e] = dx;
            k.m_Ext.m_aC[e] = -(int64_t)dx * Y[i] + (int64_t)dy * X[i];
        }
        p.m_bConstColor = r.Chance(50) ? 1 : 0;
    }
    // A tile of the picture that the draw reaches, or the whole of it; the
    // last column owns the row padding.
    if (r.Chance(70)) {
        int tx = r.Int(p.m_iX0, p.m_iX1 - 1) / 128, ty = r.Int(p.m_iY0, p.m_iY1 - 1) / 32;
        k.m_iClipX0 = tx * 128;
        k.m_iClipY0 = ty * 32;
        k.m_iClipX1 = tx == (kWidth - 1) / 128 ? kPitch : (tx + 1) * 128;
        k.m_iClipY1 = std::min(kHeight, (ty + 1) * 32);
    }
    return k;
}

std::vector<uint32_t> Draw(const cCase& k, void (*kernel)(const cRasterJob&), const std::vector<uint32_t>& start) {
    std::vector<uint32_t> pixels = start;
    cRasterJob job{};
    job.m_pPrim = &k.m_Prim;
    job.m_pExt = &k.m_Ext;
    job.m_pState = &k.m_State;
    job.m_pPixels = pixels.data();
    job.m_iPitch = kPitch;
    job.m_iClipX0 = k.m_iClipX0;
    job.m_iClipY0 = k.m_iClipY0;
    job.m_iClipX1 = k.m_iClipX1;
    job.m_iClipY1 = k.m_iClipY1;
    kernel(job);
    return pixels;
}

std::vector<const cKernels*> Builds() {
    std::vector<const cKernels*> builds{&BaselineKernels()};
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        builds.push_back(&Avx2Kernels());
    return builds;
}

TEST(SoftKernels, FastPathsGiveTheGeneralLoopsPixels) {
    for (const cKernels* k : Builds()) {
        cRandom r(20261216u);
        int drawn = 0;
        const int cases = 3000;
        for (int i = 0; i < cases; ++i) {
            bool triangle = i % 4 == 3;
            cCase c = RandomCase(r, triangle);
            std::vector<uint32_t> start = Texels(r, kPitch * kHeight + 8);
            auto fast = Draw(c, triangle ? k->m_pfnTriangle : k->m_pfnRect, start);
            auto general = Draw(c, triangle ? k->m_pfnTriangleGeneral : k->m_pfnRectGeneral, start);
            ASSERT_EQ(fast, general) << k->m_sName << " case " << i << (triangle ? " (triangle)" : " (rectangle)");
            drawn += fast != start;
        }
        EXPECT_GT(drawn, cases / 2) << k->m_sName << ": most cases change pixels";
    }
}

// The drawings the menu and loading screens are made of, each taken by a
// fast path: a backdrop tile one to one, a picture magnified by two, and
// opaque texels under alpha blending; the two builds agree as well.
TEST(SoftKernels, SpritesOneToOneAndMagnifiedMatchInBothBuilds) {
    cRandom r(7u);
    struct cSprite {
        const char* m_sName;
        float m_fScale, m_fOffset;
        TexMode m_eTex;
    };
    const cSprite sprites[] = {
        {"one to one", 1.0f, 0.5f, TexMode::Linear},
        {"magnified by two", 0.5f, 0.25f, TexMode::Linear},
        {"point one to one", 1.0f, 0.5f, TexMode::Point},
        {"shrunk by two", 2.0f, 1.0f, TexMode::Linear},
    };
    std::vector<std::vector<uint32_t>> first;
    for (const cKernels* k : Builds()) {
        int n = 0;
        for (const cSprite& sp : sprites) {
            cCase c;
            c.m_State.m_iTexWidth = c.m_State.m_iTexPitch = 256;
            c.m_State.m_iTexHeight = 64;
            c.m_State.m_fInvTexWidth = 1.0f / 256.0f;
            c.m_State.m_fInvTexHeight = 1.0f / 64.0f;
            c.m_State.m_uAddrU = c.m_State.m_uAddrV = ADDR_CLAMP;
            c.m_State.m_eTex = sp.m_eTex;
            c.m_State.m_eBlend = BlendKind::Alpha;
            cRandom texels(11u);
            c.m_vTexels = Texels(texels, 256 * 64);
            c.m_State.m_pTexels = c.m_vTexels.data();
            c.m_Prim.m_eKind = PrimKind::Rect;
            c.m_Prim.m_bConstColor = 1;
            c.m_Prim.m_uColor = 0xFFFFFFFFu;
            c.m_Prim.m_iX0 = c.m_Prim.m_iOx = 3;
            c.m_Prim.m_iY0 = c.m_Prim.m_iOy = 2;
            c.m_Prim.m_iX1 = kWidth - 5;
            c.m_Prim.m_iY1 = kHeight - 1;
            c.m_Prim.m_S = cPlane{sp.m_fScale, 0.0f, sp.m_fOffset};
            c.m_Prim.m_T = cPlane{0.0f, sp.m_fScale, sp.m_fOffset};
            std::vector<uint32_t> start(kPitch * kHeight + 8, 0xFF203040u);
            auto fast = Draw(c, k->m_pfnRect, start);
            EXPECT_EQ(fast, Draw(c, k->m_pfnRectGeneral, start)) << k->m_sName << ": " << sp.m_sName;
            if (k == Builds().front()) {
                first.push_back(fast);
            } else {
                EXPECT_EQ(fast, first[n]) << k->m_sName << " against baseline: " << sp.m_sName;
            }
            ++n;
        }
    }
}

// A clear writes exactly its rectangle: the pixels either side of it may be
// another thread's tile.
TEST(SoftKernels, ClearsFillExactlyTheirRectangle) {
    const int rects[][4] = {{0, 0, 304, 3}, {3, 1, 13, 4},  {8, 0, 16, 2},
                            {1, 2, 2, 3},   {5, 0, 12, 70}, {297, 5, 300, 9}};
    for (const cKernels* k : Builds())
        for (const auto& r : rects) {
            std::vector<uint32_t> pixels((size_t)kPitch * kHeight + 8, 0x12345678u);
            k->m_pfnClear(pixels.data(), kPitch, r[0], r[1], r[2], r[3], 0xFFA0B0C0u);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kPitch; ++x) {
                    bool in = x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
                    ASSERT_EQ(pixels[(size_t)y * kPitch + x], in ? 0xFFA0B0C0u : 0x12345678u)
                        << k->m_sName << " clear " << r[0] << "," << r[1] << "-" << r[2] << "," << r[3] << " at " << x
                        << "," << y;
                }
        }
}

} // namespace
