#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/format.h"

namespace qim {

class cFont;
class cRenderBatch;

// The drop-down developer console: it keeps the last few thousand log
// lines, slides open and closed with the back-quote, edits one input line
// with a command history and runs it as a Lua chunk.
class cConsole {
public:
    static const size_t kMaxKeptLines = 4000;

    // Reads the command history from "{StaticPath}/conf/concom.txt" when it
    // exists (one command a line); the file is never written.
    cConsole(float width, float height, float openHeight);
    virtual ~cConsole();
    cConsole(const cConsole&) = delete;
    cConsole& operator=(const cConsole&) = delete;

    // Formats the message and appends it as lines: "\n" and "\r" each end a
    // line, and an unfinished last line is shown at once and completed by
    // the next call. Returns the length of the formatted message.
    int Print(const char* format, const cFormatArg& a1 = g_EmptyFormatArg, const cFormatArg& a2 = g_EmptyFormatArg,
              const cFormatArg& a3 = g_EmptyFormatArg, const cFormatArg& a4 = g_EmptyFormatArg,
              const cFormatArg& a5 = g_EmptyFormatArg, const cFormatArg& a6 = g_EmptyFormatArg,
              const cFormatArg& a7 = g_EmptyFormatArg);

    // Runs the text as a Lua chunk; true when it ran without error (errors
    // are logged by the script host).
    bool Execute(const char* text);

    // True when the console took the input. Closed, it takes only the
    // back-quote; open, it takes every key and character.
    bool OnKeyDown(int key);
    bool OnChar(int character);

    // Slides by dt and draws through the engine core's sprite batch; the
    // second form draws through the given batch.
    void Render(float dt);
    void Render(float dt, cRenderBatch& batch);

    // The kept lines, oldest first: the last kMaxKeptLines.
    const std::vector<std::string>& GetLines() const { return m_vLines; }
    int GetLineCount() const { return m_iLineCount; }
    // Every line ever added, the dropped ones too: a mark that stays valid
    // while the kept lines move on.
    uint64_t GetTotalLines() const { return m_uDropped + m_vLines.size(); }
    // The kept lines added since the mark (all kept ones when the mark was
    // dropped already).
    std::vector<std::string> LinesSince(uint64_t mark) const;
    int GetVisibleLines() const { return m_iVisibleLines; }
    int GetScroll() const { return m_iScroll; }
    const std::vector<std::string>& GetHistory() const { return m_vHistory; }
    int GetHistoryIndex() const { return m_iHistoryIndex; }
    const std::string& GetInput() const { return m_sInput; }
    int GetCursor() const { return m_iCursor; }
    float GetSlide() const { return m_fSlide; }
    float GetSlideSpeed() const { return m_fSlideSpeed; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    float GetOpenHeight() const { return m_fOpenHeight; }
    bool IsOpen() const { return m_fSlide > 0.0f; }
    // "system16" once it has been found; null before.
    std::shared_ptr<cFont> GetFont() const { return m_pFont.lock(); }

private:
    // The cached font, looked up again while none is cached (or the cached
    // one has left the registry).
    std::shared_ptr<cFont> FindConsoleFont();
    void SetInput(const std::string& text);

    std::vector<std::string> m_vLines; // oldest first, at most kMaxKeptLines
    uint64_t m_uDropped = 0;           // lines dropped from the front
    int m_iLineCount;
    int m_iVisibleLines;                 // lines that fit into the open part
    int m_iScroll;                       // index just past the bottom line shown
    std::vector<std::string> m_vHistory; // oldest first
    int m_iHistoryIndex;                 // history size when not browsing
    std::string m_sInput;                // valid UTF-8
    int m_iCursor;                       // in code points
    float m_fSlide;                      // 0 closed .. m_fOpenHeight open
    float m_fSlideSpeed;                 // units per second, > 0 opens
    float m_fWidth;
    float m_fHeight;
    float m_fOpenHeight;
    // Not a hold: the registry owns its fonts, and a cleared registry must
    // not leave the console with a font that outlives its texture.
    std::weak_ptr<cFont> m_pFont;

    // The unfinished last line between Print calls; it is also the last
    // element of m_vLines while it is not empty.
    std::string m_sPending;
    std::string m_sBuffer;
};

} // namespace qim
