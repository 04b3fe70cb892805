/*
 * Cuts recipe text into numbered lines and words, and turns single words into numbers.
 * cRecipeLines refers to the caller's text rather than copying it, so that text must outlive it.
 * The value parsers accept a word only as a whole and write their output only on success, so a
 * caller's default survives a bad word.
 */
#include "tools/common/recipe_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace tools {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

template <typename T>
bool ParseDecimal(const std::string& text, T& out) {
    // from_chars skips no blanks, takes no "+" and ignores the locale.
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point<T>::value)
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    else
        result = std::from_chars(text.data(), end, value);
    // Stopping short of the end is a failure, so "12px" does not pass as 12. A value too large for
    // T comes back as an error in ec.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    out = value;
    return true;
}

} // namespace

bool cRecipeLines::NextLine(std::string& line) {
    if (m_bDone)
        return false;
    size_t end = m_Text.find('\n', m_uPos);
    if (end == std::string::npos) {
        end = m_Text.size();
        // The last line has no line end to find. For "a\nb\n" the third call starts at 4, the size
        // of the text, and returns false; an empty text still gives one empty line.
        m_bDone = true;
        // A text that ends with its line end has no line after it.
        if (m_uPos == end && m_iLine > 0)
            return false;
    }
    line.assign(m_Text, m_uPos, end - m_uPos);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // May point one past the end of the text after the last line, but m_bDone stops the next call
    // before it is used.
    m_uPos = end + 1;
    ++m_iLine;
    return true;
}

bool cRecipeLines::NextWords(std::vector<std::string>& words) {
    std::string line;
    // Skipped lines are counted as well, so GetLineNumber matches the line in the text.
    while (NextLine(line)) {
        words = SplitWords(line);
        if (!words.empty())
            return true;
    }
    words.clear();
    return false;
}

std::string cRecipeLines::Error(const std::string& message) const { return LineError(m_iLine, message); }

std::string LineError(int line, const std::string& message) { return "line " + std::to_string(line) + ": " + message; }

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    // find gives npos without a "#", which min turns into the line's length. A "#" inside a word
    // cuts it there: "a#b" yields "a".
    const size_t stop = std::min(line.find('#'), line.size());
    size_t i = 0;
    while (i < stop) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < stop && !IsBlank(line[i]))
            ++i;
        words.emplace_back(line, start, i - start);
    }
    return words;
}

bool ParseInt(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    int64_t value = 0;
    if (!ParseDecimal(text, value) || value < lo || value > hi)
        return false;
    out = value;
    return true;
}

bool ParseInt(const std::string& text, int lo, int hi, int& out) {
    int64_t value = 0;
    // The int64_t output selects the other overload. A word such as 3000000000 is thus read in
    // full and refused by the range, and the cast below loses nothing.
    if (!ParseInt(text, lo, hi, value))
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseFloat(const std::string& text, float& out, bool finiteOnly) {
    float value = 0.0f;
    if (!ParseDecimal(text, value) || (finiteOnly && !std::isfinite(value)))
        return false;
    out = value;
    return true;
}

bool ParseDouble(const std::string& text, double& out) {
    double value = 0.0;
    if (!ParseDecimal(text, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseHex(const std::string& text, size_t maxDigits, uint32_t& out) {
    // Eight digits fill the 32 bits of value, so a larger limit is refused outright.
    if (text.empty() || text.size() > maxDigits || maxDigits > 8)
        return false;
    uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        // "1F" goes from 1 to 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    out = value;
    return true;
}

// ParseHex alone would take fewer digits, so the length test is what refuses "FFF".
bool ParseColor(const std::string& text, uint32_t& out) { return text.size() == 6 && ParseHex(text, 6, out); }

} // namespace tools
