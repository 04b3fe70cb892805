/*
 * Runs the engine's number, colour-code, splitting and UTF-8/UTF-16 helpers over tables of inputs
 * and compares exact results. The tests share no mutable state, and each table row is traced by
 * its text, name or start index so that a failure can be located. The Unicode tests send the same
 * malformed input through Utf8Length, Utf8Erase and both converters, so that these agree on how
 * many characters a broken sequence counts as.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/str_utils.h"

namespace {

using qim::Utf16ToUtf8;
using qim::Utf8ToUtf16;

// U+FFFD in UTF-8. One of these stands for a whole bad sequence, not for each byte: ED A0 80 below
// gives a single one.
const std::string kReplacement = "\xEF\xBF\xBD";

// Reading stops at the first character that is not a digit, so text without leading digits gives
// 0. The digits must follow the sign directly, which is why "- 5" is 0. The wrap keeps the low 32
// bits: 4294967297 is 2^32 + 1 and reads as 1.
TEST(StrToInt, ReadsWithoutLocale) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"  -12abc", -12},
        {"+7", 7},
        {"abc", 0},
        {nullptr, 0},
        {"", 0},
        {"\t\t42", 42},
        {"- 5", 0},
        {"12 34", 12},
        {"2147483647", 2147483647},
        // 32-bit wrap instead of undefined overflow.
        {"4294967297", 1},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(qim::StrToInt(c.text), c.value);
    }
}

// Unlike StrToInt, a leading plus is not accepted here, so "+2" is 0. Exponents are not read
// either: "1e5" stops at the e and gives 1.
TEST(StrToFloat, ReadsWithoutLocale) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"-1.5", -1.5f},
        {" .25", 0.25f},
        {"-.5", -0.5f},
        {"+2", 0.0f},
        {"", 0.0f},
        {"\n\t 3", 3.0f},
        {"1e5", 1.0f},
        {"7.", 7.0f},
        {"abc", 0.0f},
        {"12.5x9", 12.5f},
        // Only blanks, tabs and newlines lead a number.
        {"\r3", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(qim::StrToFloat(c.text), c.value);
    }
}

// Eight hex digits are red, green, blue, alpha, while the result holds alpha in the top byte:
// 00FF0080 becomes 0x8000FF00. With fewer than eight, one decimal digit picks a fixed colour, so
// "12ab" uses up only the "1".
TEST(ParseColorCode, ReadsCodesAfterCaret) {
    // No other row yields this value, so "^x" passes only if the default handed in comes back.
    const uint32_t kDefault = 0x12345678;
    const struct {
        const char* text; // what follows the "^"
        bool read;
        uint32_t color;
        size_t moved;
    } cases[] = {
        {"FF0000FF", true, 0xFFFF0000, 8},
        {"00FF0080rest", true, 0x8000FF00, 8},
        {"4", true, 0xFFFF0000, 1},
        {"12ab", true, 0xFF0000FF, 1},
        {"6x", true, 0xFFFFFF00, 1},
        {"0", true, 0xFF000000, 1},
        {"A", false, 0, 0},
        {"9", false, 0, 0},
        {"", false, 0, 0},
        {"^x", true, kDefault, 1},
        {"zz", false, 0, 0},
        {"\xC3\xA9", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* pos = c.text;
        uint32_t color = 0;
        // The position is advanced in place past the code; when nothing is read it must stay where
        // it was, hence the rows with 0 moved.
        bool read = qim::ParseColorCode(&color, pos, c.text + std::strlen(c.text), kDefault);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(static_cast<size_t>(pos - c.text), c.moved);
        // After a failed read the colour is left unchecked, so callers should not rely on its
        // value.
        if (c.read) {
            EXPECT_EQ(color, c.color);
        }
    }
}

TEST(ParseColorCode, StopsAtTheEndGivenAndMovesWithoutColor) {
    // Eight digits in memory, but the text ends after three: a one-digit code.
    const char* text = "7ABCDEF0";
    const char* pos = text;
    uint32_t color = 0;
    EXPECT_TRUE(qim::ParseColorCode(&color, pos, text + 3, 0));
    EXPECT_EQ(color, 0xFFFFFFFFu);
    EXPECT_EQ(pos, text + 1);

    pos = text;
    // With the full length given, the same text is an eight-digit code. A null colour lets a
    // caller skip a code and still have the position moved.
    EXPECT_TRUE(qim::ParseColorCode(nullptr, pos, text + 8, 0));
    EXPECT_EQ(pos, text + 8);
}

// SplitFirst cuts at the first separator only and puts everything in the first part when there is
// none. SplitString drops empty pieces, so ",a,,b," gives just a and b, and an empty text gives no
// pieces at all.
TEST(Split, FirstAndAll) {
    auto kv = qim::SplitFirst("key=value=x", "=");
    EXPECT_EQ(kv.first, "key");
    EXPECT_EQ(kv.second, "value=x");
    kv = qim::SplitFirst("novalue", "=");
    EXPECT_EQ(kv.first, "novalue");
    EXPECT_EQ(kv.second, "");
    // The second part starts one character after the separator's start,
    // whatever the separator's length.
    kv = qim::SplitFirst("a::b", "::");
    EXPECT_EQ(kv.first, "a");
    EXPECT_EQ(kv.second, ":b");
    kv = qim::SplitFirst("", "");
    EXPECT_EQ(kv.first, "");
    EXPECT_EQ(kv.second, "");

    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {"a<>b<><>c", "<>", {"a", "b", "c"}},
        {"line1\nline2\n", "\n", {"line1", "line2"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qim::SplitString(c.text, c.separator), c.pieces);
    }
}

TEST(Utf, RoundTripsWellFormedText) {
    // a, e acute (2 bytes), euro (3 bytes), G clef (4 bytes, a surrogate pair).
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    // The result carries a closing zero unit. The clef is U+1D11E: less 0x10000 that is 0xD11E,
    // whose upper bits 0x34 give 0xD834 and lower ten bits 0x11E give 0xDD1E.
    const std::vector<uint16_t> units = {0x61, 0xE9, 0x20AC, 0xD834, 0xDD1E, 0};
    EXPECT_EQ(Utf8ToUtf16(text), units);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_EQ(Utf16ToUtf8(units.data()), text);
    // Code points are counted, not the ten bytes or the five units.
    EXPECT_EQ(qim::Utf8Length(text), 4u);
    EXPECT_EQ(Utf8ToUtf16(""), std::vector<uint16_t>{0});
    EXPECT_EQ(Utf16ToUtf8(static_cast<const uint16_t*>(nullptr)), "");
}

TEST(Utf, Utf16StopsAtZeroUnit) {
    const std::vector<uint16_t> units = {0x41, 0, 0x42};
    EXPECT_EQ(Utf16ToUtf8(units), "A");
}

TEST(Utf, MalformedUtf8BecomesReplacement) {
    const struct {
        const char* name;
        std::string text;
        std::string utf8; // the text as the converters see it
        size_t length;
    } cases[] = {
        {"lone continuation", "a\x80z", "a" + kReplacement + "z", 3},
        {"truncated at end", "ab\xE2\x82", "ab" + kReplacement, 3},
        {"truncated inside",
         "\xE2\x82"
         "A",
         kReplacement + "A", 2},
        {"overlong slash", "\xC0\xAF", kReplacement, 1},
        {"encoded surrogate", "\xED\xA0\x80", kReplacement, 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kReplacement, 1},
        {"invalid lead",
         "\xFF"
         "b",
         kReplacement + "b", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qim::Utf8Length(c.text), c.length);
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.text)), c.utf8);
        // Index 100 lies past the end, so nothing is erased, yet the text still comes back with
        // its malformed parts replaced.
        EXPECT_EQ(qim::Utf8Erase(c.text, 100, 1), c.utf8);
    }
}

TEST(Utf, UnpairedSurrogatesBecomeReplacement) {
    const struct {
        const char* name;
        std::vector<uint16_t> units;
        std::string utf8;
    } cases[] = {
        {"lead at end", {0x41, 0xD834}, "A" + kReplacement},
        {"lead before zero", {0xD834, 0, 0x42}, kReplacement},
        {"lead before letter", {0xD834, 0x42}, kReplacement + "B"},
        {"two leads then trail", {0xD834, 0xD834, 0xDD1E}, kReplacement + "\xF0\x9D\x84\x9E"},
        {"lone trail", {0xDD1E, 0x43}, kReplacement + "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16ToUtf8(c.units), c.utf8);
        // The pointer overload knows no size and needs the closing zero, while the vector overload
        // must also cope with units that simply run out.
        std::vector<uint16_t> terminated = c.units;
        terminated.push_back(0);
        EXPECT_EQ(Utf16ToUtf8(terminated.data()), c.utf8);
    }
}

TEST(Utf, EraseCountsCodePoints) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC"
                             "b"; // a, e acute, euro, b
    // A start at or past the end removes nothing, and a count that is too large is cut to what is
    // left. In the last row 1 plus the largest size_t wraps to 0, so a plain first + count would
    // give the wrong end.
    const struct {
        size_t first;
        size_t count;
        std::string result;
    } cases[] = {
        {1, 1,
         "a\xE2\x82\xAC"
         "b"},
        {2, 1,
         "a\xC3\xA9"
         "b"},
        {0, 0, text},
        {3, 5, "a\xC3\xA9\xE2\x82\xAC"},
        {4, 1, text},
        {1, static_cast<size_t>(-1), "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(qim::Utf8Erase(text, c.first, c.count), c.result);
    }
}

} // namespace
