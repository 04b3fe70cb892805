#include "engine/console.h"

#include "engine/file_system.h"
#include "engine/path.h"
#include "engine/str_utils.h"
#include "engine/text_file.h"

namespace qim {

cConsole::cConsole(float width, float height, float openHeight)
    : m_iLineCount(0), m_iVisibleLines(0), m_iScroll(0), m_iHistoryIndex(0), m_iCursor(0), m_fSlide(0.0f),
      m_fSlideSpeed(0.0f), m_fWidth(width), m_fHeight(height), m_fOpenHeight(openHeight), m_pFont(nullptr) {
    cPath history("{StaticPath}/conf/concom.txt");
    if (FileExists(history)) {
        std::string text;
        if (ReadTextFileUtf8(text, history) == 0)
            m_vHistory = SplitString(text, "\n");
    }
    m_iHistoryIndex = static_cast<int>(m_vHistory.size());
}

cConsole::~cConsole() {}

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

    m_iLineCount = static_cast<int>(m_vLines.size());
    m_iScroll = m_iLineCount;
    return static_cast<int>(m_sBuffer.size());
}

} // namespace qim
