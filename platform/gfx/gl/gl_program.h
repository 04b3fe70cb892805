#pragma once

// The shader programs that stand for the fixed-function stage: one vertex
// and fragment shader pair, specialised by a key of the states that decide
// their code.

#include <cstdint>

#include "platform/gfx/gl/gl_functions.h"

namespace plat {
namespace gl {

// Program keys: bit 0 texture, 1 alpha test, 2 lit, 3 lit alpha from the
// vertex, 4 pre-transformed, 8.. alpha function, 12.. colour op, 16.. alpha
// op, 20/28/36/44 the four argument codes (source | modifiers), 52 the
// diffuse alpha one, 53 the spans.
enum : uint64_t {
    KEY_TEX = 1,
    KEY_ALPHATEST = 2,
    KEY_LIT = 4,
    KEY_LITVERTEX = 8,
    KEY_PRE = 16,
    KEY_LINEAR = 32,
    KEY_FLAT = 64,    // the colour is not interpolated: each triangle's corners share it
    KEY_AFFINE = 128, // w is one at every corner: no perspective in the interpolation
    // Every vertex's diffuse alpha is one, and the colour is flat or affine:
    // its alpha is then exactly one at every pixel, not interpolated.
    KEY_DIFFUSE_ONE = 1ull << 52,
    // The rasteriser may shade the draw's upright rectangles in its 8-bit
    // span way, whose pixels are then those of its float way: everything is
    // interpolated with perspective (w is one at every corner, so the values
    // are the same), as it asks. Textured shaders without it read the
    // texture in a way the span way does not take.
    KEY_SPANS = 1ull << 53
};

struct cProgram {
    GLuint m_uProgram = 0;
    GLint m_iTransform, m_iHalfPixel, m_iTexU, m_iTexV, m_iVp, m_iLit, m_iFactor, m_iAlphaRef, m_iTex;
};

// Compiles and links the program of a key; false, and nothing left made,
// where the driver refuses it. topDown: the framebuffer's first row is the
// picture's top (clip control).
bool BuildProgram(const cGlFunctions& gl, uint64_t key, int glslVersion, bool topDown, cProgram& out);

} // namespace gl
} // namespace plat
