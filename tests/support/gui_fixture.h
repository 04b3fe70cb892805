#pragma once

// A real engine core for GUI tests: its sprite batch, GUI manager, log and
// renderer, in temporary folders, on the fake host (for the cursor).
// Optionally the software device draws, so that windows can be compared
// with pictures. Plus a window function and a control that record what they
// get, for message tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ctrl.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "platform/gfx/soft/soft_device.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "tests/support/core_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

// One message as a window function or a control got it.
struct sMsg {
    std::string m_sWho;
    int m_iKind;
    intptr_t m_iA;
    intptr_t m_iB;
    bool operator==(const sMsg& o) const {
        return m_sWho == o.m_sWho && m_iKind == o.m_iKind && m_iA == o.m_iA && m_iB == o.m_iB;
    }
};

inline std::ostream& operator<<(std::ostream& os, const sMsg& m) {
    return os << m.m_sWho << ":" << m.m_iKind << "(" << m.m_iA << "," << m.m_iB << ")";
}

typedef std::vector<sMsg> Journal;

// Records every message into the journal under the window's name, runs the
// hook (which may act on the GUI), and then either answers m_iAnswer for
// input kinds or, with m_bDefault, leaves the message to the default handler.
class cRecordingWF : public qim::cWindowFunction {
public:
    explicit cRecordingWF(Journal* journal, bool* deleted = nullptr) : m_pJournal(journal), m_pDeleted(deleted) {}
    ~cRecordingWF() override {
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override {
        if (m_pJournal && (m_Kinds.empty() || Records(kind)))
            m_pJournal->push_back(sMsg{window->m_sName, kind, a, b});
        if (m_fnHook)
            m_fnHook(window, kind, a, b);
        if (m_bDefault)
            return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
        return IsInput(kind) ? m_iAnswer : 0;
    }

    static bool IsInput(int kind) { return kind == 0 || (kind >= 3 && kind <= 7) || kind == 17 || kind == 18; }
    bool Records(int kind) const {
        for (int k : m_Kinds)
            if (k == kind)
                return true;
        return false;
    }

    Journal* m_pJournal;
    bool* m_pDeleted;
    // Only these kinds go into the journal; empty: all.
    std::vector<int> m_Kinds;
    int m_iAnswer = 0;
    bool m_bDefault = false;
    std::function<void(qim::cWindow*, int, intptr_t, intptr_t)> m_fnHook;
};

// A control with a rectangle of its own that records its messages (under
// its name) and answers m_iAnswer; 32 and 33 still go on to the window as
// the base does.
class cRecordingCtrl : public qim::cCtrl {
public:
    cRecordingCtrl(qim::cWindow* owner, const std::string& name, Journal* journal, const qim::sRectF& rect)
        : qim::cCtrl(owner, name),
          m_pJournal(journal),
          m_Rect(rect) {}

    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override {
        if (m_pJournal && msg != qim::WMSG_TICK)
            m_pJournal->push_back(sMsg{m_sName, msg, a, b});
        if (msg == qim::WMSG_TICK)
            ++m_iTicks;
        const int base = qim::cCtrl::OnCtrlMessage(msg, a, b);
        return m_iAnswer >= 0 ? m_iAnswer : base;
    }
    bool HitTest(float x, float y) const override { return qim::IsInsideRect(m_Rect, x, y); }
    qim::sRectF GetRect() const override { return m_Rect; }
    void SetRect(float x, float y, float w, float h, int = 0) override { m_Rect = qim::sRectF{x, y, w, h}; }
    void Move(float dx, float dy, int = 0) override {
        m_Rect.x += dx;
        m_Rect.y += dy;
    }
    void Render() override { ++m_iRenders; }

    Journal* m_pJournal;
    qim::sRectF m_Rect;
    // -1: the base's answer.
    int m_iAnswer = -1;
    int m_iTicks = 0;
    int m_iRenders = 0;
};

// The engine core with its GUI, on the fake host. Software: a headless
// software device of the size draws.
class cGuiCore {
public:
    explicit cGuiCore(bool software = false, int width = 1366, int height = 768);
    ~cGuiCore();
    cGuiCore(const cGuiCore&) = delete;
    cGuiCore& operator=(const cGuiCore&) = delete;

    qim::cGame& Game() { return *m_pGame; }
    qim::cGUI& Gui() { return *m_pGame->m_pGUI; }
    plat::fake::cFakeHost& Host() { return m_Host; }
    plat::IDevice* Device() const { return m_pDevice; }

    // The engine core's drawing of one frame through the GUI, read back as
    // RGB rows from the top. The background is cleared first.
    bool Frame(uint32_t background, std::vector<uint8_t>& rgbTopDown);

    // Console lines written since the last call, without colour codes.
    std::vector<std::string> TakeLog();
    // The sounds asked for since the last call that are not loaded, in
    // order, once for each asking (the log names a missing one only once).
    std::vector<std::string> TakeMissingSounds();

private:
    qim_test::cTempFolders m_Folders;
    plat::fake::cFakeHost m_Host;
    std::unique_ptr<qim::cGame> m_pGame;
    plat::IDevice* m_pDevice = nullptr;
    int m_iWidth;
    int m_iHeight;
    size_t m_uSeen = 0;
};

// A font made in code: every glyph of the text is w by h with bearing
// (0, bearingY) and advance w + 1, on a 64 by 64 texture.
std::shared_ptr<qim::cFont> MakeBoxFont(const std::string& name, const std::string& chars, int w, int h, int bearingY);

} // namespace qim_test
