#include <algorithm>

#include "engine/font.h"
#include "engine/font_utf8.h"
#include "engine/game.h"
#include "engine/str_utils.h"

namespace qim {

namespace {

const float kUnboundedWidth = 4096.0f;

// Set by the engine core for the Japanese, Korean and Chinese locales.
bool UseCharWrap() { return g_pGame && g_pGame->m_bCharWrap; }

// Skips the colour code after a "^" at pos; false (pos unchanged) when the
// text there starts none.
bool SkipColorCode(const char*& pos, const char* end) { return ParseColorCode(nullptr, pos, end, 0); }

// The state of one line-breaking pass.
class cTextWrapper {
public:
    cTextWrapper(const cFont* font, std::vector<std::string>& lines, std::vector<sTextRect>& rects)
        : m_pFont(font),
          m_Lines(lines),
          m_Rects(rects) {
        m_Lines.clear();
        m_Rects.clear();
    }

    void AppendWord() {
        if (m_sLine.empty())
            m_sLine = m_sWord;
        else
            m_sLine += " " + m_sWord;
        m_sWord.clear();
    }

    // Empty lines are finished too when a break asks for one.
    void FinishLine() {
        sTextRect measure = MeasureText(m_pFont, m_sLine, true);
        if (m_Lines.empty()) {
            m_Block = measure;
        } else {
            m_Block.width = std::max(m_Block.width, measure.width);
            m_Block.height += static_cast<float>(m_pFont ? m_pFont->GetLineHeight() : 0);
        }
        m_Lines.push_back(m_sLine);
        m_Rects.push_back(measure);
        m_sLine.clear();
    }

    const cFont* m_pFont;
    std::string m_sLine;
    std::string m_sWord;
    sTextRect m_Block;
    std::vector<std::string>& m_Lines;
    std::vector<sTextRect>& m_Rects;
};

// The colour state that drawing keeps: the current
// and the previous colour, kept as the codes' characters without the "^";
// empty stands for the caller's colour. "^^" goes back to the previous one.
class cColorTrack {
public:
    void OnCode(const std::string& code) {
        if (code == "^") {
            std::swap(m_sCurrent, m_sPrevious);
        } else {
            m_sPrevious = m_sCurrent;
            m_sCurrent = code;
        }
    }
    // Codes that bring a line drawn from the caller's colour into this
    // state; nothing while the caller's colour is in effect.
    std::string Prefix() const {
        if (m_sCurrent.empty())
            return std::string();
        if (m_sPrevious.empty())
            return "^" + m_sCurrent;
        return "^" + m_sPrevious + "^" + m_sCurrent;
    }

private:
    std::string m_sCurrent;
    std::string m_sPrevious;
};

} // namespace

sTextRect MeasureText(const cFont* font, const std::string& text, bool skipColorCodes) {
    sTextRect result;
    if (!font)
        return result;
    float pen = 0.0f;
    bool any = false;
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    cUtf8Cursor cursor(text);
    while (!cursor.AtEnd()) {
        const char* start = nullptr;
        uint32_t codePoint = cursor.Next(start);
        if (codePoint > 0xFFFF)
            continue;
        if (skipColorCodes && codePoint == '^') {
            // A "^" is never measured; a code after it is skipped whole.
            SkipColorCode(cursor.Pos(), cursor.End());
            continue;
        }
        const cGlyph& g = font->GetGlyph(codePoint);
        float gl = g.bearingX + pen;
        float gr = gl + g.width;
        float gb = g.bearingY - g.height;
        float gt = g.bearingY;
        if (!any) {
            left = gl;
            right = gr;
            bottom = gb;
            top = gt;
            any = true;
        } else {
            left = std::min(left, gl);
            right = std::max(right, gr);
            bottom = std::min(bottom, gb);
            top = std::max(top, gt);
        }
        pen += g.advanceX + font->GetLetterSpacing();
    }
    if (any) {
        result.x = left;
        result.y = bottom;
        result.width = right - left;
        result.height = top - bottom;
    }
    return result;
}

sTextRect MeasureTextPlusChar(const cFont* font, const std::string& text, uint32_t codePoint) {
    std::string joined = text;
    if (codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF))
        AppendCodePoint(joined, codePoint);
    return MeasureText(font, joined, true);
}

sTextRect MeasureLineWithWord(const cFont* font, const std::string& line, const std::string& word) {
    if (line.empty())
        return MeasureText(font, word, true);
    return MeasureText(font, line + " " + word, true);
}

sTextRect WrapText(const cFont* font, const std::string& text, float maxWidth, std::vector<std::string>& lines,
                   std::vector<sTextRect>& lineRects) {
    if (maxWidth < 0.0f)
        maxWidth = kUnboundedWidth;
    if (UseCharWrap())
        return WrapTextByChars(font, text, maxWidth, lines, lineRects);
    return WrapTextByWords(font, text, maxWidth, lines, lineRects);
}

sTextRect WrapTextByChars(const cFont* font, const std::string& text, float maxWidth, std::vector<std::string>& lines,
                          std::vector<sTextRect>& lineRects) {
    cTextWrapper wrap(font, lines, lineRects);
    cUtf8Cursor cursor(text);
    while (!cursor.AtEnd()) {
        const char* start = nullptr;
        uint32_t codePoint = cursor.Next(start);
        if (codePoint > 0xFFFF)
            continue;
        if (codePoint == '^') {
            // The code travels with the line; it takes no width.
            SkipColorCode(cursor.Pos(), cursor.End());
            wrap.m_sLine.append(start, cursor.Pos());
            continue;
        }
        if (codePoint == '\n') {
            wrap.FinishLine();
            continue;
        }
        if (MeasureTextPlusChar(font, wrap.m_sLine, codePoint).width > maxWidth)
            wrap.FinishLine();
        wrap.m_sLine.append(start, cursor.Pos());
    }
    if (!wrap.m_sLine.empty())
        wrap.FinishLine();
    return wrap.m_Block;
}

sTextRect WrapTextByWords(const cFont* font, const std::string& text, float maxWidth, std::vector<std::string>& lines,
                          std::vector<sTextRect>& lineRects) {
    cTextWrapper wrap(font, lines, lineRects);
    // The colour as of the input position, and as of the start of the
    // pending word: a word that moves to a new line takes the colour in
    // effect before it, so the new line draws as it would have unbroken.
    cColorTrack color;
    cColorTrack wordStart;
    auto breakBeforeWord = [&]() {
        if (MeasureLineWithWord(font, wrap.m_sLine, wrap.m_sWord).width > maxWidth) {
            wrap.FinishLine();
            wrap.m_sWord = wordStart.Prefix() + wrap.m_sWord;
        }
    };
    auto appendWord = [&]() {
        wrap.AppendWord();
        wordStart = color;
    };

    cUtf8Cursor cursor(text);
    while (!cursor.AtEnd()) {
        const char* start = nullptr;
        uint32_t codePoint = cursor.Next(start);
        if (codePoint > 0xFFFF)
            continue;
        if (codePoint == '^') {
            const char* codeStart = cursor.Pos();
            bool isCode = SkipColorCode(cursor.Pos(), cursor.End());
            wrap.m_sWord.append(start, cursor.Pos());
            if (isCode)
                color.OnCode(std::string(codeStart, cursor.Pos()));
            continue;
        }
        if (codePoint == '\n') {
            // A word pushed onto a new line keeps its colour here too.
            breakBeforeWord();
            appendWord();
            wrap.FinishLine();
            continue;
        }
        if (codePoint == ' ') {
            breakBeforeWord();
            appendWord();
            continue;
        }
        wrap.m_sWord.append(start, cursor.Pos());
    }
    breakBeforeWord();
    appendWord();
    if (!wrap.m_sLine.empty())
        wrap.FinishLine();
    return wrap.m_Block;
}

} // namespace qim
