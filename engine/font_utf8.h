#pragma once

// UTF-8 walking for the font code: texts are made valid first (invalid
// sequences become U+FFFD), so the unchecked steps can never run off the end.

#include <utf8.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace qim {

// The text itself when it is valid, else a repaired copy in scratch.
inline const std::string& ValidUtf8Text(const std::string& text, std::string& scratch) {
    try {
        if (utf8::find_invalid(text.begin(), text.end()) == text.end())
            return text;
        scratch.clear();
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(scratch), 0xFFFDu);
    } catch (...) {
        scratch.clear();
    }
    return scratch;
}

// Valid UTF-8 only. 0 for an empty text.
inline uint32_t FirstCodePoint(const std::string& validText) {
    if (validText.empty())
        return 0;
    auto it = validText.begin();
    return utf8::unchecked::next(it);
}

// Steps over valid UTF-8 by code point; the byte positions stay available
// for the colour-code reader.
class cUtf8Cursor {
public:
    explicit cUtf8Cursor(const std::string& text)
        : m_Text(ValidUtf8Text(text, m_sScratch)),
          m_pPos(m_Text.data()),
          m_pEnd(m_Text.data() + m_Text.size()) {}
    cUtf8Cursor(const cUtf8Cursor&) = delete;
    cUtf8Cursor& operator=(const cUtf8Cursor&) = delete;

    bool AtEnd() const { return m_pPos >= m_pEnd; }
    // The next code point; start gets the position of its first byte.
    uint32_t Next(const char*& start) {
        start = m_pPos;
        return utf8::unchecked::next(m_pPos);
    }
    const char*& Pos() { return m_pPos; }
    const char* End() const { return m_pEnd; }

private:
    std::string m_sScratch;
    const std::string& m_Text;
    const char* m_pPos;
    const char* m_pEnd;
};

inline void AppendCodePoint(std::string& out, uint32_t codePoint) {
    utf8::unchecked::append(codePoint, std::back_inserter(out));
}

} // namespace qim
