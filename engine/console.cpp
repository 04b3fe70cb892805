/*
 * Keeps a log of printed lines, edits one command line, runs it as a script and draws both in a
 * panel that slides over the screen. Print splits messages into lines; OnChar and OnKeyDown change
 * the input, and Return hands it to Execute, whose output may come back through Print. Render also
 * advances the slide and computes the visible line count that paging relies on. Apart from the
 * toggle character, input is refused while the slide is 0, so a Render must follow the toggle
 * before typing works. The cursor counts code points, not bytes.
 */
#include "engine/console.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "engine/core_global.h"
#include "engine/draw2d.h"
#include "engine/file_system.h"
#include "engine/font.h"
#include "engine/font_utf8.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/str_utils.h"
#include "engine/text_file.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"

namespace qim {

namespace {

const char* const kConsoleFont = "system16";
constexpr int kToggleCharacter = 96; // the back-quote
constexpr uint32_t kBackgroundColor = 0xdc000000u;
constexpr uint32_t kYellow = 0xffffff00u;
constexpr uint32_t kWhite = 0xffffffffu;

// Byte offset of the code point with that index in valid UTF-8 (the end
// for an index past it).
size_t ByteOffset(const std::string& text, int index) {
    // Code points differ in length, so the offset has to be walked: index 2 in "aéb" is byte 3.
    // The unchecked step needs valid UTF-8, which SetInput and OnChar maintain for the input line.
    auto it = text.begin();
    for (int i = 0; i < index && it != text.end(); ++i)
        utf8::unchecked::next(it);
    return static_cast<size_t>(it - text.begin());
}

int CodePoints(const std::string& text) { return static_cast<int>(Utf8Length(text)); }

bool LeftCtrlHeld() { return (plat::GetAsyncKeyState(plat::VK_LCONTROL) & 0x8000) != 0; }

} // namespace

cConsole::cConsole(float width, float height, float openHeight)
    : m_iLineCount(0),
      m_iVisibleLines(0),
      m_iScroll(0),
      m_iHistoryIndex(0),
      m_iCursor(0),
      m_fSlide(0.0f),
      m_fSlideSpeed(0.0f),
      m_fWidth(width),
      m_fHeight(height),
      m_fOpenHeight(openHeight) {
    cPath history("{StaticPath}/conf/concom.txt");
    if (FileExists(history)) {
        std::string text;
        if (ReadTextFileUtf8(text, history) == 0)
            m_vHistory = SplitString(text, "\n");
    }
    // One past the newest entry: with 5 entries the index is 5, and the first Up shows entry 4.
    m_iHistoryIndex = static_cast<int>(m_vHistory.size());
}

cConsole::~cConsole() {}

// Returns the byte length of the formatted message. A message without a line end stays open: "ab"
// is shown at once, and a following "c\n" replaces it with the finished line "abc".
int cConsole::Print(const char* format, const cFormatArg& a1, const cFormatArg& a2, const cFormatArg& a3,
                    const cFormatArg& a4, const cFormatArg& a5, const cFormatArg& a6, const cFormatArg& a7) {
    m_sBuffer = Format(format, a1, a2, a3, a4, a5, a6, a7);

    // The unfinished line was shown as the last element: take it back and
    // let this message complete it.
    if (!m_vLines.empty() && !m_sPending.empty())
        m_vLines.pop_back();

    for (char c : m_sBuffer) {
        if (c == '\n' || c == '\r') {
            m_vLines.push_back(m_sPending);
            m_sPending.clear();
        } else {
            m_sPending.push_back(c);
        }
    }
    if (!m_sPending.empty())
        m_vLines.push_back(m_sPending);
    if (m_vLines.size() > kMaxKeptLines) {
        const size_t drop = m_vLines.size() - kMaxKeptLines;
        m_vLines.erase(m_vLines.begin(), m_vLines.begin() + static_cast<std::ptrdiff_t>(drop));
        // Counts the lines dropped from the front, so that marks given to LinesSince keep their
        // meaning after trimming.
        m_uDropped += drop;
    }

    m_iLineCount = static_cast<int>(m_vLines.size());
    // Each message brings the view back to the newest line, even if the user had scrolled up.
    m_iScroll = m_iLineCount;
    return static_cast<int>(m_sBuffer.size());
}

std::vector<std::string> cConsole::LinesSince(uint64_t mark) const {
    // A mark is an absolute line number. With 100 lines dropped, mark 130 is index 30; a mark of
    // 100 or less starts at the oldest line still kept.
    const size_t from = mark <= m_uDropped ? 0 : static_cast<size_t>(mark - m_uDropped);
    if (from >= m_vLines.size())
        return std::vector<std::string>();
    return std::vector<std::string>(m_vLines.begin() + static_cast<std::ptrdiff_t>(from), m_vLines.end());
}

bool cConsole::Execute(const char* text) { return RunScriptString(text ? text : "") == 0; }

std::shared_ptr<cFont> cConsole::FindConsoleFont() {
    // The console does not keep the font alive; once its owners release it, the next call looks it
    // up again.
    std::shared_ptr<cFont> font = m_pFont.lock();
    if (!font) {
        font = FindFont(kConsoleFont);
        m_pFont = font;
    }
    return font;
}

void cConsole::SetInput(const std::string& text) {
    // History entries come from a file: the line is kept valid so that the
    // cursor steps can trust it.
    std::string scratch;
    m_sInput = ValidUtf8Text(text, scratch);
    m_iCursor = CodePoints(m_sInput);
}

bool cConsole::OnChar(int character) {
    if (character == kToggleCharacter) {
        // The speed covers the open height twice per unit of dt: for a height of 300 it is 600, so
        // a full slide takes 0.5. A toggle during the slide reverses it from where it stands.
        if (m_fSlide <= 0.0f)
            m_fSlideSpeed = 2.0f * m_fOpenHeight;
        else if (m_fSlide >= m_fOpenHeight)
            m_fSlideSpeed = -2.0f * m_fOpenHeight;
        else
            m_fSlideSpeed = -m_fSlideSpeed;
        return true;
    }
    if (m_fSlide <= 0.0f)
        return false;

    // Characters arrive as UTF-16 units: a surrogate half is no character.
    const bool encodable = character > 0 && character < 0x10000 && (character < 0xD800 || character > 0xDFFF);
    // A character the font has no glyph for is dropped, but still counts as handled while the
    // panel is showing.
    std::shared_ptr<cFont> font = FindConsoleFont();
    if (encodable && font && font->HasGlyph(static_cast<uint32_t>(character))) {
        std::string encoded;
        utf8::unchecked::append(static_cast<uint32_t>(character), std::back_inserter(encoded));
        m_sInput.insert(ByteOffset(m_sInput, m_iCursor), encoded);
        m_iCursor += 1;
    }
    return true;
}

// While any of the panel shows, every key is reported as handled, including those without a case
// here.
bool cConsole::OnKeyDown(int key) {
    if (m_fSlide <= 0.0f)
        return false;

    const int historySize = static_cast<int>(m_vHistory.size());
    const int inputLength = CodePoints(m_sInput);
    switch (key) {
    case plat::VK_BACK:
        if (m_iCursor > 0) {
            // The cursor steps back first, so the erase hits the code point to its left: in "abc"
            // with the cursor at 3, index 2 goes.
            m_iCursor -= 1;
            m_sInput = Utf8Erase(m_sInput, static_cast<size_t>(m_iCursor), 1);
        }
        break;
    case plat::VK_DELETE:
        if (m_iCursor < inputLength)
            m_sInput = Utf8Erase(m_sInput, static_cast<size_t>(m_iCursor), 1);
        break;
    case plat::VK_TAB:
        // Searches from the newest entry for one that begins with the input; an empty input
        // matches the newest.
        for (int i = historySize - 1; i >= 0; --i) {
            if (m_vHistory[i].compare(0, m_sInput.size(), m_sInput) == 0) {
                SetInput(m_vHistory[i]);
                break;
            }
        }
        break;
    case plat::VK_HOME:
        m_iCursor = 0;
        break;
    case plat::VK_END:
        m_iCursor = inputLength;
        break;
    case plat::VK_LEFT:
        m_iCursor = std::max(m_iCursor - 1, 0);
        break;
    case plat::VK_RIGHT:
        m_iCursor = std::min(m_iCursor + 1, inputLength);
        break;
    case plat::VK_UP:
        m_iHistoryIndex = std::max(m_iHistoryIndex - 1, 0);
        if (m_iHistoryIndex < historySize)
            SetInput(m_vHistory[m_iHistoryIndex]);
        break;
    case plat::VK_DOWN:
        m_iHistoryIndex = std::min(m_iHistoryIndex + 1, historySize);
        // Stepping past the newest entry gives an empty line.
        SetInput(m_iHistoryIndex < historySize ? m_vHistory[m_iHistoryIndex] : std::string());
        break;
    // m_iScroll is the number of lines up to and including the bottom row. It stops at
    // m_iVisibleLines - 1 because the input line takes one row: with 20 visible rows, 19 lines
    // fill the panel.
    case plat::VK_PRIOR:
        if (LeftCtrlHeld())
            m_iScroll = std::min(m_iVisibleLines - 1, m_iLineCount);
        else
            m_iScroll = std::max(std::min(std::max(m_iScroll - 1, m_iVisibleLines - 1), m_iLineCount), 0);
        break;
    case plat::VK_NEXT:
        m_iScroll = LeftCtrlHeld() ? m_iLineCount : std::min(m_iScroll + 1, m_iLineCount);
        break;
    case plat::VK_RETURN: {
        // The chunk may log, and so print into this console: run a copy.
        const std::string command = m_sInput;
        Execute(command.c_str());
        // Only a repeat of the latest entry is left out; an older duplicate is stored again.
        if (!command.empty() && (m_vHistory.empty() || m_vHistory.back() != command))
            m_vHistory.push_back(command);
        m_iHistoryIndex = static_cast<int>(m_vHistory.size());
        m_sInput.clear();
        m_iCursor = 0;
        break;
    }
    default:
        break;
    }
    return true;
}

void cConsole::Render(float dt) {
    if (g_pGame && g_pGame->m_pBatch)
        Render(dt, *g_pGame->m_pBatch);
}

void cConsole::Render(float dt, cRenderBatch& batch) {
    std::shared_ptr<cFont> font = FindConsoleFont();
    if (!font)
        return;
    const float lineHeight = font->GetLineHeight() != 0 ? static_cast<float>(font->GetLineHeight()) : 1.0f;

    if (m_fSlideSpeed != 0.0f) {
        m_fSlide += m_fSlideSpeed * dt;
        if (m_fSlide <= 0.0f) {
            m_fSlide = 0.0f;
            m_fSlideSpeed = 0.0f;
        } else if (m_fSlide >= m_fOpenHeight) {
            m_fSlide = m_fOpenHeight;
            m_fSlideSpeed = 0.0f;
        }
        // Recomputed only while the panel moves; 300 units at a line height of 16 give 18 lines.
        m_iVisibleLines = static_cast<int>(m_fSlide / lineHeight);
    }
    // This test comes after the slide step, since an opening panel starts from 0 and would
    // otherwise never move.
    if (m_fSlide <= 0.0f)
        return;

    SetOrthoProjection(false, m_fWidth, m_fHeight);
    const float bottom = m_fHeight - m_fSlide;

    SetBlendMode(BLEND_MODE_ALPHA, 0.0f);
    batch.Clear();
    batch.AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f}, sRectF{0.0f, bottom, m_fWidth, m_fHeight}, kBackgroundColor);
    batch.Flush();

    SetBlendMode(BLEND_MODE_NONE, 0.0f);
    batch.Clear();
    batch.AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f}, sRectF{0.0f, bottom - 1.0f, m_fWidth, 1.0f}, kYellow);
    // Without lines there is nothing to scroll through (and nothing to
    // divide by).
    if (m_iLineCount > 0) {
        const float count = static_cast<float>(m_iLineCount);
        // With 100 lines, 20 visible and a slide of 320, the bar is 320 * 0.19 = 60.8 high. It
        // starts at the panel's bottom for scroll 100 and 259.2 above it for scroll 19, where it
        // just reaches the top.
        const float barY = static_cast<float>(m_iLineCount - m_iScroll) / count * m_fSlide + bottom;
        const float barHeight = m_fSlide * std::min(static_cast<float>(m_iVisibleLines - 1) / count, 1.0f);
        if (barHeight > 0.0f)
            batch.AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f}, sRectF{m_fWidth - 2.0f, barY, 2.0f, barHeight},
                          kYellow);
    }
    batch.Flush();

    if (m_fSlide > lineHeight) {
        SetBlendMode(BLEND_MODE_ALPHA, 0.05f);
        batch.Clear();
        const float y0 = bottom - font->GetMinBottom();
        batch.AddText(font.get(), ">" + m_sInput, vec2{0.0f, y0}, kWhite);
        // The caret takes the advance of a space for every column, which fits a fixed-width font;
        // the extra 1 is the ">" prompt.
        const float step = font->GetGlyph(' ').advanceX + font->GetLetterSpacing();
        batch.AddCaret(font.get(), vec2{static_cast<float>(m_iCursor + 1) * step, y0}, kWhite);
        const int rows = std::min(m_iVisibleLines, m_iLineCount);
        for (int i = 1; i <= rows; ++i) {
            // Row i shows line m_iScroll - i, newest lowest. Stopping here keeps the index from
            // going below 0.
            if (m_iScroll < i)
                break;
            // Passed by address, so it is set anew and each line starts out yellow.
            uint32_t color = kYellow;
            batch.AddColoredText(font.get(), m_vLines[static_cast<size_t>(m_iScroll - i)],
                                 vec2{0.0f, y0 + static_cast<float>(i) * lineHeight}, &color);
        }
        batch.Flush();
        SetBlendMode(BLEND_MODE_NONE, 0.0f);
    }

    if (g_pRender) {
        g_pRender->SetVertexFormat(kVertexFormat2D);
        g_pRender->SetViewport(0, 0, 0, 0);
    }
}

} // namespace qim
