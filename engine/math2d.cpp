/*
 * Stateless helpers for number conversion, packed colours, a rectangle test and 4x4 matrices.
 * MakeColor sends each channel through TruncToInt, and the translation matrix is a unit scale with
 * its fourth row filled in.
 */
#include "engine/math2d.h"

#include <cmath>
#include <limits>

namespace qim {

int TruncToInt(double value) {
    if (std::isnan(value))
        return 0;
    // Converting a double outside int's range is undefined behaviour, so NaN and both ends are
    // caught before the cast.
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

namespace {

// 1.5 gives 382, or 0x17E, of which the mask leaves 0x7E.
uint32_t ColorByte(float c) { return static_cast<uint32_t>(TruncToInt(c * 255.0f)) & 0xFFu; }

} // namespace

uint32_t MakeColor(float r, float g, float b, float a) {
    return ColorByte(a) << 24 | ColorByte(r) << 16 | ColorByte(g) << 8 | ColorByte(b);
}

float FloatAbs(float value) { return std::fabs(value); }

bool IsPointInRect(float x, float y, float w, float h, const vec2& point) {
    return x < point.x && point.x < x + w && y < point.y && point.y < y + h;
}

void MakeScaleMatrix(Matrix4& out, float sx, float sy, float sz) {
    out = Matrix4{};
    out.m[0][0] = sx;
    out.m[1][1] = sy;
    out.m[2][2] = sz;
    out.m[3][3] = 1.0f;
}

void MakeTranslationMatrix(Matrix4& out, float tx, float ty, float tz) {
    MakeScaleMatrix(out, 1.0f, 1.0f, 1.0f);
    out.m[3][0] = tx;
    out.m[3][1] = ty;
    out.m[3][2] = tz;
}

void MultiplyMatrices(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Summing in a local doesn't protect a or b: each finished cell overwrites out while
            // later cells still read the inputs.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            out.m[i][j] = sum;
        }
    }
}

void MultiplyMatricesSafe(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    Matrix4 product;
    MultiplyMatrices(product, a, b);
    out = product;
}

} // namespace qim
