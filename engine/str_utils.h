#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qim {

// Locale-free number readers: they never fail, whatever is not a number
// reads as 0 or as the part read so far.
int32_t StrToInt(const char* text);
inline int32_t StrToInt(const std::string& text) { return StrToInt(text.c_str()); }
float StrToFloat(const std::string& text);

// Reads a colour code just after a "^": eight hex digits RRGGBBAA, one digit
// 0..7, or a second "^" (the default colour). Moves pos past the code and
// returns true when one was read. A null colour only skips the code.
bool ParseColorCode(uint32_t* color, const char*& pos, const char* end, uint32_t defaultColor);

// Before the separator's first occurrence, and from one character after its
// start; without one, the whole text and nothing.
std::pair<std::string, std::string> SplitFirst(const std::string& text, const std::string& separator);
std::vector<std::string> SplitString(const std::string& text, const std::string& separator);

// Malformed input never throws: invalid sequences become U+FFFD.
std::vector<uint16_t> Utf8ToUtf16(const std::string& text);  // ends in a 0 unit
std::string Utf16ToUtf8(const std::vector<uint16_t>& units); // stops at a 0 unit
std::string Utf16ToUtf8(const uint16_t* units);              // zero-terminated
size_t Utf8Length(const std::string& text);
// The text with every invalid sequence replaced by U+FFFD.
std::string ValidUtf8Text(const std::string& text);
// The length of the sequence that a lead byte starts in valid UTF-8 (1 for
// ASCII and for bytes that lead nothing).
size_t Utf8LeadLength(unsigned char lead);
std::string Utf8Erase(const std::string& text, size_t first, size_t count);

} // namespace qim
