/*
 * Reduces console lines and recorded device calls to plain text that tests can compare, and puts a
 * recording device object behind the device factory. The factory runs when the device object is
 * created, so failures and the desktop have to be scripted before that.
 */
#include "tests/support/core_fixture.h"

namespace qim_test {

std::string Plain(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // A caret at the end of the line or before a non-digit stays: "a^" and "^x" come through
        // unchanged.
        if (line[i] == '^' && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
            ++i;
            continue;
        }
        out += line[i];
    }
    return out;
}

std::vector<std::string> ConsoleLines() {
    std::vector<std::string> out;
    if (qim::g_pLog && qim::g_pLog->GetConsole())
        for (const std::string& line : qim::g_pLog->GetConsole()->GetLines())
            out.push_back(Plain(line));
    return out;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line == text)
            return true;
    return false;
}

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines)
        n += line == text ? 1 : 0;
    return n;
}

int CountCalls(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const std::string& call : calls)
        n += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return n;
}

void cRecordingGfxOverride::Install() {
    // The lambda holds this object's address, which is why the destructor takes the factory away.
    plat::SetGfxFactoryOverride([this](uint32_t) {
        m_pGfx = new plat::cRecordingGfx();
        if (m_bDesktop16)
            m_pGfx->SetDesktop(1366, 768, plat::FMT_R5G6B5);
        // The list is kept, so a later device object gets the same failures until Reset.
        for (const auto& failure : m_Failures)
            m_pGfx->Log().FailNext(failure.first, failure.second.first, failure.second.second);
        return m_pGfx;
    });
}

} // namespace qim_test
