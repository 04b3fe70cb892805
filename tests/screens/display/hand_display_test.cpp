// A player's hand on the real window with the OpenGL device (a private X
// server of 1366 x 768, through with-xvfb), moved and pressed as a
// desktop's scripted pointer does it: the X server's own pointer warped
// there and its button pressed and released at once through the server's
// test extension, with no frame of the program between. One click on the first
// level's fallen tree sends a worker; on the second level the rebuilt
// sawmill's upgrade menu opens and closes over the heads-up display, which
// stays as the screenshots show it; an object's hint follows the pointer
// that only moves; and a level with four tasks shows all four on the
// display, as the software device draws it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <string>

#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "objects/buildings/build.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "rules/magic_widget.h"
#include "scene/particle_system.h"
#include "screens/level_wf.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/support/golden.h"
#include "tests/support/real_window.h"
#include "tests/support/scripted_player.h"

namespace {

using qim_test::cClockedSdlHost;

// Frames for a click to be taken as an order.
const int kTreeClickFrames = 10;
// Frames for a worker to walk to an object, work it and come back.
const int kWorkFrames = 1500;
const int kSawmillId = 8;
const uint32_t kLevelSeed = 600;

// The X server's pointer, driven from a connection of its own as another
// client's would be: moves and clicks go to wherever the pointer is, and
// the program learns of them only from the server.
class cXHand {
public:
    cXHand() : m_pDisplay(XOpenDisplay(nullptr)) {}
    ~cXHand() {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    bool IsReady() const {
        int event = 0, error = 0, major = 0, minor = 0;
        return m_pDisplay && XTestQueryExtension(m_pDisplay, &event, &error, &major, &minor);
    }
    // The pointer warped to a client pixel of the program's window (y
    // down), as desktop tools move it: the server moves it, no input
    // device does.
    void MoveTo(int x, int y) {
        XWarpPointer(m_pDisplay, None, ProgramWindow(), 0, 0, 0, 0, x, y);
        XSync(m_pDisplay, False);
    }
    // Moved there, pressed and released, all at once (button 1 left, 3
    // right).
    void ClickAt(int x, int y, unsigned button = 1) {
        MoveTo(x, y);
        XTestFakeButtonEvent(m_pDisplay, button, True, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, button, False, CurrentTime);
        XSync(m_pDisplay, False);
    }

private:
    static Window ProgramWindow() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(plat::sdl::GetSdlWindow(), &info) ? info.info.x11.window : 0;
    }
    Display* m_pDisplay;
};

class HandOnRealWindow : public qim_test::cRealWindowFixture {
protected:
    // One frame of the program on the real window.
    void WindowFrame() { qim_test::ClockedFrame(m_SdlHost); }
    void WindowFrames(int n) {
        for (int i = 0; i < n; ++i)
            WindowFrame();
    }
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        for (int i = 0; i < frames && !condition(); ++i)
            WindowFrame();
        return condition();
    }
    const cLevelWF& Hud() const { return *static_cast<const cLevelWF*>(Gui().FindWindow("level")->m_pFunction); }
    bool HudOpen() const { return Shown("level") && Hud().GetCurrent() == 1.0f; }

    // From the menu into the level of that index, in play with its display
    // fully open. The frame is the host's.
    void EnterLevel(int index, const std::function<void()>& frame) {
        ASSERT_NO_FATAL_FAILURE(GoFromMenuToMap(frame));
        Garden().SetCurLevel(index);
        g_pMiddle->SetSeed(kLevelSeed);
        ResetParticleRandom();
        Garden().SwitchWidget("level", "map");
        m_pLevel = GetMagicWidget();
        ASSERT_NE(m_pLevel, nullptr);
        for (int i = 0; i < 900 && !(m_pLevel->GetMode() == WIDGET_MODE_PLAY && HudOpen()); ++i) {
            // The level's opening talk moves on with a click on its speaker.
            if (m_pLevel->IsTalkRunning() && Shown("talk") && i % 10 == 0)
                if (const qim::cCtrl* face = Gui().FindWindow("talk")->FindControl("left_face")) {
                    const qim::sRectF rect = face->GetRect();
                    ClickAtGui(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
                }
            frame();
        }
        ASSERT_TRUE(HudOpen());
    }
    void StartRealWindow() {
        ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), m_SdlHost, m_bStarted));
        ASSERT_TRUE(m_Hand.IsReady()) << "the X server's test extension";
    }
    void StopRealWindow() {
        ASSERT_EQ(qim::PlatformShutdown(), 0);
        m_bStarted = false;
        plat::SetHostBackend(nullptr);
    }

    cGameObject* Object(int id) const { return static_cast<cGameObject*>(m_pLevel->FindObjectById(id, -1)); }
    cGameObject* Named(const std::string& name) const {
        const ObjectList found = m_pLevel->FindObjectsByName(name, -1);
        return found.empty() ? nullptr : static_cast<cGameObject*>(found.front());
    }
    int JobsOn(const cObject* object) const {
        int count = 0;
        for (const auto& job : m_pLevel->GetJobs())
            count += job->m_pObject == object ? 1 : 0;
        return count;
    }
    void Pixel(const qim::vec2& world, int& x, int& y) const {
        qim_test::sPointer window;
        window.m_fnWidth = [] { return 1366; };
        window.m_fnHeight = [] { return 768; };
        qim_test::LevelClientPixel(*m_pLevel, window, world, x, y);
    }
    // The hand at the object's point, at once.
    void ClickOn(const cObject* object, unsigned button = 1) {
        int x = 0, y = 0;
        Pixel(object->GetPosition(), x, y);
        m_Hand.ClickAt(x, y, button);
    }
    // A GUI point (y up) clicked at once.
    void ClickAtGui(float x, float y, unsigned button = 1) {
        m_Hand.ClickAt(static_cast<int>(x), 768 - static_cast<int>(y), button);
    }

    cClockedSdlHost m_SdlHost;
    cXHand m_Hand;
    cMagicWidget* m_pLevel = nullptr;
};

// A part of a screenshot, GUI rectangle (y up).
qim_test::cImage Crop(const qim_test::cImage& image, const qim::sRectF& area) {
    qim_test::cImage out;
    out.m_iWidth = static_cast<int>(area.width);
    out.m_iHeight = static_cast<int>(area.height);
    const int top = image.m_iHeight - static_cast<int>(area.y + area.height);
    for (int row = 0; row < out.m_iHeight; ++row)
        for (int col = 0; col < out.m_iWidth; ++col)
            out.m_vPixels.push_back(
                image.m_vPixels[static_cast<size_t>(top + row) * image.m_iWidth + static_cast<int>(area.x) + col]);
    return out;
}

TEST_F(HandOnRealWindow, OneClickWithThePointerMovedAndPressedAtOnceSendsAWorker) {
    ASSERT_NO_FATAL_FAILURE(StartRealWindow());
    ASSERT_NO_FATAL_FAILURE(EnterLevel(0, [this] { WindowFrame(); }));
    // The pointer rests on open ground first, then goes to the tree and
    // clicks there before the program draws another frame.
    ClickAtGui(683.0f, 150.0f);
    WindowFrames(20);
    cGameObject* tree = Named("tree1");
    ASSERT_NE(tree, nullptr);
    const int32_t food = m_pLevel->GetResources().Get(RESOURCE_FOOD);
    ClickOn(tree);
    EXPECT_TRUE(RunUntil([&] { return JobsOn(tree) > 0; }, kTreeClickFrames)) << "the first click orders";
    EXPECT_EQ(JobsOn(tree), 1);
    EXPECT_LT(m_pLevel->GetResources().Get(RESOURCE_FOOD), food) << "paid";
    // The tree's own job: the level's lift order has a unit from the start.
    const auto workerOnTree = [&] {
        for (const auto& job : m_pLevel->GetJobs())
            if (job->m_pObject == tree && job->m_pUnit && job->m_pUnit->IsKindOf(OBJECT_TYPE_WORKER))
                return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(workerOnTree, kTreeClickFrames)) << "a worker goes";
    StopRealWindow();
}

TEST_F(HandOnRealWindow, AnObjectsHintComesWithThePointerAndGoesWithIt) {
    ASSERT_NO_FATAL_FAILURE(StartRealWindow());
    ASSERT_NO_FATAL_FAILURE(EnterLevel(0, [this] { WindowFrame(); }));
    cGameObject* tree = Named("tree1");
    ASSERT_NE(tree, nullptr);
    // No click: the pointer only moves, as another client moves it.
    int x = 0, y = 0;
    Pixel(tree->GetPosition(), x, y);
    m_Hand.MoveTo(x, y);
    EXPECT_TRUE(RunUntil([&] { return tree->GetHintPopup() != kNoHintPopup; }, kTreeClickFrames))
        << "the tree under the pointer shows its hint";
    EXPECT_EQ(m_pLevel->GetHoveredObject(), tree);
    m_Hand.MoveTo(683, 600);
    EXPECT_TRUE(RunUntil([&] { return tree->GetHintPopup() == kNoHintPopup; }, kTreeClickFrames))
        << "and hides it once the pointer has left";
    EXPECT_EQ(m_pLevel->GetHoveredObject(), nullptr);
    StopRealWindow();
}

TEST_F(HandOnRealWindow, TheDisplayStaysWhileTheUpgradeMenuOpensAndAfterItCloses) {
    ASSERT_NO_FATAL_FAILURE(StartRealWindow());
    ASSERT_NO_FATAL_FAILURE(EnterLevel(1, [this] { WindowFrame(); }));
    // The tree cleared for its wood, the sawmill rebuilt: a click each.
    cGameObject* tree = Named("tree1");
    ClickOn(tree);
    ASSERT_TRUE(RunUntil([&] { return JobsOn(tree) > 0; }, kTreeClickFrames));
    ASSERT_TRUE(RunUntil([this] { return m_pLevel->GetJobs().empty(); }, kWorkFrames));
    cBuild* sawmill = dynamic_cast<cBuild*>(Object(kSawmillId));
    ASSERT_NE(sawmill, nullptr);
    ClickOn(sawmill);
    ASSERT_TRUE(RunUntil([&] { return JobsOn(sawmill) > 0; }, kTreeClickFrames));
    ASSERT_TRUE(RunUntil([&] { return sawmill->GetLevelNumber() >= 0 && m_pLevel->GetJobs().empty(); }, kWorkFrames));
    ClickAtGui(300.0f, 250.0f);
    WindowFrames(20);
    ASSERT_TRUE(HudOpen());

    // The display's pause button and task title as they stand before.
    const qim::sRectF pause = Gui().FindWindow("level")->FindControl("menu")->GetRect();
    const qim::sRectF title = Gui().FindWindow("level")->FindControl("tasks_title")->GetRect();
    const qim_test::cImage before = TakeScreenshot();

    ClickOn(sawmill);
    ASSERT_TRUE(RunUntil([this] { return Shown("build_update"); }, 10)) << "one click opens the menu";
    for (int i = 0; i < 15; ++i) {
        WindowFrame();
        EXPECT_TRUE(HudOpen()) << "the display stays under the menu, frame " << i;
    }
    // Closed by a press on open ground.
    ClickAtGui(300.0f, 250.0f);
    ASSERT_TRUE(RunUntil([this] { return !Shown("build_update"); }, 20));
    WindowFrames(15);
    EXPECT_FALSE(Shown("build_update")) << "and it stays closed";
    EXPECT_TRUE(HudOpen());
    const qim_test::cImage after = TakeScreenshot();
    for (const qim::sRectF& area : {pause, title}) {
        const qim_test::cImage a = Crop(before, area);
        const qim_test::cImage b = Crop(after, area);
        const qim_test::sConformance result = qim_test::CompareConformance(
            qim_test::RgbFromImage(b), qim_test::RgbFromImage(a), a.m_iWidth, a.m_iHeight, 24, false);
        EXPECT_EQ(result.m_iWrong, 0) << "the display drawn as before, first at " << result.m_sFirst;
        EXPECT_GT(qim_test::DrawnPixels(b), b.m_vPixels.size() / 10) << "and drawn at all";
    }
    StopRealWindow();
}

TEST_F(HandOnRealWindow, ALevelWithFourTasksShowsAllFour) {
    ASSERT_NO_FATAL_FAILURE(
        UseBuiltDataWith("level/level600.lua", qim_test::FixturesDir() + "/screens/level600_four_tasks.lua"));
    const auto Shoot = [this](const std::function<void()>& frame) {
        qim_test::cImage shot;
        EnterLevel(0, frame);
        if (::testing::Test::HasFatalFailure())
            return shot;
        EXPECT_EQ(m_pLevel->GetTaskCount(), 4);
        for (int r = 0; r < 4; ++r) {
            const std::string name = "task" + std::to_string(r) + "_label";
            const auto* label = dynamic_cast<const qim::cLabelCtrl*>(Gui().FindWindow("level")->FindControl(name));
            EXPECT_EQ(label ? label->GetShownText() : "", m_pLevel->GetTaskText(r)) << "row " << r;
        }
        qim::g_pGame->m_iPauseCounter = 1;
        for (int i = 0; i < 10; ++i)
            frame();
        shot = TakeScreenshot();
        qim::g_pGame->m_iPauseCounter = 0;
        return shot;
    };
    Start();
    const qim_test::cImage soft = Shoot([this] { cStartupFixture::Frame(); });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    ASSERT_NO_FATAL_FAILURE(StartRealWindow());
    const qim_test::cImage gl = Shoot([this] { WindowFrame(); });
    ASSERT_FALSE(HasFatalFailure());
    qim_test::ExpectSameScreen(gl, soft, DumpPrefix("four_tasks"));
    StopRealWindow();
}

} // namespace
