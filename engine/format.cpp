/*
 * Builds a string from a printf-like text and tagged arguments. Format walks the text once, copies
 * plain characters and cuts each conversion into its flags plus letter; AppendTo then picks a
 * writer by the argument's tag, and that writer parses the flags again for itself. Numbers are
 * made as a sign or prefix and a body, which Layout pads to the width, while characters and texts
 * pad directly. The writers only append to the string they are given, so one output grows through
 * the whole call.
 */
#include "engine/format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/str_utils.h"

namespace qim {

// Static storage is zeroed before any constructor runs, and tag 0 is Empty, so even an early use
// during start-up finds an empty argument here.
const cFormatArg g_EmptyFormatArg;

namespace {

// Widths and precisions are saturated here: no format of the program comes
// near it, and a stray "%999999999d" must not ask for a gigabyte.
const int32_t kMaxField = 4096;

// A decimal run starting at p, saturated; p ends just past it.
int32_t ReadNumber(const char*& p, const char* end) {
    // Growth stops once the value reaches kMaxField, so it peaks at 4095 * 10 + 9 = 40959 and
    // cannot overflow. The remaining digits are still consumed: "99999" stops growing at 9999,
    // returns 4096 and leaves p after the last digit. No digits at all give 0.
    int32_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (value < kMaxField)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value < kMaxField ? value : kMaxField;
}

// The width of character and text conversions: an optional "-", then a
// number read as StrToInt reads it (blanks, a sign, digits).
void ReadPlainWidth(const char* conv, size_t convLen, bool& left, int32_t& width) {
    // "-5s" gives left and width 5. A second minus makes the number negative, which counts as no
    // width, and any other character before the digits, such as "#", ends the reading with width
    // 0.
    const char* p = conv;
    const char* end = conv + convLen;
    left = false;
    if (p < end && *p == '-') {
        left = true;
        ++p;
    }
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int32_t value = ReadNumber(p, end);
    width = negative ? 0 : value;
}

// Both checks matter: the subtraction is unsigned, so a content longer than the width would
// otherwise wrap to a huge count. Content is never cut to the width.
void Pad(std::string& out, int32_t width, size_t used, char fill) {
    if (width > 0 && static_cast<size_t>(width) > used)
        out.append(static_cast<size_t>(width) - used, fill);
}

void AppendChar(std::string& out, char c, const char* conv, size_t convLen) {
    bool left;
    int32_t width;
    ReadPlainWidth(conv, convLen, left, width);
    if (!left)
        Pad(out, width, 1, ' ');
    out.push_back(c);
    if (left)
        Pad(out, width, 1, ' ');
}

void AppendText(std::string& out, const char* text, const char* conv, size_t convLen) {
    bool left;
    int32_t width;
    ReadPlainWidth(conv, convLen, left, width);
    // A text argument may carry a null pointer only by another path than the const char*
    // constructor, which tags null as Empty; the append below needs a real string either way.
    if (!text)
        text = "";
    // The length is counted only when a width asks for padding, which spares the temporary string
    // in the plain "%s" case.
    size_t length = width > 0 ? Utf8Length(std::string(text)) : 0;
    if (!left)
        Pad(out, width, length, ' ');
    out += text;
    if (left)
        Pad(out, width, length, ' ');
}

void AppendUnsigned(std::string& digits, uint64_t value, unsigned base, const char* alphabet) {
    // The longest result, 64 bits in base 8, takes 22 digits, so 24 places suffice for the bases
    // used here; a base below 8 would need a larger buffer.
    char buf[24];
    size_t n = 0;
    // Digits come out lowest first and are pushed in reverse afterwards. The test sits at the end
    // so that 0 still writes one digit.
    do {
        buf[n++] = alphabet[value % base];
        value /= base;
    } while (value != 0);
    while (n > 0)
        digits.push_back(buf[--n]);
}

// Prefix and digits laid out into a field of the width.
void Layout(std::string& out, const std::string& prefix, const std::string& body, int32_t width, bool left,
            bool zeros) {
    // For prefix "-", body "5" and width 5 the three branches give "-5   ", "-0005" and "   -5":
    // zeros go between sign and digits, blanks go outside both.
    size_t used = prefix.size() + body.size();
    if (left) {
        out += prefix;
        out += body;
        Pad(out, width, used, ' ');
    } else if (zeros) {
        out += prefix;
        Pad(out, width, used, '0');
        out += body;
    } else {
        Pad(out, width, used, ' ');
        out += prefix;
        out += body;
    }
}

void AppendInt(std::string& out, int32_t value, const char* conv, size_t convLen) {
    bool alternate = false, left = false, zeros = false;
    int32_t width = 0;
    char kind = 'd';
    const char* p = conv;
    const char* end = conv + convLen;
    while (p < end) {
        char c = *p;
        // A number starts with 1 to 9, so a leading 0 falls through to the flag below: "05d" sets
        // zeros and then width 5. ReadNumber has already moved p, hence the continue past the
        // increment.
        if (c >= '1' && c <= '9') {
            width = ReadNumber(p, end);
            continue;
        }
        switch (c) {
        case '#':
            alternate = true;
            break;
        case '-':
            left = true;
            break;
        case '0':
            zeros = true;
            break;
        case 'd':
        case 'i':
            kind = 'd';
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            kind = c;
            break;
        default:
            break;
        }
        ++p;
    }

    std::string prefix, digits;
    // The unsigned kinds write the bit pattern, so -1 with "%x" becomes ffffffff.
    const uint32_t bits = static_cast<uint32_t>(value);
    switch (kind) {
    case 'o':
        AppendUnsigned(digits, bits, 8, "01234567");
        if (alternate)
            prefix = "0";
        break;
    case 'u':
        AppendUnsigned(digits, bits, 10, "0123456789");
        break;
    case 'x':
        AppendUnsigned(digits, bits, 16, "0123456789abcdef");
        if (alternate)
            prefix = "0x";
        break;
    case 'X':
        AppendUnsigned(digits, bits, 16, "0123456789ABCDEF");
        if (alternate)
            prefix = "0X";
        break;
    default: {
        // Widened first, because negating -2147483648 would overflow in 32 bits.
        int64_t wide = value;
        if (wide < 0) {
            prefix = "-";
            wide = -wide;
        }
        AppendUnsigned(digits, static_cast<uint64_t>(wide), 10, "0123456789");
        break;
    }
    }
    Layout(out, prefix, digits, width, left, zeros && !left);
}

// The integer part of a non-negative finite value, in decimal.
void AppendWhole(std::string& text, double whole) {
    // Casting a double of 2^64 or more to uint64_t is undefined, so the bound must stay strict.
    const double kTwo64 = 18446744073709551616.0;
    if (whole < kTwo64) {
        AppendUnsigned(text, static_cast<uint64_t>(whole), 10, "0123456789");
        return;
    }
    // Beyond 64 bits the value is an integer already; glibc writes the exact
    // digits of an integral double, at most 309 of them.
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "%.0f", std::floor(whole));
    if (n > 0 && static_cast<size_t>(n) < sizeof buf)
        text.append(buf, static_cast<size_t>(n));
    else
        text += "0";
}

// Integer part, ".", then the fraction cut (not rounded) to its digits.
void AppendFixed(std::string& text, double x, int32_t precision) {
    // floor, the digit casts and AppendWhole need a finite number; anything else is written as
    // zero.
    if (!std::isfinite(x))
        x = 0.0;
    double whole = std::floor(x);
    AppendWhole(text, whole);
    text.push_back('.');
    double fraction = x - whole;
    // Each round moves one digit before the point and takes it off: 2.75 with precision 1 turns
    // 0.75 into 7.5 and writes "2.7". Precision 0 leaves the bare point, "2.". The clamps keep a
    // rounding error from producing a character that is not a digit.
    for (int32_t i = 0; i < precision; ++i) {
        fraction *= 10.0;
        int digit = static_cast<int>(fraction);
        if (digit < 0)
            digit = 0;
        if (digit > 9)
            digit = 9;
        text.push_back(static_cast<char>('0' + digit));
        fraction -= digit;
    }
}

// base to the power n (n >= 0) by repeated squaring.
double PowerBySquaring(double base, int32_t n) {
    // For n = 5, binary 101, the result takes base, skips base squared, then takes base to the
    // fourth.
    double result = 1.0;
    while (n > 0) {
        if (n & 1)
            result *= base;
        base *= base;
        n >>= 1;
    }
    return result;
}

// Yields ten to the power -k, the factor that scales a value with exponent k: 3 gives about 0.001,
// -2 gives about 100.
double PowerOfTenth(int32_t k) { return k >= 0 ? PowerBySquaring(0.1, k) : 1.0 / PowerBySquaring(0.1, -k); }

void AppendExponent(std::string& text, double x, int32_t precision, bool upper) {
    // trunc goes towards zero, so values below 1 may get a mantissa below 1: 0.005 has k = -2 and
    // is written "0.500000e-002". For 1234.5, k is 3 and the text "1.234500e+003".
    int32_t k = static_cast<int32_t>(std::trunc(std::log10(x)));
    double m = x * PowerOfTenth(k);
    // Half a unit of the last digit is added because AppendFixed cuts; together they round.
    m += 0.5 * PowerBySquaring(0.1, precision);
    AppendFixed(text, m, precision);
    text.push_back(upper ? 'E' : 'e');
    text.push_back(k < 0 ? '-' : '+');
    int32_t e = k < 0 ? -k : k;
    if (e > 999)
        e = 999;
    text.push_back(static_cast<char>('0' + e / 100));
    text.push_back(static_cast<char>('0' + e / 10 % 10));
    text.push_back(static_cast<char>('0' + e % 10));
}

void AppendDouble(std::string& out, double value, const char* conv, size_t convLen) {
    bool left = false, zeros = false, afterPoint = false;
    int32_t width = 0, precision = 6;
    char form = 'f';
    const char* p = conv;
    const char* end = conv + convLen;
    while (p < end) {
        char c = *p;
        if (c >= '1' && c <= '9') {
            int32_t n = ReadNumber(p, end);
            if (afterPoint)
                precision = n;
            else
                width = n;
            continue;
        }
        switch (c) {
        case '-':
            left = true;
            break;
        case '.':
            afterPoint = true;
            break;
        case '0':
            zeros = true;
            break;
        case 'e':
        case 'E':
        case 'f':
            form = c;
            break;
        default:
            break;
        }
        ++p;
    }

    std::string text;
    std::string sign;
    if (std::isnan(value)) {
        text = "NaN";
    } else if (std::isinf(value)) {
        text = value > 0 ? "+INF" : "-INF";
    } else if (value == 0.0) {
        // Zero needs its own branch, since log10(0) is minus infinity and has no integer exponent.
        // It is written without a sign, also for negative zero.
        text = "0.";
        text.append(static_cast<size_t>(precision), '0');
        if (form == 'e')
            text += "e+000";
        else if (form == 'E')
            text += "E+000";
    } else {
        if (value < 0)
            sign = "-";
        double x = std::fabs(value);
        if (form == 'f')
            AppendFixed(text, x, precision);
        else
            AppendExponent(text, x, precision, form == 'E');
    }
    Layout(out, sign, text, width, left, zeros && !left);
}

} // namespace

void cFormatArg::AppendTo(std::string& out, const char* conv, size_t convLen) const {
    // A null conversion text is treated as one without flags, so the writers use their defaults.
    if (!conv)
        convLen = 0;
    switch (m_iTag) {
    case Char:
        AppendChar(out, m_Value.c, conv, convLen);
        break;
    case Int:
        AppendInt(out, m_Value.i, conv, convLen);
        break;
    case Double:
        AppendDouble(out, m_Value.d, conv, convLen);
        break;
    case Text:
        AppendText(out, m_Value.s, conv, convLen);
        break;
    default:
        break;
    }
}

std::string Format(const char* format, const cFormatArg& a1, const cFormatArg& a2, const cFormatArg& a3,
                   const cFormatArg& a4, const cFormatArg& a5, const cFormatArg& a6, const cFormatArg& a7) {
    std::string out;
    if (!format)
        return out;
    const cFormatArg* args[] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7};
    size_t next = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        const char* start = p++;
        const char* flags = p;
        // strchr also finds the terminating zero of its list, so *p must be tested first or the
        // scan would run past the end of the format.
        while (*p && std::strchr("#+-.0123456789", *p))
            ++p;
        if (!*p)
            break; // a conversion cut off by the end is dropped
        char letter = *p;
        if (letter == '%') {
            out.push_back('%');
        } else if (std::strchr("ACEGPSXacdefginosux", letter)) {
            // Only a known letter uses up an argument; "%%" and unknown letters do not. Past the
            // seventh the empty argument steps in and writes nothing, not even padding.
            const cFormatArg& arg = next < 7 ? *args[next] : g_EmptyFormatArg;
            ++next;
            // The length includes the letter: for "%-5d" the writer gets "-5d", and 42 comes out
            // as "42   ".
            arg.AppendTo(out, flags, static_cast<size_t>(p + 1 - flags));
        } else {
            out.append(start, static_cast<size_t>(p + 1 - start));
        }
        ++p;
    }
    return out;
}

} // namespace qim
