/*
 * Reads numbers, colour codes and separated pieces out of strings, and converts text between UTF-8
 * and UTF-16. Functions that walk UTF-8 input first pass it through one repair helper, because the
 * unchecked utf8 routines they use afterwards trust their input completely. Both UTF-16 readers
 * share one walk and differ only in how they fetch the next unit. No state is kept between calls.
 */
#include "engine/str_utils.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace qim {

namespace {

const uint32_t kReplacement = 0xFFFD;

// Newlines do not count here, so StrToInt stops at one, while StrToFloat skips leading newlines
// with its own test.
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Valid UTF-8 comes back as it is; anything else with every invalid
// sequence replaced, so the unchecked walks below can never run off the end.
const std::string& ValidUtf8(const std::string& text, std::string& scratch) {
    // The result refers either to the caller's text or to scratch, so both must outlive it. Valid
    // text costs no copy. An exception on the way gives an empty string, which the unchecked walks
    // can also take.
    try {
        if (utf8::find_invalid(text.begin(), text.end()) == text.end())
            return text;
        scratch.clear();
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(scratch), kReplacement);
    } catch (...) {
        scratch.clear();
    }
    return scratch;
}

// Our own checked UTF-16 walk: an unpaired surrogate becomes U+FFFD and the
// unit after it is read on its own.
template <typename tNextUnit>
std::string Utf16Walk(tNextUnit next) {
    std::string out;
    uint16_t unit = 0;
    bool pending = false;
    // A unit fetched as a trail that turns out not to be one. The source has already moved past
    // it, so it is kept for the next round, where it may itself start a pair.
    uint16_t held = 0;
    for (;;) {
        if (pending) {
            unit = held;
            pending = false;
        } else if (!next(unit)) {
            break;
        }
        if (unit == 0)
            break;
        uint32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint16_t trail = 0;
            if (next(trail) && trail >= 0xDC00 && trail <= 0xDFFF) {
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
                // = 0x1F600.
                cp = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (trail - 0xDC00u);
            } else {
                cp = kReplacement;
                // A trail of 0 means the source ran out or reached its terminator, so the
                // replacement is written and the walk ends. D800 0041, by contrast, gives U+FFFD
                // and then "A".
                if (trail != 0) {
                    held = trail;
                    pending = true;
                } else {
                    utf8::unchecked::append(cp, std::back_inserter(out));
                    break;
                }
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            cp = kReplacement;
        }
        utf8::unchecked::append(cp, std::back_inserter(out));
    }
    return out;
}

} // namespace

int32_t StrToInt(const char* text) {
    if (!text)
        return 0;
    while (IsBlankOrTab(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    // Unsigned so that an overlong number wraps as 32-bit arithmetic does.
    uint32_t value = 0;
    while (*text >= '0' && *text <= '9') {
        // Wraps modulo 2^32: "4294967297" reads as 1.
        value = value * 10u + static_cast<uint32_t>(*text - '0');
        ++text;
    }
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

float StrToFloat(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    if (i == n)
        return 0.0f;
    float sign = 1.0f;
    if (text[i] == '-') {
        sign = -1.0f;
        ++i;
    }
    float whole = 0.0f;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10.0f + static_cast<float>(text[i] - '0');
        ++i;
    }
    float result = sign * whole;
    if (i < n && text[i] == '.') {
        ++i;
        // The scale carries the sign, so the fraction moves the result away from zero: "-1.5" goes
        // from -1 by 5 * -0.1 to -1.5. It also keeps "-0.5" negative, where the whole part alone
        // could not tell.
        float f = sign;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            f *= 0.1f;
            result += static_cast<float>(text[i] - '0') * f;
            ++i;
        }
    }
    return result;
}

// On false, pos and the colour are left as they were, so the caller can treat the characters as
// plain text. The range need not be zero-terminated, since end bounds each read.
bool ParseColorCode(uint32_t* color, const char*& pos, const char* end, uint32_t defaultColor) {
    if (!pos || pos >= end)
        return false;
    if (*pos == '^') {
        if (color)
            *color = defaultColor;
        ++pos;
        return true;
    }
    // Hex digits are single bytes, so the first byte that is not one ends
    // the reading, whatever code point it starts.
    uint32_t digits[8];
    int count = 0;
    while (count < 8 && pos + count < end) {
        int v = HexValue(pos[count]);
        if (v < 0)
            break;
        digits[count++] = static_cast<uint32_t>(v);
    }
    if (count == 8) {
        uint32_t r = digits[0] << 4 | digits[1];
        uint32_t g = digits[2] << 4 | digits[3];
        uint32_t b = digits[4] << 4 | digits[5];
        uint32_t a = digits[6] << 4 | digits[7];
        // The text has alpha last, the result has it in the top byte: "FF8000C0" becomes
        // 0xC0FF8000.
        if (color)
            *color = a << 24 | r << 16 | g << 8 | b;
        pos += 8;
        return true;
    }
    // With fewer than eight hex digits only the first one counts: "12" takes the 1 and leaves the
    // 2 in the text, while "A1" is refused.
    if (count == 0 || digits[0] > 7)
        return false;
    if (color) {
        // Bit 4 is red, 2 green and 1 blue, at full alpha: 3 gives 0xFF00FFFF.
        uint32_t code = digits[0];
        *color = 0xFF000000u | ((code & 4) ? 0x00FF0000u : 0u) | ((code & 2) ? 0x0000FF00u : 0u) |
                 ((code & 1) ? 0x000000FFu : 0u);
    }
    pos += 1;
    return true;
}

std::pair<std::string, std::string> SplitFirst(const std::string& text, const std::string& separator) {
    // The std::min below matters when text and separator are both empty: the match is at 0, and
    // substr(1) on an empty string would throw.
    size_t at = text.find(separator);
    if (at == std::string::npos)
        return {text, std::string()};
    // One character on from the separator's start, which for the one-character
    // separators every caller passes is the text after it.
    return {text.substr(0, at), text.substr(std::min(at + 1, text.size()))};
}

std::vector<std::string> SplitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator matches everywhere without moving start, so the loop below would never
    // end.
    if (separator.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        size_t stop = at == std::string::npos ? text.size() : at;
        // Empty pieces are dropped: ",a,,b" gives "a" and "b", so a piece's index does not tell
        // its field number.
        if (stop > start)
            pieces.push_back(text.substr(start, stop - start));
        if (at == std::string::npos)
            break;
        start = at + separator.size();
    }
    return pieces;
}

std::vector<uint16_t> Utf8ToUtf16(const std::string& text) {
    std::string scratch;
    const std::string& valid = ValidUtf8(text, scratch);
    std::vector<uint16_t> units;
    // No sequence makes more units than it has bytes (four bytes make two units), so this holds
    // the text and its closing 0 without growing.
    units.reserve(valid.size() + 1);
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    units.push_back(0);
    return units;
}

std::string Utf16ToUtf8(const std::vector<uint16_t>& units) {
    size_t i = 0;
    return Utf16Walk([&](uint16_t& unit) {
        if (i >= units.size())
            return false;
        unit = units[i++];
        return true;
    });
}

std::string Utf16ToUtf8(const uint16_t* units) {
    if (!units)
        return std::string();
    // The walk stops at the 0 unit, so it never reads past it.
    const uint16_t* p = units;
    return Utf16Walk([&](uint16_t& unit) {
        unit = *p;
        // Staying on the terminator makes a further call return 0 again.
        if (unit != 0)
            ++p;
        return true;
    });
}

std::string ValidUtf8Text(const std::string& text) {
    std::string scratch;
    return ValidUtf8(text, scratch);
}

size_t Utf8LeadLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Counts code points, not bytes, and each U+FFFD put in by the repair counts as one.
size_t Utf8Length(const std::string& text) {
    std::string scratch;
    const std::string& valid = ValidUtf8(text, scratch);
    return static_cast<size_t>(utf8::unchecked::distance(valid.begin(), valid.end()));
}

// Positions are code points: erasing 1 from index 1 of "a€b" leaves "ab", though three bytes go.
// The repaired text comes back even when nothing is erased.
std::string Utf8Erase(const std::string& text, size_t first, size_t count) {
    std::string scratch;
    const std::string& valid = ValidUtf8(text, scratch);
    std::string out;
    out.reserve(valid.size());
    size_t index = 0;
    for (auto it = valid.begin(); it != valid.end(); ++index) {
        uint32_t cp = utf8::unchecked::next(it);
        // Written as two tests so that first + count cannot wrap.
        bool erased = index >= first && index - first < count;
        if (!erased)
            utf8::unchecked::append(cp, std::back_inserter(out));
    }
    return out;
}

} // namespace qim
