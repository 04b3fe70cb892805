#pragma once

// A window of the real GUI manager on a real engine core, for driving the
// standard controls with the messages a window hands them. The window's
// function records what the controls report (sent at once, or posted for
// the next GUI update); the sound manager runs on the silent output, and a
// sound asked for by name shows in the log while no buffer of that name is
// loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/ctrl.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/render_batch.h"
#include "engine/sound_request_hook.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "platform/audio/audio_null.h"
#include "tests/support/temp_folders.h"

namespace ctrl_test {

struct sMsg {
    int m_iKind;
    intptr_t m_iA;
    intptr_t m_iB;
    bool operator==(const sMsg& o) const { return m_iKind == o.m_iKind && m_iA == o.m_iA && m_iB == o.m_iB; }
};

inline std::ostream& operator<<(std::ostream& os, const sMsg& m) {
    return os << "{" << m.m_iKind << ", " << m.m_iA << ", " << m.m_iB << "}";
}

// The default window function, noting the reports of controls.
class cRecordingWF : public qim::cWindowFunction {
public:
    explicit cRecordingWF(std::vector<sMsg>* journal) : m_pJournal(journal) {}
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override {
        switch (kind) {
        case qim::WMSG_POINTER_ENTERED:
        case qim::WMSG_POINTER_LEFT:
        case qim::WMSG_FOCUS_LOST:
        case qim::WMSG_CLICKED:
        case qim::WMSG_CHECK_CHANGED:
        case qim::WMSG_EDIT_CHANGED:
        case qim::WMSG_SLIDER_MOVED:
        case qim::WMSG_EDIT_LEFT:
            m_pJournal->push_back(sMsg{kind, a, b});
            break;
        default:
            break;
        }
        return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
    }

private:
    std::vector<sMsg>* m_pJournal;
};

class cCtrlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pGame = std::make_unique<qim::cGame>();
        m_pWindow = GUI()->CreateWindow("test", new cRecordingWF(&m_Journal));
        m_uLogSeen = LogLines().size();
        Requested().clear();
        qim::SetSoundRequestHook(&OnSoundRequest);
        MakeCodeFont();
    }
    void TearDown() override {
        qim::SetSoundRequestHook(nullptr);
        m_pGame.reset();
    }

    qim::cGUI* GUI() const { return m_pGame->m_pGUI; }
    qim::cRenderBatch* Batch() const { return m_pGame->m_pBatch; }

    // "code": 6 by 8 letters on an advance of 7, descenders 2 below the
    // baseline, a line height of 12. No glyph for anything above 126.
    static void MakeCodeFont() {
        std::shared_ptr<qim::cFont> font = qim::GetOrCreateFont("code");
        font->Init("code", "code", 12);
        for (int c = 32; c <= 126; ++c) {
            const bool descender = std::strchr("gjpqy", c) != nullptr;
            font->AddGlyph(std::string(1, static_cast<char>(c)), 0, 0, 6, descender ? 10 : 8, 0, 8, 7, 0);
        }
    }

    // The window function's handling of input, as the window manager
    // routes it.
    int Send(int kind, intptr_t a, intptr_t b) { return m_pWindow->SendMessage(kind, a, b); }
    void Pointer(int x, int y) { Send(qim::WMSG_POINTER_MOVED, 0, qim::PackPosition(x, y)); }
    int Press(int x, int y) {
        Pointer(x, y);
        return Send(qim::WMSG_LEFT_DOWN, 0, qim::PackPosition(x, y));
    }
    void Release(int x, int y) {
        Pointer(x, y);
        Send(qim::WMSG_LEFT_UP, 0, qim::PackPosition(x, y));
    }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    // A wheel notch: the float delta's bits in a, no position.
    void Wheel(float delta) {
        uint32_t bits = 0;
        std::memcpy(&bits, &delta, sizeof bits);
        Send(qim::WMSG_LEFT_UP, static_cast<intptr_t>(bits), 0);
    }
    int Key(int key) { return Send(qim::WMSG_KEY_DOWN, key, 0); }
    int Char(int code) { return Send(qim::WMSG_CHAR, code, 0); }

    // The control alone drawn into an empty batch; the vertex count.
    int Draw(qim::cCtrl& ctrl) {
        Batch()->Clear();
        ctrl.Render();
        return Batch()->GetVertexCount();
    }

    // The extent of vertices [first, first + count) of the batch, in
    // position and in texture coordinates.
    struct sBounds {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    sBounds Bounds(int first, int count) const {
        const qim::cVertex* v = Batch()->GetVertices() + first;
        sBounds b{v->x, v->y, v->x, v->y, v->u, v->v, v->u, v->v};
        for (int i = 1; i < count; ++i) {
            b.x0 = std::min(b.x0, v[i].x);
            b.y0 = std::min(b.y0, v[i].y);
            b.x1 = std::max(b.x1, v[i].x);
            b.y1 = std::max(b.y1, v[i].y);
            b.u0 = std::min(b.u0, v[i].u);
            b.v0 = std::min(b.v0, v[i].v);
            b.u1 = std::max(b.u1, v[i].u);
            b.v1 = std::max(b.v1, v[i].v);
        }
        return b;
    }

    // What the controls sent since the last look.
    std::vector<sMsg> TakeSent() {
        std::vector<sMsg> out;
        out.swap(m_Journal);
        return out;
    }
    // The next GUI update: the posted reports, in order.
    std::vector<sMsg> Deliver() {
        m_Journal.clear();
        GUI()->Update(1.0f / 30.0f);
        return TakeSent();
    }

    // How often a sound of the name was asked for since the last look at
    // that name.
    int TakeSounds(const std::string& name) {
        size_t& seen = m_SoundsSeen[name];
        seen = std::max(seen, m_uSoundsSeen);
        int n = 0;
        for (size_t i = seen; i < Requested().size(); ++i)
            if (Requested()[i] == name)
                ++n;
        seen = Requested().size();
        return n;
    }
    // Starts counting every sound afresh.
    void ForgetSounds() {
        m_uSoundsSeen = Requested().size();
        m_SoundsSeen.clear();
    }
    static std::vector<std::string>& Requested() {
        static std::vector<std::string> names;
        return names;
    }
    static void OnSoundRequest(const std::string& name) { Requested().push_back(name); }

    static const std::vector<std::string>& LogLines() {
        static const std::vector<std::string> none;
        return qim::g_pLog && qim::g_pLog->GetConsole() ? qim::g_pLog->GetConsole()->GetLines() : none;
    }

    // The core writes its log and reads its settings under {AppPath}.
    qim_test::cTempFolders m_Folders;
    plat::cScopedNullAudio m_Audio;
    std::unique_ptr<qim::cGame> m_pGame;
    qim::cWindow* m_pWindow = nullptr;
    std::vector<sMsg> m_Journal;
    size_t m_uLogSeen = 0;
    size_t m_uSoundsSeen = 0;
    std::map<std::string, size_t> m_SoundsSeen;
};

} // namespace ctrl_test
