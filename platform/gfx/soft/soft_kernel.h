#pragma once

// The records the software device's set-up makes and its pixel loops read.
// The loops exist twice, for baseline x86-64 and for AVX2, compiled from one
// source: both do the same integer and single-precision operations in the
// same order, so they give the same pixels.

#include <cstdint>

namespace plat {
namespace soft {

// value at pixel (x, y) = (a * (x - ox) + b * (y - oy)) + c
struct cPlane {
    float a, b, c;
};

enum class PrimKind : uint8_t { Triangle, Rect, Clear };

struct cPrim {
    PrimKind m_eKind;
    uint8_t m_bConstColor;
    uint16_t m_uPad;
    uint32_t m_uState;
    // Pixels [x0, x1) x [y0, y1), inside the viewport. For a rectangle these
    // are exactly the covered pixels.
    int32_t m_iX0, m_iY0, m_iX1, m_iY1;
    int32_t m_iOx, m_iOy;
    cPlane m_S, m_T;   // texel coordinates (u times the width, v times the height)
    uint32_t m_uColor; // the constant colour, or the clear colour
    uint32_t m_uExt;   // the triangle's edges and colour planes
};

struct cPrimExt {
    // F(x, y) = A * 16x + B * 16y + C at the pixel centre (x, y); the pixel
    // is covered when all three are >= 0 (the fill rule is folded into C).
    int32_t m_aA[3], m_aB[3];
    int64_t m_aC[3];
    cPlane m_aColor[4]; // blue, green, red, alpha, 0..255
};

enum class TexMode : uint8_t { None, Point, Linear };
enum class BlendKind : uint8_t { Off, Alpha, Add, General };
enum AddrKind : uint8_t { ADDR_CLAMP = 0, ADDR_WRAP_POT = 1, ADDR_WRAP = 2 };

// Combiner argument codes: source in the low bits, modifiers above.
enum : uint8_t {
    ARG_DIFFUSE = 0,
    ARG_TEXTURE = 1,
    ARG_FACTOR = 2,
    ARG_COMPLEMENT = 0x10,
    ARG_ALPHAREPLICATE = 0x20,
};
enum : uint8_t { OP_SELECT1 = 0, OP_SELECT2, OP_MODULATE, OP_MODULATE2X, OP_MODULATE4X, OP_ADD };

// Everything a draw's pixels depend on, fixed when the draw was made.
struct cSoftState {
    // Sampler; texels are A8R8G8B8 words. No texels: the texture reads white.
    const uint32_t* m_pTexels = nullptr;
    int32_t m_iTexWidth = 1, m_iTexHeight = 1, m_iTexPitch = 1;
    float m_fInvTexWidth = 1.0f, m_fInvTexHeight = 1.0f;
    TexMode m_eTex = TexMode::None;
    uint8_t m_uAddrU = ADDR_WRAP_POT, m_uAddrV = ADDR_WRAP_POT;

    // Combiner of stage 0.
    uint8_t m_uColorOp = OP_MODULATE, m_uAlphaOp = OP_SELECT1;
    uint8_t m_uColorArg1 = ARG_TEXTURE, m_uColorArg2 = ARG_DIFFUSE;
    uint8_t m_uAlphaArg1 = ARG_TEXTURE, m_uAlphaArg2 = ARG_DIFFUSE;
    uint32_t m_uFactor = 0xFFFFFFFFu;

    // Alpha test: m_uAlphaFunc is a comparison (1 never .. 8 always).
    bool m_bAlphaTest = false;
    uint8_t m_uAlphaFunc = 8;
    uint32_t m_uAlphaRef = 0;

    BlendKind m_eBlend = BlendKind::Off;
    uint8_t m_uSrcBlend = 2, m_uDestBlend = 1, m_uBlendOp = 1;
    uint32_t m_uWriteMask = 0xFFFFFFFFu; // bytes of the pixel that drawing changes
};

struct cRasterJob {
    const cPrim* m_pPrim;
    const cPrimExt* m_pExt;
    const cSoftState* m_pState;
    uint32_t* m_pPixels;                                // the back buffer; its pitch is a multiple of 8
    int32_t m_iPitch;                                   // in pixels
    int32_t m_iClipX0, m_iClipY0, m_iClipX1, m_iClipY1; // the tile
};

struct cKernels {
    const char* m_sName;
    void (*m_pfnRect)(const cRasterJob& job);
    void (*m_pfnTriangle)(const cRasterJob& job);
    // The same loops without their fast paths: what those are checked against.
    void (*m_pfnRectGeneral)(const cRasterJob& job);
    void (*m_pfnTriangleGeneral)(const cRasterJob& job);
    // Pixels [x0, x1) x [y0, y1) of one tile take the colour.
    void (*m_pfnClear)(uint32_t* pixels, int32_t pitch, int x0, int y0, int x1, int y1, uint32_t color);
};

const cKernels& BaselineKernels();
const cKernels& Avx2Kernels();
// The widest the machine runs, unless FAIRHAVEN_SOFT_SIMD=baseline.
const cKernels& SelectKernels();

// One pixel of the general blend, shared by both builds.
uint32_t BlendGeneral(const cSoftState& s, uint32_t src, uint32_t dst);

} // namespace soft
} // namespace plat
