/*
 * Pins down how recipe texts are split into numbered lines and words, and which spellings the
 * value parsers accept. The line reader is tried both by words, where comments and blank lines are
 * skipped but still counted, and by raw lines. The parsers are stricter than the C library's
 * conversions, and the table holds the spellings where that shows.
 */
#include "tools/common/recipe_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(RecipeReader, LinesAreNumberedAndErrorsNameThem) {
    // Windows line ends, a comment line, a blank line and a missing last line end.
    const std::string text = "# made by hand\r\n\r\nsprite a 4 # the first\r\n  \t\nsprite b 8";
    tools::cRecipeLines lines(text);
    std::vector<std::string> words;
    ASSERT_TRUE(lines.NextWords(words));
    EXPECT_EQ(words, (std::vector<std::string>{"sprite", "a", "4"}));
    EXPECT_EQ(lines.GetLineNumber(), 3);
    ASSERT_TRUE(lines.NextWords(words));
    EXPECT_EQ(words, (std::vector<std::string>{"sprite", "b", "8"}));
    EXPECT_EQ(lines.Error("bad size"), "line 5: bad size");
    EXPECT_FALSE(lines.NextWords(words));

    // A last line end opens no further line; raw lines keep their comments.
    const std::string two = "a # b\n\n";
    tools::cRecipeLines raw(two);
    std::string line;
    ASSERT_TRUE(raw.NextLine(line));
    EXPECT_EQ(line, "a # b");
    ASSERT_TRUE(raw.NextLine(line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(raw.NextLine(line));
    // The failed read before this must not advance the count.
    EXPECT_EQ(raw.GetLineNumber(), 2);
}

TEST(RecipeReader, Values) {
    const struct {
        const char* text;
        bool isInt;   // within -1000..1000
        bool isFloat; // finite
        bool isColor;
    } cases[] = {
        {"12", true, true, false},       {"-7", true, true, false},      {"+5", false, false, false},
        {"1001", false, true, false},    {"0x10", false, false, false},  {"1.5", false, true, false},
        {"3e-2", false, true, false},    {"inf", false, false, false},   {"nan", false, false, false},
        {"", false, false, false},       {"+", false, false, false},     {"+-1", false, false, false},
        {"4 ", false, false, false},     {"ff8000", false, false, true}, {"FF8000", false, false, true},
        {"123456", false, true, true},   {"ff800", false, false, false}, {"ff80001", false, false, false},
        {"gg0000", false, false, false},
    };
    // Each text goes through all three parsers, as the answers are independent: "123456" is above
    // 1000 and so no int here, yet it is a float and also six hex digits. strtol would take "+5"
    // and strtof "0x10", but both are refused.
    for (const auto& c : cases) {
        int i = 0;
        float f = 0.0f;
        uint32_t color = 0;
        EXPECT_EQ(tools::ParseInt(c.text, -1000, 1000, i), c.isInt) << c.text;
        EXPECT_EQ(tools::ParseFloat(c.text, f), c.isFloat) << c.text;
        EXPECT_EQ(tools::ParseColor(c.text, color), c.isColor) << c.text;
    }
    int i = 0;
    ASSERT_TRUE(tools::ParseInt("-7", -1000, 1000, i));
    EXPECT_EQ(i, -7);
    uint32_t color = 0;
    ASSERT_TRUE(tools::ParseColor("ff8000", color));
    EXPECT_EQ(color, 0xff8000u);
    // Out of reach of int64 is no number rather than a clamped one.
    int64_t big = 0;
    EXPECT_FALSE(tools::ParseInt("99999999999999999999", INT64_MIN, INT64_MAX, big));
    // The level files keep their not-finite floats.
    float f = 0.0f;
    ASSERT_TRUE(tools::ParseFloat("nan", f, false));
    EXPECT_TRUE(std::isnan(f));
    uint32_t code = 0;
    // Four digits pass here, while ParseColor refuses "ff800" for having five. The sign below must
    // be refused too, where strtoul would wrap -1 to a huge value.
    EXPECT_TRUE(tools::ParseHex("2026", 6, code));
    EXPECT_EQ(code, 0x2026u);
    EXPECT_FALSE(tools::ParseHex("-1", 6, code));
}

} // namespace
