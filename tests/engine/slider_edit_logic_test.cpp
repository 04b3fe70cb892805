#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/slider_edit_logic.h"
#include "engine/str_utils.h"

namespace {

using qim::sRectF;
using qim::vec2;

TEST(SliderLogic, RangeAndValueClamping) {
    float min = 10.0f, max = 5.0f;
    qim::SliderOrderRange(min, max);
    EXPECT_EQ(min, 10.0f);
    EXPECT_EQ(max, 10.0f);
    // The old value of 50 re-clamped into [10, 10].
    EXPECT_EQ(qim::SliderClampValue(50.0f, min, max), 10.0f);

    const struct {
        float value, want;
    } cases[] = {{150.0f, 100.0f}, {-3.0f, 0.0f}, {42.5f, 42.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(qim::SliderClampValue(c.value, 0.0f, 100.0f), c.want) << c.value;
    EXPECT_EQ(qim::SliderClampValue(std::numeric_limits<float>::quiet_NaN(), 0.0f, 100.0f), 0.0f);
}

TEST(SliderLogic, ValueUnderThePointer) {
    const sRectF track{100, 40, 200, 10};
    const struct {
        bool vertical;
        float x, y, want;
    } cases[] = {
        {false, 150, 0, 25.0f},  // a quarter along
        {false, 400, 0, 150.0f}, // beyond the end: clamped later by SetValue
        {false, 50, 0, -25.0f},  // before the start
        {true, 0, 45, 50.0f},    // vertical: from the bottom edge
        {true, 0, 40, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(qim::SliderValueAt(track, c.vertical, c.x, c.y, 0.0f, 100.0f), c.want)
            << c.vertical << " " << c.x << " " << c.y;
    // A collapsed track reads as its start instead of NaN.
    EXPECT_EQ(qim::SliderValueAt(sRectF{100, 40, 0, 10}, false, 100, 0, 0.0f, 100.0f), 0.0f);
    EXPECT_EQ(qim::SliderValueAt(sRectF{100, 40, 200, 0}, true, 0, 40, 20.0f, 100.0f), 20.0f);
}

TEST(SliderLogic, ThumbPlacement) {
    const sRectF track{100, 40, 200, 20};
    const sRectF thumb{0, 0, 20, 30};
    const struct {
        bool vertical;
        sRectF track;
        float value, min, max;
        vec2 want;
    } cases[] = {
        // Centred on the value's point, centred across the track.
        {false, track, 50, 0, 100, vec2{190, 35}},
        // Kept on the track at both ends.
        {false, track, 0, 0, 100, vec2{100, 35}},
        {false, track, 100, 0, 100, vec2{280, 35}},
        // An empty range puts the thumb at the start.
        {false, track, 10, 10, 10, vec2{100, 35}},
        // A track shorter than the thumb: the far end wins.
        {false, sRectF{100, 40, 10, 20}, 0, 0, 100, vec2{90, 35}},
        // Vertical: along y from the bottom, centred in x.
        {true, sRectF{100, 40, 20, 200}, 50, 0, 100, vec2{100, 125}},
        {true, sRectF{100, 40, 20, 200}, 100, 0, 100, vec2{100, 210}},
        {true, sRectF{100, 40, 20, 10}, 0, 0, 100, vec2{100, 20}},
    };
    for (const auto& c : cases) {
        vec2 p = qim::SliderThumbPosition(c.track, thumb, c.vertical, c.value, c.min, c.max);
        EXPECT_FLOAT_EQ(p.x, c.want.x) << c.vertical << " " << c.value;
        EXPECT_FLOAT_EQ(p.y, c.want.y) << c.vertical << " " << c.value;
    }
}

TEST(EditLogic, AppendKeepsToTheMaximumAndRefusesSomeCharacters) {
    std::string text = "abcd";
    EXPECT_TRUE(qim::EditAppendChar(text, 'e', 5));
    EXPECT_EQ(text, "abcde");
    EXPECT_FALSE(qim::EditAppendChar(text, 'f', 5));
    EXPECT_EQ(text, "abcde");

    // The maximum counts code points, not bytes.
    std::string wide = "\xC3\xA9\xC3\xA9"; // two e-acute
    EXPECT_TRUE(qim::EditAppendChar(wide, 0x20AC, 3));
    EXPECT_EQ(wide, "\xC3\xA9\xC3\xA9\xE2\x82\xAC");
    EXPECT_FALSE(qim::EditAppendChar(wide, 'x', 3));

    for (int code : {96, 126, 168, 184, 0xD800, 0xDFFF, 0}) {
        std::string t = "ab";
        EXPECT_FALSE(qim::EditAppendChar(t, code, 256)) << code;
        EXPECT_EQ(t, "ab") << code;
    }
    // Next to the refused ones, their neighbours are typed.
    for (int code : {95, 127, 169, 0xE9}) {
        std::string t;
        EXPECT_TRUE(qim::EditAppendChar(t, code, 256)) << code;
        EXPECT_EQ(qim::Utf8Length(t), 1u);
    }
}

TEST(EditLogic, BackspaceRemovesOneCodePoint) {
    std::string text = "a\xC3\xA9";
    EXPECT_TRUE(qim::EditBackspace(text));
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(qim::EditBackspace(text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(qim::EditBackspace(text));
    // Four bytes, one code point.
    std::string emoji = "x\xF0\x9F\x9A\x92";
    EXPECT_TRUE(qim::EditBackspace(emoji));
    EXPECT_EQ(emoji, "x");
}

} // namespace
