// The splash screen of the started program, on a small data folder: its
// nodes' timing and fades, a key skipping a node, input while no node is
// shown, early node handles after later nodes, and the end without a
// splash script.

#include <gtest/gtest.h>

#include <string>

#include "app/garden.h"
#include "engine/game.h"
#include "engine/texture.h"
#include "scene/splash_widget.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kSpace = 32;

class Splash : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        qim_test::cImage image;
        image.m_iWidth = image.m_iHeight = 2;
        image.m_vPixels.assign(4, 0xFFE8873Au);
        ASSERT_TRUE(qim_test::WritePng(m_Folders.WriteFile("static/texture/splash/logo.png", ""), image));
    }
    cSplashWidget* Screen() { return dynamic_cast<cSplashWidget*>(qim::g_pGame->GetFocused()); }
};

TEST_F(Splash, NodesFadeInStandAndFadeOutThenTheLoadingBegins) {
    // The first node's handle is used after the second node was added.
    WriteStatic("conf/splash.lua", "function FillSplash(w)\n"
                                   "  setSplashBackColor(w, 1, 0.5, 0)\n"
                                   "  local first = addSplashNode(w, 3)\n"
                                   "  local second = addSplashNode(w, 2)\n"
                                   "  addSplashNodeImage(first, 'logo', 0, 0, 1366, 768)\n"
                                   "  addSplashNodeImage(second, 'logo', 10, 10, 20, 20)\n"
                                   "end\n");
    Start();
    cSplashWidget* splash = Screen();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->GetNodeCount(), 2u);
    EXPECT_EQ(splash->GetNode(0)->m_vImages.size(), 1u);
    EXPECT_NE(splash->GetNode(0)->m_vImages[0], nullptr);
    EXPECT_EQ(splash->GetNode(1)->m_vRects.size(), 1u);
    EXPECT_EQ(Garden().m_afClearColor[1], 0.5f);

    // Frames of 33 ms, about a tick each: fully in after half a second,
    // fading out from half a second before the node's end (checked a few
    // ticks off the edges).
    struct sAt {
        int m_iTicks;
        uint32_t m_uIndex;
        float m_fFade;
        bool m_bFadingOut;
    };
    const sAt table[] = {
        {17, 0, 1.0f, false},  {73, 0, 1.0f, false},  {79, 0, -1.0f, true},
        {94, 1, -1.0f, false}, {110, 1, 1.0f, false}, {140, 1, -1.0f, true},
    };
    int ticks = 0;
    for (const sAt& at : table) {
        for (; ticks < at.m_iTicks; ++ticks)
            Frame();
        EXPECT_EQ(splash->GetIndex(), at.m_uIndex) << at.m_iTicks;
        if (at.m_fFade >= 0.0f)
            EXPECT_FLOAT_EQ(splash->GetFade(), at.m_fFade) << at.m_iTicks;
        else
            EXPECT_LT(splash->GetFade(), 1.0f) << at.m_iTicks;
        EXPECT_EQ(splash->IsFadingOut(), at.m_bFadingOut) << at.m_iTicks;
    }
    // Five seconds of nodes and one tick more end the splash.
    Frames(148 - ticks);
    EXPECT_EQ(FocusedName(), "splash");
    Frames(8);
    EXPECT_GE(FindLine("End splash screen"), 0);
    EXPECT_NE(FocusedName(), "splash");
    // The splash let go of every texture it had.
    EXPECT_EQ(qim::FindTexture("logo"), nullptr);
}

TEST_F(Splash, AKeySkipsTheNodeAndInputWithoutANodeIsIgnored) {
    WriteStatic("conf/splash.lua", "function FillSplash(w)\n"
                                   "  addSplashNode(w, 30)\n"
                                   "  addSplashNode(w, 30)\n"
                                   "end\n");
    Start();
    cSplashWidget* splash = Screen();
    ASSERT_NE(splash, nullptr);
    Frames(3);
    Key(kSpace);
    Frame();
    EXPECT_EQ(splash->GetIndex(), 1u);
    ClickAt(100, 100);
    EXPECT_GE(FindLine("End splash screen"), 0);
}

TEST_F(Splash, WithoutASplashScriptItEndsAtItsFirstTickAndAKeyBeforeDoesNoHarm) {
    Start();
    ASSERT_EQ(FocusedName(), "splash");
    EXPECT_EQ(Screen()->GetNodeCount(), 0u);
    // A key before the first tick finds no node to end.
    m_Host.PushKeyDown(kSpace);
    Frame();
    Frame();
    EXPECT_GE(FindLine("End splash screen"), 0);
}

TEST_F(Splash, ALeftOverFillFunctionOfAnotherScriptIsNotCalled) {
    // splash.lua runs but defines nothing; a FillSplash left by an earlier
    // script must not fill the splash.
    WriteStatic("conf/splash.lua", "-- nothing yet\n");
    WriteApp("conf/settings.lua", "function FillSplash(w) addSplashNode(w, 100) end\n");
    Start();
    ASSERT_EQ(FocusedName(), "splash");
    EXPECT_EQ(Screen()->GetNodeCount(), 0u);
}

} // namespace
