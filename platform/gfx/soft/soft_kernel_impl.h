// The software device's pixel loops, included once per instruction set with
// PLAT_SOFT_KERNEL_NS naming the namespace. Eight pixels at a time, written
// with the compiler's vector types so that every build does the very same
// arithmetic; only loads, stores and the texel gather use AVX2 where present.
//
// Colours are A8R8G8B8 words. Products of two 8-bit values are taken two
// channels per 32-bit lane (blue and red, green and alpha) in 16-bit halves.

#include <cstring>
#include <utility>

#include "platform/gfx/soft/soft_kernel.h"

#ifdef __AVX2__
#include <immintrin.h>
#endif

namespace plat {
namespace soft {
namespace PLAT_SOFT_KERNEL_NS {

// These are the compiler's vector extensions. A comparison gives -1 in lanes where it holds and 0
// elsewhere, so results serve both as bit masks and as numbers to add. A cast between these types
// keeps the bits; __builtin_convertvector converts the values.
typedef uint32_t u32x8 __attribute__((vector_size(32)));
typedef int32_t i32x8 __attribute__((vector_size(32)));
typedef float f32x8 __attribute__((vector_size(32)));
typedef uint16_t u16x16 __attribute__((vector_size(32)));
typedef uint8_t u8x32 __attribute__((vector_size(32)));

#define KINLINE inline __attribute__((always_inline))

static KINLINE u32x8 SplatU(uint32_t v) { return u32x8{v, v, v, v, v, v, v, v}; }
static KINLINE i32x8 SplatI(int32_t v) { return i32x8{v, v, v, v, v, v, v, v}; }
static KINLINE f32x8 SplatF(float v) { return f32x8{v, v, v, v, v, v, v, v}; }
static KINLINE u16x16 SplatH(uint16_t v) { return u16x16{v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v}; }

// Comparing kLane with a splat of n makes the mask for the first n lanes: n = 3 selects lanes 0, 1
// and 2.
static const i32x8 kLane = {0, 1, 2, 3, 4, 5, 6, 7};
static const f32x8 kLaneF = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};

// memcpy puts no demand on alignment, which matters because rectangles start at any column.
static KINLINE u32x8 Load(const uint32_t* p) {
    u32x8 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

static KINLINE void Store(uint32_t* p, u32x8 v) { std::memcpy(p, &v, sizeof(v)); }

// The first n lanes only: the pixels after them may belong to another
// thread's tile.
static KINLINE u32x8 LoadN(const uint32_t* p, int n) {
#ifdef __AVX2__
    i32x8 m = kLane < SplatI(n);
    // Lanes outside the mask read as zero and their memory is not touched.
    return (u32x8)_mm256_maskload_epi32((const int*)p, (__m256i)m);
#else
    // Starting from zero gives the unused lanes the same value as the masked load above.
    u32x8 v = SplatU(0);
    for (int i = 0; i < n; ++i)
        v[i] = p[i];
    return v;
#endif
}

static KINLINE void StoreN(uint32_t* p, u32x8 v, int n) {
#ifdef __AVX2__
    i32x8 m = kLane < SplatI(n);
    _mm256_maskstore_epi32((int*)p, (__m256i)m, (__m256i)v);
#else
    for (int i = 0; i < n; ++i)
        p[i] = v[i];
#endif
}

static KINLINE bool AnyLane(i32x8 m) {
#ifdef __AVX2__
    // testz is true when the mask has no bit set, hence the negation.
    return !_mm256_testz_si256((__m256i)m, (__m256i)m);
#else
    int32_t a = 0;
    for (int i = 0; i < 8; ++i)
        a |= m[i];
    return a != 0;
#endif
}

// Indices count texels, not bytes, and are not checked here. Callers pass them through Address
// first, which keeps them inside the texture.
static KINLINE u32x8 Gather(const uint32_t* base, i32x8 index) {
#ifdef __AVX2__
    return (u32x8)_mm256_i32gather_epi32((const int*)base, (__m256i)index, 4);
#else
    u32x8 v;
    for (int i = 0; i < 8; ++i)
        v[i] = base[index[i]];
    return v;
#endif
}

// round(x / 255) for x up to 255 * 255.
static KINLINE u16x16 Div255(u16x16 x) {
    // The largest input, 65025, grows to 65153 and then to 65407, so the sum never leaves 16 bits.
    u16x16 t = x + SplatH(128);
    return (t + (t >> 8)) >> 8;
}

static KINLINE u16x16 LowPair(u32x8 p) { return (u16x16)(p & SplatU(0x00FF00FFu)); }
static KINLINE u16x16 HighPair(u32x8 p) { return (u16x16)((p >> 8) & SplatU(0x00FF00FFu)); }
// Undoes LowPair and HighPair. Each 16-bit half must be at most 255, or it would run into its
// neighbour's byte.
static KINLINE u32x8 Join(u16x16 low, u16x16 high) { return (u32x8)low | ((u32x8)high << 8); }

static KINLINE u32x8 Modulate(u32x8 a, u32x8 b) {
    return Join(Div255(LowPair(a) * LowPair(b)), Div255(HighPair(a) * HighPair(b)));
}

// Bytes wrap on overflow, and a wrapped sum is smaller than either operand: 200 + 100 gives 44,
// which is below 200, so the comparison's all-ones mask turns it into 255.
static KINLINE u32x8 AddSat(u32x8 a, u32x8 b) {
    u8x32 x = (u8x32)a, y = (u8x32)b;
    u8x32 s = x + y;
    s |= (u8x32)(s < x);
    return (u32x8)s;
}

static KINLINE i32x8 Floor(f32x8 v) {
    // Far outside any texture; keeps the conversion defined.
    v = v < SplatF(-4194304.0f) ? SplatF(-4194304.0f) : v;
    v = v > SplatF(4194304.0f) ? SplatF(4194304.0f) : v;
    i32x8 i = __builtin_convertvector(v, i32x8);
    f32x8 f = __builtin_convertvector(i, f32x8);
    // Conversion cuts towards zero, which is too high for negative fractions. -1.25 becomes -1; as
    // -1 > -1.25, the mask adds -1 and the result is -2.
    return i + (i32x8)(f > v);
}

// Brings any texel index into 0..size - 1 by the address mode. The inverse size is used by
// ADDR_WRAP alone.
static KINLINE i32x8 Address(i32x8 i, uint8_t kind, int32_t size, float inv) {
    switch (kind) {
    case ADDR_WRAP_POT:
        // Works for negative indices too: with size 8, -1 & 7 is 7.
        return i & SplatI(size - 1);
    case ADDR_WRAP: {
        // The quotient comes from a rounded inverse and can be one off, so the two lines after the
        // remainder move it back into range. For size 100 and index -30 the quotient is -1 and the
        // remainder 70.
        i32x8 q = Floor(__builtin_convertvector(i, f32x8) * SplatF(inv));
        i32x8 r = i - q * SplatI(size);
        r += (i32x8)(r < SplatI(0)) & SplatI(size);
        r -= (i32x8)(r >= SplatI(size)) & SplatI(size);
        return r;
    }
    default: {
        i32x8 r = i < SplatI(0) ? SplatI(0) : i;
        return r > SplatI(size - 1) ? SplatI(size - 1) : r;
    }
    }
}

// Mixes a and b with weights 256 - w and w, where w is 0 to 256. The largest sum, 255 * 256 + 128
// = 65408, still fits in 16 bits. A weight of 0 returns a exactly.
static KINLINE u32x8 Lerp(u32x8 a, u32x8 b, u32x8 w) {
    // Both halves of a lane need the weight, since each half carries one channel.
    u16x16 w16 = (u16x16)(w | (w << 16));
    u16x16 iw16 = SplatH(256) - w16;
    u16x16 low = (LowPair(a) * iw16 + LowPair(b) * w16 + SplatH(128)) >> 8;
    u16x16 high = (HighPair(a) * iw16 + HighPair(b) * w16 + SplatH(128)) >> 8;
    return Join(low, high);
}

template <TexMode TM>
static KINLINE u32x8 Fetch(const cSoftState& st, f32x8 s, f32x8 t) {
    // White makes a modulate pass the other argument through unchanged.
    if (TM == TexMode::None)
        return SplatU(0xFFFFFFFFu);
    if (TM == TexMode::Point) {
        i32x8 x = Address(Floor(s), st.m_uAddrU, st.m_iTexWidth, st.m_fInvTexWidth);
        i32x8 y = Address(Floor(t), st.m_uAddrV, st.m_iTexHeight, st.m_fInvTexHeight);
        return Gather(st.m_pTexels, y * SplatI(st.m_iTexPitch) + x);
    }
    // Texel centres lie at half coordinates. For s = 10.75 the shifted value is 10.25, so texels
    // 10 and 11 are mixed with weight 64 of 256 on the second.
    f32x8 sh = s - SplatF(0.5f), th = t - SplatF(0.5f);
    i32x8 x0 = Floor(sh), y0 = Floor(th);
    u32x8 wx = (u32x8) __builtin_convertvector((sh - __builtin_convertvector(x0, f32x8)) * SplatF(256.0f), i32x8);
    u32x8 wy = (u32x8) __builtin_convertvector((th - __builtin_convertvector(y0, f32x8)) * SplatF(256.0f), i32x8);
    i32x8 xa = Address(x0, st.m_uAddrU, st.m_iTexWidth, st.m_fInvTexWidth);
    // The neighbour is addressed on its own so that it follows the mode at the border: on a width
    // of 256, the one after texel 255 is texel 0 when wrapping and 255 when clamping.
    i32x8 xb = Address(x0 + SplatI(1), st.m_uAddrU, st.m_iTexWidth, st.m_fInvTexWidth);
    i32x8 ya = Address(y0, st.m_uAddrV, st.m_iTexHeight, st.m_fInvTexHeight) * SplatI(st.m_iTexPitch);
    i32x8 yb = Address(y0 + SplatI(1), st.m_uAddrV, st.m_iTexHeight, st.m_fInvTexHeight) * SplatI(st.m_iTexPitch);
    u32x8 p00 = Gather(st.m_pTexels, ya + xa), p10 = Gather(st.m_pTexels, ya + xb);
    u32x8 p01 = Gather(st.m_pTexels, yb + xa), p11 = Gather(st.m_pTexels, yb + xb);
    // Each Lerp rounds, so the order counts: across first, then down. RectSeparableT filters in
    // the same order to get the same pixels.
    return Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
}

// Alpha replication comes before the complement: an alpha of 0x40 becomes 0x40404040, and its
// complement 0xBFBFBFBF.
static KINLINE u32x8 Arg(uint8_t code, u32x8 d, u32x8 t, u32x8 f) {
    u32x8 v = (code & 3) == ARG_DIFFUSE ? d : (code & 3) == ARG_TEXTURE ? t : f;
    if (code & ARG_ALPHAREPLICATE)
        v = (v >> 24) * SplatU(0x01010101u);
    if (code & ARG_COMPLEMENT)
        v = ~v;
    return v;
}

static KINLINE u32x8 Op(uint8_t op, u32x8 a, u32x8 b) {
    switch (op) {
    case OP_SELECT1:
        return a;
    case OP_SELECT2:
        return b;
    case OP_MODULATE2X: {
        u32x8 m = Modulate(a, b);
        return AddSat(m, m);
    }
    case OP_MODULATE4X: {
        // Doubling saturates at each step: a product of 50 ends at 200, while 100 reaches 200 and
        // then 255.
        u32x8 m = Modulate(a, b);
        m = AddSat(m, m);
        return AddSat(m, m);
    }
    case OP_ADD:
        return AddSat(a, b);
    default:
        return Modulate(a, b);
    }
}

// Colour and alpha may use different arguments and operations. All four channels are first worked
// out by the colour settings, and the alpha byte is replaced only where the alpha settings differ,
// which saves the second pass in the common case.
static KINLINE u32x8 Combine(const cSoftState& st, u32x8 d, u32x8 t) {
    u32x8 f = SplatU(st.m_uFactor);
    const u32x8 alpha = SplatU(0xFF000000u), rgb = SplatU(0x00FFFFFFu);
    u32x8 a1 = Arg(st.m_uColorArg1, d, t, f);
    if (st.m_uAlphaArg1 != st.m_uColorArg1)
        a1 = (a1 & rgb) | (Arg(st.m_uAlphaArg1, d, t, f) & alpha);
    u32x8 a2 = Arg(st.m_uColorArg2, d, t, f);
    if (st.m_uAlphaArg2 != st.m_uColorArg2)
        a2 = (a2 & rgb) | (Arg(st.m_uAlphaArg2, d, t, f) & alpha);
    u32x8 r = Op(st.m_uColorOp, a1, a2);
    if (st.m_uAlphaOp != st.m_uColorOp)
        r = (r & rgb) | (Op(st.m_uAlphaOp, a1, a2) & alpha);
    return r;
}

// Returns -1 in lanes that pass and 0 in the others, ready to be joined with the coverage mask.
// Both sides are within 0..255, so the signed comparison is right.
static KINLINE i32x8 AlphaTest(const cSoftState& st, u32x8 c) {
    i32x8 a = (i32x8)(c >> 24), ref = SplatI((int32_t)st.m_uAlphaRef);
    switch (st.m_uAlphaFunc) {
    case 1:
        return SplatI(0);
    case 2:
        return a < ref;
    case 3:
        return a == ref;
    case 4:
        return a <= ref;
    case 5:
        return a > ref;
    case 6:
        return a != ref;
    case 7:
        return a >= ref;
    default:
        return SplatI(-1);
    }
}

// BK and FAST are fixed at compile time, so each loop contains one blend and no test of its kind
// per pixel. The FAST shortcuts skip work but must give the same result as the full formula.
template <BlendKind BK, bool FAST>
static KINLINE u32x8 Blend(const cSoftState& st, u32x8 src, u32x8 dst) {
    if (BK == BlendKind::Off)
        return src;
    if (BK == BlendKind::Add)
        return AddSat(src, dst);
    if (BK == BlendKind::Alpha) {
        u32x8 sa = src >> 24;
        // Opaque and clear sources give src and dst exactly; most texels of
        // a picture are one or the other.
        if (FAST && !AnyLane((i32x8)(sa != SplatU(255u))))
            return src;
        if (FAST && !AnyLane((i32x8)(sa != SplatU(0u))))
            return dst;
        // The two weights add up to 255, so the sum stays within what Div255 takes. Source 200
        // over destination 100 at alpha 128 is 25600 + 12700 = 38300, which gives 150.
        u16x16 a16 = (u16x16)(sa | (sa << 16));
        u16x16 ia16 = SplatH(255) - a16;
        u16x16 low = Div255(LowPair(src) * a16 + LowPair(dst) * ia16);
        u16x16 high = Div255(HighPair(src) * a16 + HighPair(dst) * ia16);
        return Join(low, high);
    }
    u32x8 r;
    // The factors vary per lane and channel here, so the blend runs one pixel at a time in the
    // function both builds share.
    for (int i = 0; i < 8; ++i)
        r[i] = BlendGeneral(st, src[i], dst[i]);
    return r;
}

// Evaluates the four colour planes for eight pixels and packs them, blue in the lowest byte.
static KINLINE u32x8 PlaneColor(const cPlane* planes, f32x8 fx, f32x8 fy) {
    u32x8 out = SplatU(0);
    for (int c = 0; c < 4; ++c) {
        f32x8 v = (SplatF(planes[c].a) * fx + SplatF(planes[c].b) * fy) + SplatF(planes[c].c);
        // Adding a half makes the later truncation round to nearest. The clamp must come before
        // the shift, or a value above 255 would spill into the next channel.
        v = v + SplatF(0.5f);
        v = v < SplatF(0.0f) ? SplatF(0.0f) : v;
        v = v > SplatF(255.0f) ? SplatF(255.0f) : v;
        out |= (u32x8) __builtin_convertvector(v, i32x8) << (8 * c);
    }
    return out;
}

// Whether the combiner gives the texels unchanged: the texture selected, or
// times a constant colour of 255 (x * 255 / 255 rounds to x exactly).
static KINLINE bool TexelsPass(const cSoftState& st, const cPrim& p) {
    if (!p.m_bConstColor)
        return false;
    // Colour and alpha are judged apart: a constant of 0x80FFFFFF passes a modulated colour but
    // not a modulated alpha. Argument codes are compared whole, so one with a complement or
    // replicate bit does not pass.
    auto passes = [](uint8_t op, uint8_t a1, uint8_t a2, bool white) {
        if (op == OP_SELECT1)
            return a1 == ARG_TEXTURE;
        if (op == OP_SELECT2)
            return a2 == ARG_TEXTURE;
        return op == OP_MODULATE && white &&
               ((a1 == ARG_TEXTURE && a2 == ARG_DIFFUSE) || (a1 == ARG_DIFFUSE && a2 == ARG_TEXTURE));
    };
    return passes(st.m_uColorOp, st.m_uColorArg1, st.m_uColorArg2, (p.m_uColor & 0x00FFFFFFu) == 0x00FFFFFFu) &&
           passes(st.m_uAlphaOp, st.m_uAlphaArg1, st.m_uAlphaArg2, (p.m_uColor >> 24) == 0xFFu);
}

// Shades eight pixels starting at (x, y) from their texels and merges them
// into dst under the coverage mask. pass: TexelsPass holds.
template <BlendKind BK, bool CC, bool FAST>
static KINLINE u32x8 ShadeTexels(const cRasterJob& job, int x, f32x8 fy, u32x8 tex, u32x8 dst, i32x8 mask,
                                 bool pass = false) {
    const cPrim& p = *job.m_pPrim;
    const cSoftState& st = *job.m_pState;
    // Planes are relative to the primitive's origin, so the offset is taken in integers before it
    // becomes a float.
    f32x8 fx = SplatF((float)(x - p.m_iOx)) + kLaneF;
    // Without a constant colour the planes in m_pExt are read, so such a primitive must come with
    // that record.
    u32x8 diffuse = CC ? SplatU(p.m_uColor) : PlaneColor(job.m_pExt->m_aColor, fx, fy);
    u32x8 c = FAST && pass ? tex : Combine(st, diffuse, tex);
    // A pixel that fails the test leaves the coverage mask and so keeps its old value.
    if (st.m_bAlphaTest)
        mask &= AlphaTest(st, c);
    u32x8 out = Blend<BK, FAST>(st, c, dst);
    if (st.m_uWriteMask != 0xFFFFFFFFu) {
        u32x8 wm = SplatU(st.m_uWriteMask);
        out = (out & wm) | (dst & ~wm);
    }
    // Uncovered lanes get their own old value back, which lets callers store the block whole.
    return (out & (u32x8)mask) | (dst & ~(u32x8)mask);
}

// Works out the texel coordinates, fetches and passes on to ShadeTexels. RectSeparableT repeats
// these expressions, so a change in the order of operations here has to be made there as well.
template <TexMode TM, BlendKind BK, bool CC, bool FAST>
static KINLINE u32x8 Shade(const cRasterJob& job, int x, f32x8 fy, u32x8 dst, i32x8 mask, bool pass = false) {
    const cPrim& p = *job.m_pPrim;
    u32x8 tex = SplatU(0xFFFFFFFFu);
    if (TM != TexMode::None) {
        f32x8 fx = SplatF((float)(x - p.m_iOx)) + kLaneF;
        f32x8 s = (SplatF(p.m_S.a) * fx + SplatF(p.m_S.b) * fy) + SplatF(p.m_S.c);
        f32x8 t = (SplatF(p.m_T.a) * fx + SplatF(p.m_T.b) * fy) + SplatF(p.m_T.c);
        tex = Fetch<TM>(*job.m_pState, s, t);
    }
    return ShadeTexels<BK, CC, FAST>(job, x, fy, tex, dst, mask, pass);
}

static KINLINE void StoreI(int32_t* p, i32x8 v) { std::memcpy(p, &v, sizeof(v)); }
static KINLINE i32x8 LoadI(const int32_t* p) {
    i32x8 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// The widest span of a row the separable path takes (a tile is 128 wide).
static const int kSpan = 256;

// Rectangles whose s follows x alone and t follows y alone (every sprite
// drawn unrotated): Fetch's coordinates, addresses and weights are worked
// out once per column and once per row, and the horizontal filtering once
// per row of texels, with the very same operations, so the pixels are those
// of the general loop. With zero weights and consecutive texels, rows of
// texels are read where they stand.
template <TexMode TM, BlendKind BK, bool CC>
static void RectSeparableT(const cRasterJob& job, int x0, int x1, int y0, int y1) {
    // RectT calls this only for a non-empty area at most kSpan wide; the column tables below rely
    // on that.
    const cPrim& p = *job.m_pPrim;
    const cSoftState& st = *job.m_pState;
    // Rounded up to whole blocks: 20 columns make 3 blocks and 24 table entries. The entries past
    // x1 are worked out but masked when pixels are stored.
    const int blocks = (x1 - x0 + 7) >> 3;
    alignas(32) int32_t colA[kSpan], colB[kSpan];
    alignas(32) uint32_t colW[kSpan];
    // Any row gives the same s: the y term is a zero.
    const f32x8 fy0 = SplatF((float)(y0 - p.m_iOy));
    // Stays true for point sampling, which has no weights.
    bool zeroWeights = true;
    for (int b = 0; b < blocks; ++b) {
        f32x8 fx = SplatF((float)(x0 + 8 * b - p.m_iOx)) + kLaneF;
        f32x8 s = (SplatF(p.m_S.a) * fx + SplatF(p.m_S.b) * fy0) + SplatF(p.m_S.c);
        if (TM == TexMode::Point) {
            StoreI(colA + 8 * b, Address(Floor(s), st.m_uAddrU, st.m_iTexWidth, st.m_fInvTexWidth));
            continue;
        }
        f32x8 sh = s - SplatF(0.5f);
        i32x8 i0 = Floor(sh);
        u32x8 w = (u32x8) __builtin_convertvector((sh - __builtin_convertvector(i0, f32x8)) * SplatF(256.0f), i32x8);
        StoreI(colA + 8 * b, Address(i0, st.m_uAddrU, st.m_iTexWidth, st.m_fInvTexWidth));
        StoreI(colB + 8 * b, Address(i0 + SplatI(1), st.m_uAddrU, st.m_iTexWidth, st.m_fInvTexWidth));
        Store(colW + 8 * b, w);
        zeroWeights &= !AnyLane((i32x8)(w != SplatU(0u)));
    }
    // Rows can be read directly if column i uses texel colA[0] + i. The check runs over whole
    // blocks, past x1 too, because the loads take eight texels at a time and must not leave the
    // texel row.
    bool inPlace = zeroWeights;
    for (int i = 1; i < blocks * 8 && inPlace; ++i)
        inPlace = colA[i] == colA[0] + i;
    const bool pass = TexelsPass(st, p);
#ifdef __AVX2__
    // Blocks whose eight texels lie within eight in a row (magnified
    // pictures) read them with one load and a shuffle instead of a gather.
    int32_t nearA[kSpan / 8], nearB[kSpan / 8];
    auto nearest = [&](const int32_t* col) {
        int32_t lo = col[0], hi = col[0];
        for (int i = 1; i < 8; ++i) {
            lo = col[i] < lo ? col[i] : lo;
            hi = col[i] > hi ? col[i] : hi;
        }
        // The second condition keeps the eight-texel load inside the row; -1 sends the block to
        // the gather. Columns 4,4,5,5,6,6,7,7 on a width of 16 give 4.
        return hi - lo <= 7 && lo + 8 <= st.m_iTexWidth ? lo : -1;
    };
    for (int b = 0; b < blocks; ++b) {
        bool filtered = TM == TexMode::Linear && !inPlace;
        nearA[b] = filtered ? nearest(colA + 8 * b) : -1;
        nearB[b] = filtered ? nearest(colB + 8 * b) : -1;
    }
    auto fetch = [&](const uint32_t* texels, const int32_t* col, int32_t lo) {
        if (lo < 0)
            return Gather(texels, LoadI(col));
        // Subtracting lo turns columns into positions within the loaded block: 4,4,5,5 become
        // 0,0,1,1. The texels are the same ones Gather would return.
        return (u32x8)_mm256_permutevar8x32_epi32((__m256i)Load(texels + lo), (__m256i)(LoadI(col) - SplatI(lo)));
    };
#else
    auto fetch = [](const uint32_t* texels, const int32_t* col, int32_t) { return Gather(texels, LoadI(col)); };
    // The baseline fetch ignores its last argument; these names only let filter be written once
    // for both builds.
    const int32_t* nearA = colA;
    const int32_t* nearB = colB;
#endif

    // Two horizontally filtered rows of texels are kept between pixel rows. The keys are the
    // offsets of their texel rows; -1 matches none, as real offsets are not negative.
    alignas(32) uint32_t filtered[2][kSpan];
    uint32_t* rowA = filtered[0];
    uint32_t* rowB = filtered[1];
    int32_t keyA = -1, keyB = -1;
    // Turns one row of texels into one value per pixel column, leaving only the vertical mix for
    // each pixel row.
    auto filter = [&](int32_t offset, uint32_t* out) {
        const uint32_t* texels = st.m_pTexels + offset;
        for (int b = 0; b < blocks; ++b)
            Store(out + 8 * b, Lerp(fetch(texels, colA + 8 * b, nearA[b]), fetch(texels, colB + 8 * b, nearB[b]),
                                    Load(colW + 8 * b)));
    };

    const f32x8 fxRow = SplatF((float)(x0 - p.m_iOx)) + kLaneF;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = job.m_pPixels + (size_t)y * job.m_iPitch;
        f32x8 fy = SplatF((float)(y - p.m_iOy));
        // Every lane gives the same t: the x term is a zero.
        f32x8 t = SplatF(((SplatF(p.m_T.a) * fxRow + SplatF(p.m_T.b) * fy) + SplatF(p.m_T.c))[0]);
        const uint32_t* texA;
        const uint32_t* texB = nullptr;
        uint32_t wy = 0;
        if (TM == TexMode::Point) {
            int32_t ty = Address(Floor(t), st.m_uAddrV, st.m_iTexHeight, st.m_fInvTexHeight)[0] * st.m_iTexPitch;
            texA = st.m_pTexels + ty;
        } else {
            f32x8 th = t - SplatF(0.5f);
            i32x8 i0 = Floor(th);
            wy = (uint32_t) __builtin_convertvector((th - __builtin_convertvector(i0, f32x8)) * SplatF(256.0f),
                                                    i32x8)[0];
            int32_t ya = Address(i0, st.m_uAddrV, st.m_iTexHeight, st.m_fInvTexHeight)[0] * st.m_iTexPitch;
            int32_t yb = Address(i0 + SplatI(1), st.m_uAddrV, st.m_iTexHeight, st.m_fInvTexHeight)[0] * st.m_iTexPitch;
            if (inPlace) {
                // The columns are consecutive, so a pointer to the first one replaces the whole
                // column table.
                texA = st.m_pTexels + ya + colA[0];
                texB = st.m_pTexels + yb + colA[0];
            } else {
                // Going down, the lower row of texels becomes the upper one.
                if (ya == keyB && ya != keyA) {
                    // Swapping pointers keeps the work done: when ya moves from texel row 3 to row
                    // 4, the filtered row 4 is already in rowB and becomes rowA. Only the new
                    // lower row is filtered.
                    std::swap(rowA, rowB);
                    std::swap(keyA, keyB);
                }
                if (keyA != ya) {
                    filter(ya, rowA);
                    keyA = ya;
                }
                // With a vertical weight of 0 the lower row is never read below, so it is not
                // made.
                if (wy != 0 && keyB != yb) {
                    filter(yb, rowB);
                    keyB = yb;
                }
                texA = rowA;
                texB = rowB;
            }
        }
        for (int b = 0; b < blocks; ++b) {
            int x = x0 + 8 * b;
            u32x8 tex;
            if (TM == TexMode::Point)
                tex = inPlace ? Load(texA + colA[0] + 8 * b) : Gather(texA, LoadI(colA + 8 * b));
            else if (wy == 0)
                tex = Load(texA + 8 * b); // a weight of 0 gives the upper texel exactly
            else
                tex = Lerp(Load(texA + 8 * b), Load(texB + 8 * b), SplatU(wy));
            // The last block of a row may be narrower than eight; it is loaded, masked and stored
            // for n lanes only.
            int n = x1 - x;
            if (n >= 8) {
                u32x8 dst = Load(row + x);
                Store(row + x, ShadeTexels<BK, CC, true>(job, x, fy, tex, dst, SplatI(-1), pass));
            } else {
                u32x8 dst = LoadN(row + x, n);
                StoreN(row + x, ShadeTexels<BK, CC, true>(job, x, fy, tex, dst, kLane < SplatI(n), pass), n);
            }
        }
    }
}

// Cuts the rectangle to the tile and takes the separable path where it applies.
template <TexMode TM, BlendKind BK, bool CC, bool FAST>
static void RectT(const cRasterJob& job) {
    const cPrim& p = *job.m_pPrim;
    int x0 = p.m_iX0 > job.m_iClipX0 ? p.m_iX0 : job.m_iClipX0;
    int x1 = p.m_iX1 < job.m_iClipX1 ? p.m_iX1 : job.m_iClipX1;
    int y0 = p.m_iY0 > job.m_iClipY0 ? p.m_iY0 : job.m_iClipY0;
    int y1 = p.m_iY1 < job.m_iClipY1 ? p.m_iY1 : job.m_iClipY1;
    // A zero m_S.b and m_T.a mean that s depends on x alone and t on y alone. The path also needs
    // a non-empty area that fits its tables; the rest, and the build without FAST, use the loop
    // below.
    if (FAST && TM != TexMode::None && p.m_S.b == 0.0f && p.m_T.a == 0.0f && x0 < x1 && y0 < y1 && x1 - x0 <= kSpan) {
        RectSeparableT<TM, BK, CC>(job, x0, x1, y0, y1);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = job.m_pPixels + (size_t)y * job.m_iPitch;
        f32x8 fy = SplatF((float)(y - p.m_iOy));
        for (int x = x0; x < x1; x += 8) {
            int n = x1 - x;
            if (n >= 8) {
                u32x8 dst = Load(row + x);
                Store(row + x, Shade<TM, BK, CC, FAST>(job, x, fy, dst, SplatI(-1)));
            } else {
                u32x8 dst = LoadN(row + x, n);
                StoreN(row + x, Shade<TM, BK, CC, FAST>(job, x, fy, dst, kLane < SplatI(n)), n);
            }
        }
    }
}

// Walks the rows in blocks of eight and finds coverage from the three edge functions, which step
// by 16 units per pixel.
template <TexMode TM, BlendKind BK, bool CC, bool FAST>
static void TriangleT(const cRasterJob& job) {
    const cPrim& p = *job.m_pPrim;
    const cPrimExt& e = *job.m_pExt;
    int x0 = p.m_iX0 > job.m_iClipX0 ? p.m_iX0 : job.m_iClipX0;
    int x1 = p.m_iX1 < job.m_iClipX1 ? p.m_iX1 : job.m_iClipX1;
    int y0 = p.m_iY0 > job.m_iClipY0 ? p.m_iY0 : job.m_iClipY0;
    int y1 = p.m_iY1 < job.m_iClipY1 ? p.m_iY1 : job.m_iClipY1;
    if (x0 >= x1)
        return;
    // Blocks start on multiples of 8, which tiles and the pitch keep inside
    // this tile's row.
    int xs = x0 & ~7;
    // Stands in for the value of an edge that the whole row is inside of. It is large enough that
    // adding the lane steps keeps it positive, and it is not advanced along the row.
    const int32_t kInside = 1 << 30;
    const bool pass = FAST && TexelsPass(*job.m_pState, p);
    i32x8 step[3];
    for (int i = 0; i < 3; ++i)
        step[i] = SplatI(e.m_aA[i] * 16) * kLane;
    for (int y = y0; y < y1; ++y) {
        // Edge values at the row's first block. An edge that stays on one
        // side for the whole row is decided here; one that crosses the row
        // is below 2^29 along it (at most 135 steps of under 2^22), which
        // keeps the per-pixel values in 32 bits.
        int32_t base[3];
        bool fixed[3];
        bool skip = false;
        for (int i = 0; i < 3 && !skip; ++i) {
            // The sum is taken in 64 bits, as far from an edge it can exceed 32.
            int64_t f = (int64_t)e.m_aA[i] * (xs * 16) + (int64_t)e.m_aB[i] * (y * 16) + e.m_aC[i];
            // An edge function is linear, so its values at the two ends of the row decide for
            // everything between. Both negative means that no pixel of the row is covered.
            int64_t fe = f + (int64_t)e.m_aA[i] * 16 * (x1 - 1 - xs);
            fixed[i] = f >= 0 && fe >= 0;
            skip = f < 0 && fe < 0;
            base[i] = fixed[i] ? kInside : (int32_t)f;
        }
        if (skip)
            continue;
        uint32_t* row = job.m_pPixels + (size_t)y * job.m_iPitch;
        f32x8 fy = SplatF((float)(y - p.m_iOy));
        bool seen = false;
        for (int x = xs; x < x1; x += 8) {
            i32x8 f0 = SplatI(base[0]) + step[0];
            i32x8 f1 = SplatI(base[1]) + step[1];
            i32x8 f2 = SplatI(base[2]) + step[2];
            for (int i = 0; i < 3; ++i)
                if (!fixed[i])
                    base[i] += e.m_aA[i] * 16 * 8;
            i32x8 xv = SplatI(x) + kLane;
            // The OR of three values is negative if any of them is, so shifting in the sign and
            // inverting leaves -1 only where all three are >= 0. For 5, 12 and -3 the lane is off.
            i32x8 mask = ~((f0 | f1 | f2) >> 31) & (xv >= SplatI(x0)) & (xv < SplatI(x1));
            if (!AnyLane(mask)) {
                // A triangle covers one unbroken run in a row. An empty block after a covered one
                // therefore ends the row, while one before it is merely passed over.
                if (seen)
                    break;
                continue;
            }
            seen = true;
            u32x8 dst = Load(row + x);
            Store(row + x, Shade<TM, BK, CC, FAST>(job, x, fy, dst, mask, pass));
        }
    }
}

// Turns the primitive's constant-colour flag into a template argument, so the loop need not test
// it per block.
template <TexMode TM, BlendKind BK, bool FAST>
static void RectCC(const cRasterJob& job) {
    if (job.m_pPrim->m_bConstColor)
        RectT<TM, BK, true, FAST>(job);
    else
        RectT<TM, BK, false, FAST>(job);
}

template <TexMode TM, BlendKind BK, bool FAST>
static void TriangleCC(const cRasterJob& job) {
    if (job.m_pPrim->m_bConstColor)
        TriangleT<TM, BK, true, FAST>(job);
    else
        TriangleT<TM, BK, false, FAST>(job);
}

// Chooses the loop for the blend once per primitive and tile.
template <TexMode TM, bool FAST>
static void RectB(const cRasterJob& job) {
    switch (job.m_pState->m_eBlend) {
    case BlendKind::Off:
        return RectCC<TM, BlendKind::Off, FAST>(job);
    case BlendKind::Alpha:
        return RectCC<TM, BlendKind::Alpha, FAST>(job);
    case BlendKind::Add:
        return RectCC<TM, BlendKind::Add, FAST>(job);
    default:
        return RectCC<TM, BlendKind::General, FAST>(job);
    }
}

template <TexMode TM, bool FAST>
static void TriangleB(const cRasterJob& job) {
    switch (job.m_pState->m_eBlend) {
    case BlendKind::Off:
        return TriangleCC<TM, BlendKind::Off, FAST>(job);
    case BlendKind::Alpha:
        return TriangleCC<TM, BlendKind::Alpha, FAST>(job);
    case BlendKind::Add:
        return TriangleCC<TM, BlendKind::Add, FAST>(job);
    default:
        return TriangleCC<TM, BlendKind::General, FAST>(job);
    }
}

// First of three choices, by texture mode, then blend, then constant colour; each combination ends
// in its own compiled loop.
template <bool FAST>
static void RectF(const cRasterJob& job) {
    switch (job.m_pState->m_eTex) {
    case TexMode::None:
        return RectB<TexMode::None, FAST>(job);
    case TexMode::Point:
        return RectB<TexMode::Point, FAST>(job);
    default:
        return RectB<TexMode::Linear, FAST>(job);
    }
}

static void Rect(const cRasterJob& job) { RectF<true>(job); }

// Without the fast paths: what they are checked against.
static void RectGeneral(const cRasterJob& job) { RectF<false>(job); }

// The same chain of choices for triangles.
template <bool FAST>
static void TriangleF(const cRasterJob& job) {
    switch (job.m_pState->m_eTex) {
    case TexMode::None:
        return TriangleB<TexMode::None, FAST>(job);
    case TexMode::Point:
        return TriangleB<TexMode::Point, FAST>(job);
    default:
        return TriangleB<TexMode::Linear, FAST>(job);
    }
}

static void Triangle(const cRasterJob& job) { TriangleF<true>(job); }

static void TriangleGeneral(const cRasterJob& job) { TriangleF<false>(job); }

// Writes the colour as it stands, without blending or write mask. A span of 20 pixels takes two
// full stores and a partial one of 4.
static void Clear(uint32_t* pixels, int32_t pitch, int x0, int y0, int x1, int y1, uint32_t color) {
    const u32x8 c = SplatU(color);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels + (size_t)y * pitch;
        int x = x0;
        for (; x + 8 <= x1; x += 8)
            Store(row + x, c);
        // Never past x1: the next pixels may be another thread's tile.
        if (x < x1)
            StoreN(row + x, c, x1 - x);
    }
}

} // namespace PLAT_SOFT_KERNEL_NS
} // namespace soft
} // namespace plat
