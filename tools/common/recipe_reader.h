#pragma once

// What every recipe reader of the authoring tools shares: walking a recipe
// line by line with "line N: ..." errors, the words of a line, and integer,
// float and hexadecimal values. A "#" starts a comment that runs to the end
// of its line (the level reader, whose strings may hold one, splits its own
// words).

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The lines of a recipe text, numbered from 1.
class cRecipeLines {
public:
    explicit cRecipeLines(const std::string& text) : m_Text(text) {}

    // The next line as it stands, without its line end; false after the last.
    bool NextLine(std::string& line);
    // The words of the next line that has any, comments cut off; false at
    // the end.
    bool NextWords(std::vector<std::string>& words);
    // The number of the line read last (0 before the first).
    int GetLineNumber() const { return m_iLine; }
    // "line N: message" for the line read last.
    std::string Error(const std::string& message) const;

private:
    const std::string& m_Text;
    size_t m_uPos = 0;
    int m_iLine = 0;
    bool m_bDone = false;
};

// "line N: message".
std::string LineError(int line, const std::string& message);

// What a recipe parser keeps of its faults: the line it reads and the text
// of the first fault, which the caller hands in.
class cRecipeParser {
public:
    explicit cRecipeParser(std::string& error) : m_sError(error) {}

protected:
    // "line N: message" for the line being read. Always false, to be
    // returned at once.
    bool Fail(const std::string& message) {
        m_sError = LineError(m_iLine, message);
        return false;
    }
    // A fault of the whole recipe, on no line.
    bool FailRecipe(const std::string& message) {
        m_sError = message;
        return false;
    }

    std::string& m_sError;
    int m_iLine = 0;
};

// The words of a line at blanks, tabs and carriage returns, a "#" comment
// cut off first.
std::vector<std::string> SplitWords(const std::string& line);

// A whole word as a decimal integer (digits after an optional "-") within
// lo..hi.
bool ParseInt(const std::string& text, int64_t lo, int64_t hi, int64_t& out);
bool ParseInt(const std::string& text, int lo, int hi, int& out);
// A whole word as a decimal number ("-1.5", "2", "3e-2"; no "+"); not
// finite ones ("inf", "nan") only when asked for.
bool ParseFloat(const std::string& text, float& out, bool finiteOnly = true);
bool ParseDouble(const std::string& text, double& out);
// 0 to 15 for a hexadecimal digit, else -1.
int HexDigit(char c);
// A whole word of 1 to maxDigits hexadecimal digits, no prefix and no sign.
bool ParseHex(const std::string& text, size_t maxDigits, uint32_t& out);
// Exactly six hexadecimal digits, RRGGBB.
bool ParseColor(const std::string& text, uint32_t& out);

} // namespace tools
