/*
 * Checks the 2D maths helpers against values worked out by hand: packing colours, converting to
 * int, the rectangle test, vectors and 4x4 matrices. The inputs are small numbers that float holds
 * exactly, or limits such as NaN and infinity, so results are compared with EXPECT_EQ and no
 * tolerance. The matrix tests fix the row vector convention, on which the order of every product
 * depends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math2d.h"

namespace {

using qim::Matrix4;

// Each channel is multiplied by 255, truncated and cut to its low byte, then packed with alpha
// highest, followed by red, green and blue. NaN gives 0, and 1e30 saturates to the largest int,
// whose low byte is FF.
TEST(Math2d, MakeColorTruncatesAndWraps) {
    struct sCase {
        float r, g, b, a;
        uint32_t color;
    };
    const sCase cases[] = {
        {1.0f, 0.0f, 0.0f, 1.0f, 0xFFFF0000u},
        {0.0f, 1.0f, 0.0f, 0.5f, 0x7F00FF00u}, // 127.5 truncates
        {1.5f, 0.0f, 0.0f, 1.0f, 0xFF7E0000u}, // 382 & 255 = 126
        {0.0f, 0.0f, 0.999f, 0.0f, 0x000000FEu},
        {0.0f, -0.5f, 0.0f, 1.0f, 0xFF008100u}, // -127 keeps its low byte
        {std::numeric_limits<float>::quiet_NaN(), 1e30f, 0.0f, 1.0f, 0xFF00FF00u},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(qim::MakeColor(c.r, c.g, c.b, c.a), c.color) << c.r << " " << c.g << " " << c.b << " " << c.a;
}

// Values outside the range of int, and NaN, are undefined in a plain C++ cast, so the helper has
// to settle them itself.
TEST(Math2d, TruncToIntSaturates) {
    EXPECT_EQ(qim::TruncToInt(2.9), 2);
    EXPECT_EQ(qim::TruncToInt(-2.9), -2);
    EXPECT_EQ(qim::TruncToInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(qim::TruncToInt(-3e9), std::numeric_limits<int>::min());
    EXPECT_EQ(qim::TruncToInt(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(qim::TruncToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(qim::TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Points on an edge are outside: x must lie between 10 and 40 and y between 20 and 60, both ends
// excluded.
TEST(Math2d, PointInRectIsStrict) {
    // Rectangle from (10, 20), 30 wide and 40 high.
    struct sCase {
        float x, y;
        bool inside;
    };
    const sCase cases[] = {
        {25.0f, 40.0f, true},  {10.0f, 40.0f, false}, {40.0f, 40.0f, false},
        {25.0f, 20.0f, false}, {25.0f, 60.0f, false}, {10.001f, 20.001f, true},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(qim::IsPointInRect(10.0f, 20.0f, 30.0f, 40.0f, qim::vec2{c.x, c.y}), c.inside) << c.x << "," << c.y;
}

TEST(Math2d, VectorHelpers) {
    qim::vec2 d = qim::vec2::Subtract(qim::vec2{4.0f, 1.0f}, qim::vec2{1.0f, 5.0f});
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, -4.0f);
    // 3 * 3 + 4 * 4 = 25, with no square root taken.
    EXPECT_EQ(d.LengthSquared(), 25.0f);
    EXPECT_EQ(qim::FloatAbs(-2.5f), 2.5f);
    EXPECT_EQ(qim::FloatAbs(2.5f), 2.5f);
}

// A row vector times the matrix.
void Transform(const Matrix4& m, const float in[4], float out[4]) {
    // in is read again for each component, so out must be a different array.
    for (int j = 0; j < 4; ++j)
        out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
}

TEST(Math2d, ScaleThenTranslateMovesRowVectors) {
    Matrix4 scale, translate, both;
    qim::MakeScaleMatrix(scale, 2.0f, 3.0f, 4.0f);
    qim::MakeTranslationMatrix(translate, 10.0f, 20.0f, 30.0f);
    // The offsets are in the last row, where the fourth component of a row vector picks them up.
    EXPECT_EQ(translate.m[3][0], 10.0f);
    EXPECT_EQ(translate.m[0][3], 0.0f);
    // Row vectors: the left matrix applies first.
    qim::MultiplyMatrices(both, scale, translate);
    const float point[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float moved[4];
    Transform(both, point, moved);
    // Scaled first, then moved: 1 * 2 + 10 = 12. The other order would give (1 + 10) * 2 = 22.
    EXPECT_EQ(moved[0], 12.0f);
    EXPECT_EQ(moved[1], 23.0f);
    EXPECT_EQ(moved[2], 34.0f);
    EXPECT_EQ(moved[3], 1.0f);
}

TEST(Math2d, SafeMultiplyAllowsAliasing) {
    Matrix4 a, b, expected;
    for (int i = 0; i < 16; ++i) {
        a.m[i / 4][i % 4] = static_cast<float>(i + 1);
        b.m[i / 4][i % 4] = static_cast<float>(16 - i) * 0.5f;
    }
    qim::MultiplyMatrices(expected, a, b);
    EXPECT_EQ(expected.m[0][0], 40.0f); // 1*8 + 2*6 + 3*4 + 4*2
    // The result goes into a copy that is also an operand, once on the left and once on the right.
    // Without an internal temporary, elements already written would be read as input.
    Matrix4 left = a;
    qim::MultiplyMatricesSafe(left, left, b);
    Matrix4 right = b;
    qim::MultiplyMatricesSafe(right, a, right);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(left.m[i][j], expected.m[i][j]) << i << "," << j;
            EXPECT_EQ(right.m[i][j], expected.m[i][j]) << i << "," << j;
        }
    }
}

} // namespace
