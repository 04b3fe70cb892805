#pragma once

#include <cstdint>

namespace qim {

// Truncation toward zero that cannot overflow: NaN gives 0, values beyond the
// int32 range give its nearest end.
int TruncToInt(double value);

struct vec2 {
    float x;
    float y;

    float LengthSquared() const { return x * x + y * y; }
    static vec2 Subtract(const vec2& a, const vec2& b) { return vec2{a.x - b.x, a.y - b.y}; }
};

// Script vectors and colours ("x", "y", "z", "w").
struct vec3 {
    float x;
    float y;
    float z;
};

struct vec4 {
    float x;
    float y;
    float z;
    float w;
};

// Row-major, used with row vectors multiplied from the left, so the
// translation sits in the fourth row.
struct Matrix4 {
    float m[4][4];
};

// 0xAARRGGBB; each channel is (int)(c * 255) with only its low 8 bits kept,
// so values above 1 wrap.
uint32_t MakeColor(float r, float g, float b, float a);

float FloatAbs(float value);

// Strictly inside: points on an edge are outside.
bool IsPointInRect(float x, float y, float w, float h, const vec2& point);

void MakeScaleMatrix(Matrix4& out, float sx, float sy, float sz);
void MakeTranslationMatrix(Matrix4& out, float tx, float ty, float tz);
// out = a * b, written straight into out: out must not be a or b.
void MultiplyMatrices(Matrix4& out, const Matrix4& a, const Matrix4& b);
// The same through a temporary, so out may be a or b.
void MultiplyMatricesSafe(Matrix4& out, const Matrix4& a, const Matrix4& b);

} // namespace qim
