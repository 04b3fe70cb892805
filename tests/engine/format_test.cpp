/*
 * Compares the text that Format returns with expected strings and so fixes where it departs from
 * C's printf. Rows of sFormatCase go through RunCases with one format and one argument each; cases
 * that need several arguments, a null format or a length check call Format directly. The type of
 * the argument picks the conversion, while the letter settles details such as hex digits or
 * exponent form. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/format.h"

namespace {

using qim::cFormatArg;
using qim::Format;

// The argument keeps the type it is written with, so 2.5 and 'x' under "%d" take different paths
// through Format.
struct sFormatCase {
    const char* format;
    cFormatArg arg;
    const char* result;
};

void RunCases(const sFormatCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Names the format string in a failure message, since the loop gives every row the same
        // source line.
        SCOPED_TRACE(cases[i].format);
        EXPECT_EQ(Format(cases[i].format, cases[i].arg), cases[i].result);
    }
}

// A minus flag beats a zero flag, zeros go after the sign, and a plus flag adds nothing. Under x
// or u a negative int prints as its 32-bit pattern.
TEST(Format, Integers) {
    const sFormatCase cases[] = {
        {"%5d", -42, "  -42"},
        {"%05d", -42, "-0042"},
        {"%-5d|", 42, "42   |"},
        {"%-05d|", 42, "42   |"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#o", 8, "010"},
        {"%08X", 0x8876086Cu, "8876086C"},
        {"%u", -1, "4294967295"},
        {"%x", -1, "ffffffff"},
        {"%i", INT32_MIN, "-2147483648"},
        {"%d", 0, "0"},
        {"%#d", 7, "7"},
        {"%+d", 7, "7"},
        {"%.2d", 7, " 7"},     // ".2" is a width here
        {"%3.5d", 7, "    7"}, // a later digit run replaces the width
        {"%1d", 12345, "12345"},
        {"%c", 65, "65"}, // the tag decides, not the letter
        {"%f", 3, "3"},
        {"%s", -3, "-3"},
        {"%10d", 42, "        42"},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(Format, Doubles) {
    // Digits beyond the precision are dropped, so 1.99 with one decimal gives 1.9. Exponents have
    // at least three digits, and a value below one keeps a zero before the point: 0.05 reads
    // 0.500000e-001, not 5.000000e-002.
    const double inf = std::numeric_limits<double>::infinity();
    const sFormatCase cases[] = {
        {"%.2f", 0.5, "0.50"},
        {"%8.1f", 3.14159, "     3.1"},
        {"%f", -0.5, "-0.500000"},
        {"%.1f", 1.99, "1.9"},
        {"%.2f", 12.34, "12.33"}, // cut, not rounded
        {"%g", 2.5, "2.500000"},
        {"%d", 2.5, "2.500000"},
        {"%08.2f", -1.5, "-0001.50"},
        {"%-8.2f|", -1.5, "-1.50   |"},
        {"%f", 0.0, "0.000000"},
        {"%f", -0.0, "0.000000"},
        {"%e", 0.0, "0.000000e+000"},
        {"%E", 0.0, "0.000000E+000"},
        {"%e", 250.0, "2.500000e+002"},
        {"%e", 0.05, "0.500000e-001"},
        {"%.2E", -1234.5, "-1.23E+003"},
        {"%E", -inf, "-INF"},
        {"%f", inf, "+INF"},
        {"%6f", std::nan(""), "   NaN"},
        {"%f", 18446744073709551616.0, "18446744073709551616.000000"},
        {"%.1f", 1e20, "100000000000000000000.0"},
        {"%.05f", 1.5, "1.50000"},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(Format, LargeFieldsStayCorrect) {
    // Far beyond any fixed conversion buffer.
    EXPECT_EQ(Format("%100d", 5), std::string(99, ' ') + "5");
    EXPECT_EQ(Format("%-100s|", "ab"), "ab" + std::string(98, ' ') + "|");
    EXPECT_EQ(Format("%0100.2f", 1.5), std::string(96, '0') + "1.50");

    std::string p40 = Format("%.40f", 0.5);
    EXPECT_EQ(p40, "0.5" + std::string(39, '0'));
    // 2 for "1.", 40 decimals and 5 for "e+000".
    EXPECT_EQ(Format("%.40e", 1.0).size(), 2u + 40u + 5u);

    std::string big = Format("%f", std::numeric_limits<double>::max());
    EXPECT_EQ(big.size(), 309u + 7u);
    EXPECT_EQ(big.substr(0, 6), "179769");
    EXPECT_EQ(Format("%e", std::numeric_limits<double>::max()).substr(8), "e+308");
    // The smallest double is about 4.94e-324. Written with a leading zero it is 0.494e-323, hence
    // the exponent -323.
    EXPECT_EQ(Format("%e", std::numeric_limits<double>::denorm_min()).substr(8), "e-323");

    // Absurd widths and precisions are saturated rather than allocated.
    EXPECT_EQ(Format("%999999999999d", 1).size(), 4096u);
    // The precision stops at 4096 digits, and the "0." comes on top.
    EXPECT_EQ(Format("%.99999f", 0.25).size(), 2u + 4096u);
}

TEST(Format, CharactersAndTexts) {
    const sFormatCase cases[] = {
        {"%c", 'x', "x"},
        {"%3c", 'x', "  x"},
        {"%-3c|", 'x', "x  |"},
        {"%d", 'x', "x"},
        {"%4s", "\xC3\xA9t", "  \xC3\xA9t"}, // two code points, three bytes
        {"%-4s|", "ab", "ab  |"},
        {"%.5s", "abcdefg", "abcdefg"}, // no precision for texts
        {"%1s", "abc", "abc"},
        {"%s", "", ""},
        {"%d", "text", "text"},
        {"%s", static_cast<const char*>(nullptr), ""},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);

    std::string owned = "owned";
    EXPECT_EQ(Format("[%s]", owned), "[owned]");
}

TEST(Format, ConversionsAndPlainText) {
    EXPECT_EQ(Format("100%%"), "100%");
    EXPECT_EQ(Format("%5%"), "%");
    EXPECT_EQ(Format("% d", 3), "% d");
    EXPECT_EQ(Format("%ld", 3), "%ld");
    EXPECT_EQ(Format("%-5q", 3), "%-5q");
    // A format that ends inside a conversion loses that piece, while an unknown letter leaves its
    // text in place.
    EXPECT_EQ(Format("cut %05"), "cut ");
    EXPECT_EQ(Format("%d %d %d", 1, 2), "1 2 ");
    EXPECT_EQ(Format("%s=%i (%.1f)", "a", 2, 0.25), "a=2 (0.2)");
    EXPECT_EQ(Format(nullptr), "");
    // An unknown conversion takes no argument.
    EXPECT_EQ(Format("%q%d", 7), "%q7");
    // Conversions after the seventh find the empty argument.
    EXPECT_EQ(Format("%d%d%d%d%d%d%d%d|", 1, 2, 3, 4, 5, 6, 7), "1234567|");
    // 0.75f has an exact binary value, so widening it to double leaves no stray digits.
    std::string settings = Format("soundVolume=%f\nlastMode='%i'\n", 0.75f, 1);
    EXPECT_EQ(settings, "soundVolume=0.750000\nlastMode='1'\n");
}

} // namespace
