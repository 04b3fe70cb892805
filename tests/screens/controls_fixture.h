#pragma once

// The game's controls in a window of a real engine core: made through the
// screens layer's control factory as the scripts make them, with the data
// set's atlases loaded, a window function that records the selection and
// hover messages, a cursor the test places, a sink for the toolbar's editor
// commands, and pictures from the software device compared with the
// goldens under tests/fixtures/screens.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_ctrl_factory.h"
#include "app/middle_services.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "screens/screens_ctrl_factory.h"
#include "screens/smooth_list_items.h"
#include "screens/toolbar_ctrl.h"
#include "tests/support/golden.h"
#include "tests/support/object_fixture.h"
#include "tests/support/scene_fixture.h"

namespace controls_test {

// The cursor where the test puts it, in GUI units.
class cCursorServices : public cMiddleServices {
public:
    cCursorServices() { SetMiddleServices(this); }
    ~cCursorServices() override { SetMiddleServices(nullptr); }
    qim::vec2 GetCursorPosition() override { return m_Cursor; }
    qim::vec2 m_Cursor = {-100.0f, -100.0f};
};

// "name data index" for every command a toolbar press posts; the hook runs
// after the note.
class cCommandRecorder : public cEditorCommandSink {
public:
    cCommandRecorder() { SetEditorCommandSink(this); }
    ~cCommandRecorder() override { SetEditorCommandSink(nullptr); }
    void PostEditorCommand(int32_t data, const std::string& name, int32_t index) override {
        m_vCommands.push_back(name + " " + std::to_string(data) + " " + std::to_string(index));
        if (m_fnHook)
            m_fnHook();
    }
    std::vector<std::string> m_vCommands;
    std::function<void()> m_fnHook;
};

inline void ExpectRect(const qim::sRectF& got, const qim::sRectF& want, const std::string& note) {
    EXPECT_EQ(got.x, want.x) << note;
    EXPECT_EQ(got.y, want.y) << note;
    EXPECT_EQ(got.width, want.width) << note;
    EXPECT_EQ(got.height, want.height) << note;
}

class cControlsFixture : public qim_test::cObjectFixture {
protected:
    cControlsFixture(int width = 320, int height = 200) : qim_test::cObjectFixture(true, width, height) {
        SetGameCtrlFactory(&m_Factory);
        m_pFunction = new qim_test::cRecordingWF(&m_Journal);
        m_pFunction->m_Kinds = {qim::WMSG_SELECTION_CHANGED, qim::WMSG_POINTER_ENTERED, qim::WMSG_POINTER_LEFT};
        m_pFunction->m_bDefault = true;
        m_pWindow = m_Core.Gui().CreateWindow("controls", m_pFunction);
        m_Journal.clear();
    }
    ~cControlsFixture() override {
        SetGameCtrlFactory(nullptr);
        ResetSmoothListStyle();
    }

    // As the script functions make them: through the installed factory,
    // into the window.
    template <class tCtrl>
    tCtrl* Create(eGameCtrl kind, const std::string& name) {
        qim::cCtrl* ctrl = GetGameCtrlFactory()->CreateCtrl(kind, m_pWindow, name);
        tCtrl* typed = dynamic_cast<tCtrl*>(ctrl);
        EXPECT_NE(typed, nullptr) << name;
        return typed;
    }

    // A message as the window's default handler passes it on.
    int Send(int kind, float x, float y, intptr_t a = 0) {
        return m_pWindow->SendMessage(kind, a, qim::PackPosition(static_cast<int>(x), static_cast<int>(y)));
    }
    // n window ticks of 33 ms (the default handler ticks the usable
    // controls).
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            m_pWindow->SendMessage(qim::WMSG_TICK, 33, 0);
    }
    qim_test::Journal TakeJournal() {
        qim_test::Journal journal;
        journal.swap(m_Journal);
        return journal;
    }
    qim_test::sMsg Selected(int index, const qim::cCtrl* ctrl) const {
        return qim_test::sMsg{"controls", qim::WMSG_SELECTION_CHANGED, index, ctrl->GetId()};
    }

    // The frame against tests/fixtures/screens/<name>.png; with
    // FAIRHAVEN_REGEN_GOLDENS=1 the picture is written instead.
    void ExpectScreensGolden(const std::string& name, const std::vector<uint8_t>& got) {
        const std::string fixtures = qim_test::FixturesDir();
        ASSERT_FALSE(fixtures.empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
        qim_test::ExpectImageGolden(fixtures + "/screens/" + name + ".png", name,
                                    qim_test::ImageFromRgb(m_iFrameWidth, m_iFrameHeight, got));
    }

    cScreensCtrlFactory m_Factory;
    cCursorServices m_Services;
    qim_test::Journal m_Journal;
    qim_test::cRecordingWF* m_pFunction;
    qim::cWindow* m_pWindow;
};

} // namespace controls_test
