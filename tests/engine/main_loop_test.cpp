#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/gui.h"
#include "engine/render.h"
#include "tests/support/core_fixture.h"

namespace {

using qim_test::CountCalls;
using qim_test::cPlatformFixture;
using qim_test::cScreenDouble;

class MainLoop : public cPlatformFixture {
protected:
    void SetUp() override {
        cPlatformFixture::SetUp();
        Start();
        m_pScreen = &FocusScreen();
        Settle();
    }
    cScreenDouble& Screen() { return *m_pScreen; }
    cScreenDouble* m_pScreen = nullptr;
};

TEST_F(MainLoop, OneMessagePerPassAndNoFrameWhileMessagesWait) {
    for (int i = 0; i < 3; ++i)
        m_Host.PushMouseMove(10 + i, 20);
    const int renders = Screen().m_iRenders;
    const int updates = Screen().m_iUpdates;
    for (int i = 1; i <= 3; ++i) {
        m_Host.AdvanceMs(10);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(Screen().m_Inputs.size(), size_t(i));
        EXPECT_EQ(Screen().m_iRenders, renders);
        EXPECT_EQ(Screen().m_iUpdates, updates);
    }
    EXPECT_EQ(Screen().m_Inputs.back().second, (intptr_t(20) << 16) | 12);
    // Queue empty: a frame, timed from the previous frame, not from the messages.
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Screen().m_iRenders, renders + 1);
    EXPECT_EQ(Screen().m_iUpdates, updates + 1);
    EXPECT_NEAR(Screen().m_fLastDt, 0.03f, 1e-6f);
    // With nothing queued every pass is a frame.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PassAfter(5));
    EXPECT_EQ(Screen().m_iRenders, renders + 6);
    EXPECT_NEAR(Screen().m_fLastDt, 0.005f, 1e-6f);
}

TEST_F(MainLoop, FramesTickAtMostOnceWithTheMeasuredTime) {
    const int ticks = Screen().m_iTicks;
    // A 250 ms frame ticks once; the 7 steps in it are dropped.
    ASSERT_TRUE(PassAfter(250));
    EXPECT_EQ(Screen().m_iTicks, ticks + 1);
    EXPECT_NEAR(Screen().m_fLastDt, 0.25f, 1e-6f);
    EXPECT_LT(qim::GetTickAccumulator(), 1.0f / 30.0f);
    // 20 ms frames: 15 ticks in 0.5 s, never two in one frame.
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(PassAfter(20));
    EXPECT_NEAR(Screen().m_iTicks, ticks + 1 + 14, 1);
}

TEST_F(MainLoop, NoTickWhileInactiveAfterLoadingAndTheFirstDtCountsFromTheActivation) {
    m_Host.PushFocus(false);
    ASSERT_TRUE(Pass());
    ASSERT_TRUE(qim::g_Platform.m_bInactive);
    const int ticks = Screen().m_iTicks;
    const int updates = Screen().m_iUpdates;
    const size_t waits = m_Host.Waits().size();
    // Inactive passes wait for messages; the timer still wakes them.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(PassAfter(100));
    EXPECT_EQ(Screen().m_iTicks, ticks);
    EXPECT_EQ(Screen().m_iUpdates, updates);
    EXPECT_GT(m_Host.Waits().size(), waits);

    m_Host.AdvanceMs(5000);
    m_Host.PushFocus(true);
    Settle(); // the activation, and the timer that fell due meanwhile
    EXPECT_FALSE(qim::g_Platform.m_bInactive);
    ASSERT_TRUE(PassAfter(8));
    EXPECT_EQ(Screen().m_iUpdates, updates + 1);
    EXPECT_NEAR(Screen().m_fLastDt, 0.008f, 1e-6f);
}

TEST_F(MainLoop, WhileLoadingAnInactiveWindowKeepsRunningFrames) {
    qim::g_pGame->m_bRunWhileInactive = true;
    m_Host.PushFocus(false);
    ASSERT_TRUE(Pass());
    const int ticks = Screen().m_iTicks;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(PassAfter(40));
    EXPECT_EQ(Screen().m_iTicks, ticks + 4);
}

TEST_F(MainLoop, AResizeSkipsOneDrawnFrameAndResetsTheDevice) {
    ASSERT_NE(m_Gfx.Device(), nullptr);
    const int renders = Screen().m_iRenders;
    const int updates = Screen().m_iUpdates;
    const size_t sleeps = m_Host.Sleeps().size();
    m_Host.PushSize(int(plat::SIZE_RESTORED), 1024, 600);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 1024);
    EXPECT_EQ(qim::g_pRender->GetScreenRect().height, 600);
    EXPECT_EQ(qim::g_pGame->m_pGUI->GetViewport().width, 1024);

    // Not drawn, but the game goes on.
    ASSERT_TRUE(PassAfter(10));
    EXPECT_EQ(Screen().m_iRenders, renders);
    EXPECT_EQ(Screen().m_iUpdates, updates + 1);
    EXPECT_EQ(CountCalls(m_Gfx.Calls(), "Reset("), 1);
    EXPECT_EQ(m_Gfx.Device()->BackBufferWidth(), 1024);

    ASSERT_TRUE(PassAfter(10));
    EXPECT_EQ(Screen().m_iRenders, renders + 1);
    EXPECT_EQ(m_Host.Sleeps().size(), sleeps + 2);
    ASSERT_TRUE(PassAfter(10));
    EXPECT_EQ(Screen().m_iRenders, renders + 2);
    EXPECT_EQ(m_Host.Sleeps().size(), sleeps + 2);
}

TEST_F(MainLoop, TheTimerCountsFramesPerSecond) {
    // Up to the first timer tick: the frames of the first half second, twice.
    int64_t elapsed = 0;
    while (qim::g_pGame->m_iFps == 0 && elapsed < 600) {
        ASSERT_TRUE(PassAfter(25));
        elapsed += 25;
    }
    const int frames = qim::g_pGame->m_iFps / 2;
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 21);
    EXPECT_LE(qim::g_pGame->m_iFrames, 1);
}

TEST_F(MainLoop, CloseRequestEndsTheLoop) {
    m_Host.PushClose();
    EXPECT_TRUE(Pass());  // WM_CLOSE
    EXPECT_FALSE(Pass()); // WM_QUIT
}

// A screen that works through many passes (the loading screen) draws only
// the frames a paced display can show: one a refresh (60 Hz here), the
// passes between only update. Unpaced, or without the request, every pass
// draws.
TEST_F(MainLoop, ABusyScreenDrawsOnlyAFrameARefreshOnAPacedDisplay) {
    struct sCase {
        const char* name;
        bool paced;
        bool busy;
        int renders; // of 40 passes 4 ms apart (160 ms)
    };
    const sCase cases[] = {
        {"paced and busy", true, true, 8},
        {"paced, not busy", true, false, 40},
        {"busy, not paced", false, true, 40},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Gfx.Device()->SetPresentPacedForTests(c.paced);
        qim::g_pGame->m_bDrawAtRefreshOnly = c.busy;
        ASSERT_TRUE(PassAfter(100));
        const int renders = Screen().m_iRenders;
        const int updates = Screen().m_iUpdates;
        for (int i = 0; i < 40; ++i) {
            // The engine's timer message takes a pass of its own first.
            m_Host.AdvanceMs(4);
            Settle();
            ASSERT_TRUE(Pass());
        }
        EXPECT_EQ(Screen().m_iRenders - renders, c.renders);
        EXPECT_EQ(Screen().m_iUpdates - updates, 40);
    }
    qim::g_pGame->m_bDrawAtRefreshOnly = false;
}

} // namespace
