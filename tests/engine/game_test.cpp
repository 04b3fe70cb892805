/*
 * Drives a real cGame through frames, input, focus changes, resizing and locale changes, and
 * checks what reaches each layer. Two recorders make this visible: a cScreenDouble stands for a
 * screen of the core and a cProbeWF for a window of its GUI, and a shared journal shows the order
 * in which they were called. The Game fixture builds a fresh core for each test on temporary
 * folders and a recording graphics layer; tests that depend on construction build it again
 * themselves. GameLocale adds a small tree of locale scripts. Core, log, renderer and script state
 * are reached through globals, so one core must be gone before the next is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "engine/font.h"
#include "engine/gui.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/window.h"
#include "tests/support/core_fixture.h"

namespace {

using qim_test::ConsoleLines;
using qim_test::cScreenDouble;
using qim_test::HasLine;

// The function of a window that records what the GUI sends it; input kinds
// go to m_fnInput, whose answer 1 consumes them.
class cProbeWF : public qim::cWindowFunction {
public:
    // Counts the message before deciding anything, so consumed input is counted too. Kinds 0, 3 to
    // 7, 17 and 18 are passed to m_fnInput when it is set; for other kinds, or without a handler,
    // the answer is 0 and the message goes on.
    int OnWindowMessage(qim::cWindow*, int kind, intptr_t a, intptr_t b) override {
        ++m_Counts[kind];
        const bool input = kind == 0 || (kind >= 3 && kind <= 7) || kind == 17 || kind == 18;
        return input && m_fnInput ? m_fnInput(kind, a, b) : 0;
    }
    // Looks the kind up with find instead of the subscript, so asking for a kind that was not
    // received gives 0 and adds no entry.
    int Count(int kind) const {
        auto it = m_Counts.find(kind);
        return it == m_Counts.end() ? 0 : it->second;
    }
    std::map<int, int> m_Counts;
    // Empty by default, which makes the probe let input through.
    std::function<int(int kind, intptr_t a, intptr_t b)> m_fnInput;
};

class Game : public ::testing::Test {
protected:
    void SetUp() override { m_pGame = std::make_unique<qim::cGame>(); }
    // The device goes before DX8Destroy, and both go while the core still exists. The core is
    // reset here rather than left to the member destructors, so the screens it deletes can still
    // write to the journal.
    void TearDown() override {
        if (qim::g_DX8.m_pDevice)
            qim::DX8ReleaseDevice();
        qim::DX8Destroy();
        m_pGame.reset();
    }

    // The renderer draws on a recording device from here on.
    void AttachDevice() {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(qim::DX8Create());
        ASSERT_TRUE(qim::DX8CreateDevice());
    }

    // Slides the console fully open or closed (it needs its font for that).
    void SetConsoleOpen(bool open) {
        // The backtick toggles the console, so it may be sent only when the state has to change;
        // otherwise an open console would close. The Render call with a full second lets the slide
        // finish at once.
        qim::cConsole* console = qim::g_pLog->GetConsole();
        if (console->IsOpen() == open)
            return;
        if (!qim::FindFont("system16"))
            qim::GetOrCreateFont("system16");
        console->OnChar('`');
        console->Render(1.0f);
        ASSERT_EQ(console->IsOpen(), open);
    }

    // The new screen enters itself into the current core, which deletes it on destruction. The
    // reference therefore ends with that core, and a test that rebuilds m_pGame needs a new
    // screen.
    cScreenDouble& Screen(const std::string& name, std::vector<std::string>* journal = nullptr) {
        return *new cScreenDouble(name, journal);
    }

    // An active window shown in the core's GUI; it counts from here on.
    cProbeWF& Probe() {
        // Creating and showing the window may already send messages, so the counts are cleared
        // last. The window belongs to the GUI of the current core: call this again after m_pGame
        // has been rebuilt.
        cProbeWF* probe = new cProbeWF();
        m_pGame->m_pGUI->CreateWindow("probe", probe)->m_bActive = true;
        m_pGame->m_pGUI->ShowWindow("probe");
        probe->m_Counts.clear();
        return *probe;
    }

    qim_test::cTempFolders m_Folders;
    qim_test::cRecordingGfxOverride m_Gfx;
    // Screens write into it until the core deletes them in TearDown.
    std::vector<std::string> m_Journal;
    // Declared after the folders, the graphics override and the journal, so those exist before a
    // core is built and outlive it.
    std::unique_ptr<qim::cGame> m_pGame;
};

TEST_F(Game, ConstructionBringsTheServicesUpAndDestructionTakesThemDown) {
    EXPECT_EQ(qim::g_pGame, m_pGame.get());
    EXPECT_NE(qim::GetScriptState(), nullptr);
    EXPECT_NE(qim::g_pRender, nullptr);
    EXPECT_NE(qim::g_pSoundManager, nullptr);
    EXPECT_TRUE(m_pGame->m_bShowTips);
    EXPECT_FALSE(m_pGame->m_bHideGui);
    // The frame time the core holds before its first Update.
    EXPECT_FLOAT_EQ(m_pGame->m_fLastDt, 0.01f);

    const std::vector<std::string> lines = ConsoleLines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "cGame: System paths:");
    EXPECT_EQ(lines[1].rfind("  {ExePath} = ", 0), 0u);
    EXPECT_EQ(lines[5].rfind("  {MyDocuments} = ", 0), 0u);
    EXPECT_EQ(lines[6], "cScript: CreateScript: Ok");
    EXPECT_EQ(lines[7], "CreateRender: Ok");
    EXPECT_EQ(lines[8], "CreateSoundManager: Ok");

    std::vector<std::string>& journal = m_Journal;
    Screen("menu", &journal);
    Screen("map", &journal);
    // Destroying the core deletes its screens in the order they were made and sets the global
    // pointers back to null.
    m_pGame.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"delete menu", "delete map"}));
    EXPECT_EQ(qim::g_pGame, nullptr);
    EXPECT_EQ(qim::g_pLog, nullptr);
    EXPECT_EQ(qim::GetScriptState(), nullptr);
    EXPECT_EQ(qim::g_pRender, nullptr);
    EXPECT_EQ(qim::g_pSoundManager, nullptr);

    // The log file is read after the core has gone, because its last entries and the closing tag
    // are written during destruction.
    const std::string html = qim_test::cTempFolders::ReadFile(m_Folders.App() + "/_log.html");
    const size_t destroyed = html.find("Destroyed.");
    const size_t script = html.find("DestroyScript");
    const size_t sound = html.find("DestroySoundManager");
    ASSERT_NE(destroyed, std::string::npos);
    EXPECT_LT(destroyed, script);
    EXPECT_LT(script, sound);
    EXPECT_NE(html.find("</html>"), std::string::npos);
}

TEST_F(Game, SettingsScriptRunsAtConstruction) {
    // The settings script runs in the constructor, so the core from SetUp has to be replaced. The
    // reset comes first because the assignment alone would build the new core before destroying
    // the old one, whose destructor would then clear globals such as g_pGame that the new core had
    // just set.
    m_pGame.reset();
    m_Folders.WriteFile("app/conf/settings.lua", "runWindowed = true\nshowTips = false\n");
    m_pGame = std::make_unique<qim::cGame>();
    EXPECT_TRUE(qim::GetScriptBool("runWindowed", false));
    // The core keeps its own default: the application object copies the value.
    EXPECT_TRUE(m_pGame->m_bShowTips);
}

TEST_F(Game, DeveloperModeIsOnlyRequestedByTheEnvironment) {
    struct Case {
        const char* value;
        bool requested;
    };
    // The variable is read at construction, so each value gets its own core. A null value stands
    // for an unset variable, and just "1" counts as a request.
    for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"yes", false}, Case{"1", true}}) {
        m_pGame.reset();
        if (c.value)
            setenv("FAIRHAVEN_DEVELOPER", c.value, 1);
        else
            unsetenv("FAIRHAVEN_DEVELOPER");
        m_pGame = std::make_unique<qim::cGame>();
        EXPECT_EQ(m_pGame->m_bDeveloperRequested, c.requested) << (c.value ? c.value : "unset");
        // A request alone does not enable the console.
        EXPECT_FALSE(m_pGame->m_bConsoleEnabled);
    }
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("FAIRHAVEN_DEVELOPER");
}

// A fixed step is 1/30 s. Update adds the frame time to an accumulator, ticks at most once, and
// keeps the part below one step. With frames of 0.02 s the sum is 0.02 (no tick), then 0.04 (tick,
// about 0.0067 left), then about 0.0267 (no tick), then about 0.0467 (tick).
TEST_F(Game, AtMostOneFixedTickPerFrameWithTheFractionCarried) {
    struct Case {
        float dt;
        int frames;
        int ticks;
        float remainder; // < 0: only "below one step" is checked
        int slack;       // float steps may put a tick one frame later
    };
    const Case cases[] = {
        {0.05f, 10, 10, -1.0f, 0}, // one tick every frame
        {0.1f, 10, 10, -1.0f, 0},  // surplus steps dropped: 10 ticks, not 30
        {0.02f, 50, 30, -1.0f, 1}, // ticks on every second or third frame, 30 a second
        {0.01f, 3, 0, 0.03f, 0},   // below one step: nothing yet
    };
    for (const Case& c : cases) {
        m_pGame.reset();
        m_pGame = std::make_unique<qim::cGame>();
        cScreenDouble& screen = Screen("level");
        m_pGame->SetFocus("level");
        cProbeWF& probe = Probe();
        int ticksPerFrameMax = 0;
        for (int i = 0; i < c.frames; ++i) {
            // Taking the count before each Update shows a frame that ticks twice, which the total
            // alone could hide.
            const int before = screen.m_iTicks;
            m_pGame->Update(c.dt);
            ticksPerFrameMax = std::max(ticksPerFrameMax, screen.m_iTicks - before);
        }
        EXPECT_NEAR(screen.m_iTicks, c.ticks, c.slack) << "dt " << c.dt;
        EXPECT_LE(ticksPerFrameMax, 1);
        EXPECT_EQ(screen.m_iUpdates, c.frames);
        EXPECT_FLOAT_EQ(screen.m_fLastDt, c.dt);
        // The GUI ticks with the screen: each tick delivers the one the tick before posted.
        EXPECT_EQ(probe.Count(qim::WMSG_TICK), std::max(0, screen.m_iTicks - 1));
        EXPECT_LT(qim::GetTickAccumulator(), 1.0f / 30.0f);
        if (c.remainder >= 0.0f) {
            EXPECT_NEAR(qim::GetTickAccumulator(), c.remainder, 1e-6f);
        }
    }
    // A slow frame of 0.1 s ticks once and keeps only the fraction below a step.
    m_pGame.reset();
    m_pGame = std::make_unique<qim::cGame>();
    m_pGame->Update(0.05f);
    // The first frame leaves 0.05 - 1/30, about 0.0167. Adding 0.1 gives about 0.1167, from which
    // three whole steps are taken, so about 0.0167 remains again: four steps out of 0.15 s in
    // total.
    EXPECT_NEAR(qim::GetTickAccumulator(), 0.05f - 1.0f / 30.0f, 1e-6f);
    m_pGame->Update(0.1f);
    EXPECT_NEAR(qim::GetTickAccumulator(), 0.15f - 4.0f / 30.0f, 1e-6f);

    // Frame times too large to step down by 1/30 s (a stalled clock, a
    // counter jump) still give one tick and return.
    for (const float dt : {3.0e7f, std::numeric_limits<float>::infinity()}) {
        m_pGame.reset();
        m_pGame = std::make_unique<qim::cGame>();
        cScreenDouble& screen = Screen("level");
        m_pGame->SetFocus("level");
        m_pGame->Update(dt);
        EXPECT_EQ(screen.m_iTicks, 1) << dt;
        EXPECT_LT(qim::GetTickAccumulator(), 1.0f / 30.0f) << dt;
        // 0.05 s is more than one step, so this frame has to tick whatever remainder the huge one
        // left. It shows that the accumulator is still usable.
        m_pGame->Update(0.05f);
        EXPECT_EQ(screen.m_iTicks, 2) << dt;
    }
}

TEST_F(Game, APausedScreenIsDrawnButNotTickedUpdatedOrGivenInput) {
    // Any value but zero pauses, so a negative counter is tried as well.
    for (int pause : {1, -1}) {
        m_pGame.reset();
        m_pGame = std::make_unique<qim::cGame>();
        cScreenDouble& screen = Screen("level");
        m_pGame->SetFocus("level");
        cProbeWF& probe = Probe();
        // Set after SetFocus, because a successful change of focus puts the counter back to 0.
        m_pGame->m_iPauseCounter = pause;
        m_pGame->Render();
        m_pGame->Update(0.05f);
        // The probe has no handler here and consumes nothing, so it is the pause that keeps these
        // three inputs from the screen.
        m_pGame->OnKeyDown('A');
        m_pGame->OnMouseDown(0, 10, 10);
        m_pGame->OnMouseMove(10, 10);
        EXPECT_EQ(screen.m_iRenders, 1) << pause;
        EXPECT_EQ(probe.Count(qim::WMSG_RENDER), 1);
        // The GUI ticked: the next tick message waits for it.
        EXPECT_EQ(m_pGame->m_pGUI->GetPostedCount(), 1u);
        EXPECT_EQ(screen.m_iTicks, 0);
        EXPECT_EQ(screen.m_iUpdates, 0);
        EXPECT_TRUE(screen.m_Inputs.empty());
        EXPECT_EQ(m_pGame->m_iFrames, 1);
    }
}

TEST_F(Game, SetFocus) {
    std::vector<std::string>& journal = m_Journal;
    cScreenDouble& menu = Screen("menu", &journal);
    cScreenDouble& map = Screen("map", &journal);
    cScreenDouble& second = Screen("map", &journal);

    // A value other than 0 makes the reset by the focus change visible.
    m_pGame->m_iPauseCounter = 3;
    m_pGame->SetFocus("menu");
    EXPECT_EQ(m_pGame->GetFocused(), &menu);
    EXPECT_EQ(m_pGame->m_iPauseCounter, 0);
    EXPECT_TRUE(HasLine(ConsoleLines(), "cGame: Set focus to widget with name 'menu'."));

    // The same name again changes nothing.
    m_pGame->m_iPauseCounter = 2;
    m_pGame->SetFocus("menu");
    EXPECT_EQ(menu.m_iFocus, 1);
    EXPECT_EQ(menu.m_iLostFocus, 0);
    EXPECT_EQ(m_pGame->m_iPauseCounter, 2);
    EXPECT_TRUE(HasLine(ConsoleLines(), "cGame: Widget with name 'menu' is focused already."));

    // The first screen of a name wins; names are case-sensitive.
    m_pGame->SetFocus("map");
    EXPECT_EQ(m_pGame->GetFocused(), &map);
    EXPECT_EQ(second.m_iFocus, 0);

    // An unknown name still takes the focus away from the current screen, but leaves the pause
    // counter alone, unlike a successful change.
    m_pGame->m_iPauseCounter = 1;
    m_pGame->SetFocus("Menu");
    EXPECT_EQ(m_pGame->GetFocused(), nullptr);
    EXPECT_EQ(m_pGame->m_iPauseCounter, 1);
    EXPECT_TRUE(HasLine(ConsoleLines(), "cGame: Widget with name 'Menu' not found."));
    // The old screen hears of its loss before the new one hears of its gain. The second "map"
    // writes to the same journal and does not appear in it.
    EXPECT_EQ(journal, (std::vector<std::string>{"focus menu", "lost menu", "focus map", "lost map"}));
}

TEST_F(Game, AScreenDeletedOutsideTheCoreLeavesNoDanglingEntry) {
    cScreenDouble* screen = &Screen("menu");
    m_pGame->SetFocus("menu");
    // The screen's destructor has to take it out of both the widget list and the focus. The frame
    // run afterwards would use freed memory if either still held it.
    delete screen;
    EXPECT_EQ(m_pGame->GetFocused(), nullptr);
    EXPECT_TRUE(m_pGame->GetWidgets().empty());
    m_pGame->Render();
    m_pGame->Update(0.05f);
}

TEST_F(Game, KeysAndCharactersGoConsoleThenGuiThenScreen) {
    // The stages list who sees the input, in order. The console takes it just when it is both
    // enabled and open: the first row stops there, while the third has an open but disabled
    // console and goes on to GUI and screen. In the paused and unfocused rows the result is 0
    // although the screen would answer 1.
    struct Case {
        bool consoleEnabled;
        bool consoleTakes;
        bool guiTakes;
        int pause;
        bool focused;
        int screenAnswer;
        int result;
        std::vector<std::string> stages;
    };
    const Case cases[] = {
        {true, true, true, 0, true, 1, 1, {}},
        {true, false, true, 0, true, 1, 1, {"gui"}},
        {false, true, false, 0, true, 1, 1, {"gui", "screen"}},
        {false, false, false, 0, true, 0, 0, {"gui", "screen"}},
        {false, false, false, 1, true, 1, 0, {"gui"}},
        {false, false, false, -2, true, 1, 0, {"gui"}},
        {false, false, false, 0, false, 1, 0, {"gui"}},
    };
    std::vector<std::string>& journal = m_Journal;
    cScreenDouble& screen = Screen("level", &journal);
    cProbeWF& probe = Probe();
    for (const Case& c : cases) {
        // Kind 0 sends a key and kind 1 a character; both must follow the same route.
        for (int kind = 0; kind < 2; ++kind) {
            if (c.focused && m_pGame->GetFocused() != &screen)
                m_pGame->SetFocus("level");
            // No screen has this name, so the failed lookup leaves nothing focused.
            if (!c.focused)
                m_pGame->SetFocus("none");
            // Focus changes write to the journal and may zero the pause counter, so the journal is
            // cleared and the counter set after them.
            journal.clear();
            m_pGame->m_iPauseCounter = c.pause;
            m_pGame->m_bConsoleEnabled = c.consoleEnabled;
            // An open console takes every key and character, a closed one none.
            SetConsoleOpen(c.consoleTakes);
            // Replaced for every pass, because it refers to the current row for its answer.
            probe.m_fnInput = [&journal, &c](int, intptr_t, intptr_t) {
                journal.push_back("gui");
                return c.guiTakes ? 1 : 0;
            };
            screen.m_iAnswer = c.screenAnswer;
            screen.m_Inputs.clear();
            const int result = kind == 0 ? m_pGame->OnKeyDown(0x41) : m_pGame->OnChar('a');
            EXPECT_EQ(result, c.result);
            std::vector<std::string> expected = c.stages;
            EXPECT_EQ(journal, expected);
            // The journal has already settled whether the screen was reached; this checks that it
            // got event 1 for a key or 3 for a character, with the code unchanged.
            if (!screen.m_Inputs.empty()) {
                EXPECT_EQ(screen.m_Inputs[0].first, kind == 0 ? 1 : 3);
                EXPECT_EQ(screen.m_Inputs[0].second, kind == 0 ? 0x41 : 'a');
            }
        }
    }
}

TEST_F(Game, PointerInputKindsPositionsAndWheelBits) {
    // At this size one GUI unit is one pixel, so only the direction of y changes: pixel row 50
    // becomes 718. Positions travel in one integer, y in the upper bits and x in the lower 16.
    m_pGame->Resize(1366, 768);
    cScreenDouble& screen = Screen("level");
    m_pGame->SetFocus("level");
    struct Routed {
        int kind;
        intptr_t a, b;
    };
    std::vector<Routed> routed;
    bool guiTakes = false;
    // The lambda holds guiTakes by reference, so setting the flag later turns the same probe into
    // one that consumes input.
    Probe().m_fnInput = [&](int kind, intptr_t a, intptr_t b) {
        routed.push_back({kind, a, b});
        return guiTakes ? 1 : 0;
    };
    // x stays, y counts from the bottom in GUI units.
    const intptr_t virtualPos = (intptr_t(768 - 50) << 16) | 100;
    // Here kind is the message number the GUI receives, and event the number the screen receives:
    // 4 for a press, 5 for a release.
    struct Case {
        bool down;
        int button;
        int kind;
        int event;
    };
    // Buttons 0 and 1 have their own message kinds for press and release. Button 2 reaches the GUI
    // as kind 0 both times, and just the screen's event number tells the two apart.
    for (const Case& c : {Case{true, 0, 6, 4}, Case{true, 1, 17, 4}, Case{true, 2, 0, 4}, Case{false, 0, 7, 5},
                          Case{false, 1, 18, 5}, Case{false, 2, 0, 5}}) {
        routed.clear();
        screen.m_Inputs.clear();
        const int result = c.down ? m_pGame->OnMouseDown(c.button, 100, 50) : m_pGame->OnMouseUp(c.button, 100, 50);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(routed.size(), 1u);
        EXPECT_EQ(routed[0].kind, c.kind) << c.down << c.button;
        EXPECT_EQ(routed[0].a, 0);
        EXPECT_EQ(routed[0].b, virtualPos);
        ASSERT_EQ(screen.m_Inputs.size(), 1u);
        // For buttons the screen is given the button number and no position, while the GUI gets
        // the position and no number.
        EXPECT_EQ(screen.m_Inputs[0], std::make_pair(c.event, intptr_t(c.button)));
    }

    // A window that takes a button keeps it from the screen ...
    guiTakes = true;
    screen.m_Inputs.clear();
    EXPECT_EQ(m_pGame->OnMouseDown(0, 1, 1), 1);
    EXPECT_EQ(m_pGame->OnMouseUp(0, 1, 1), 1);
    EXPECT_TRUE(screen.m_Inputs.empty());
    // ... but moves and wheel turns reach the screen whatever the GUI did.
    routed.clear();
    // The result is 1 because the window took the move, yet the screen receives it too.
    EXPECT_EQ(m_pGame->OnMouseMove(1300, 700), 1);
    EXPECT_EQ(m_pGame->OnMouseWheel(-120.0f), 1);
    ASSERT_EQ(routed.size(), 2u);
    EXPECT_EQ(routed[0].kind, 5);
    EXPECT_EQ(routed[0].b, (intptr_t(768 - 700) << 16) | 1300); // GUI units while a window is shown
    uint32_t bits = 0;
    const float wheel = -120.0f;
    // The float travels as its bit pattern, so it is copied bytewise and not converted to a
    // number. Going through an unsigned type keeps a 64-bit intptr_t from being sign-extended for
    // negative turns.
    std::memcpy(&bits, &wheel, sizeof bits);
    // The wheel shares kind 7 with the release of button 0. They differ in the arguments: a
    // release carries 0 and a position, the wheel its bits and 0.
    EXPECT_EQ(routed[1].kind, 7);
    EXPECT_EQ(routed[1].a, intptr_t(bits));
    EXPECT_EQ(routed[1].b, 0);
    ASSERT_EQ(screen.m_Inputs.size(), 2u);
    // The screen gets y counted from the top, 700, where the GUI got 768 - 700 = 68.
    EXPECT_EQ(screen.m_Inputs[0], std::make_pair(6, (intptr_t(700) << 16) | 1300));
    EXPECT_EQ(screen.m_Inputs[1], std::make_pair(7, intptr_t(bits)));
}

TEST_F(Game, ResizeGivesTheRendererAtLeastOneRowAndTheGuiTheSizeAsGiven) {
    m_pGame->Resize(800, 0);
    // One call leaves two different heights, 1 in the renderer and 0 in the GUI, so neither may
    // stand in for the other.
    EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 800);
    EXPECT_EQ(qim::g_pRender->GetScreenRect().height, 1);
    EXPECT_EQ(m_pGame->m_pGUI->GetViewport().height, 0);
    // The GUI then leaves coordinates unconverted.
    int x = 400, y = 300;
    m_pGame->m_pGUI->ScreenToVirtual(x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

TEST_F(Game, WithoutAFocusedScreenTheFrameIsClearedToTheBackground) {
    AttachDevice();
    m_pGame->Render();
    EXPECT_EQ(qim::g_pRender->GetDeviceRecord().m_uClearColor, 0xff003f3fu);
    EXPECT_EQ(qim_test::CountCalls(m_Gfx.Calls(), "Clear(0, 1, 0xFF003F3F, 1, 0)"), 1)
        << ::testing::PrintToString(m_Gfx.Calls());

    cScreenDouble& screen = Screen("menu");
    m_pGame->SetFocus("menu");
    m_pGame->Render();
    EXPECT_EQ(screen.m_iRenders, 1);
    // The recorded calls add up over both frames. The count staying at 1 means the core did not
    // clear when a screen had the focus: that screen has to fill the background itself.
    EXPECT_EQ(qim_test::CountCalls(m_Gfx.Calls(), "Clear("), 1);
}

TEST_F(Game, RenderKeepsTheFramesDrawStatistics) {
    AttachDevice();
    m_pGame->Render();
    m_pGame->Render();
    EXPECT_EQ(m_pGame->m_iFrames, 2);
    // Both frames are drawn alike, so the current and the previous statistics must agree.
    EXPECT_EQ(qim::g_pRender->GetFrameStats().m_iDrawCalls, qim::g_pRender->GetLastFrameStats().m_iDrawCalls);
}

TEST_F(Game, InitAndFreeRender) {
    AttachDevice();
    // A real size first, so that the zeros after FreeRender show a change.
    m_pGame->Resize(1024, 768);
    m_pGame->InitRender();
    m_pGame->FreeRender();
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_TRUE(HasLine(lines, "  cRender: Change viewport. Ok"));
    EXPECT_TRUE(HasLine(lines, "  cRender: Set hardware defaults - ok"));
    EXPECT_TRUE(HasLine(lines, "cRender: Render is Free"));
    EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 0);
    EXPECT_EQ(qim::g_pRender->GetScreenRect().height, 0);
}

// SetLocale on a small data tree; the locale scripts define a recording
// updateTextures.
class GameLocale : public Game {
protected:
    void SetUp() override {
        // The base has to run first: it creates the core, and with it the script state in which
        // updateTextures is defined below.
        Game::SetUp();
        Locale("en", "loaded = 'en'");
        Locale("de", "loaded = 'de'");
        Locale("ja", "loaded = 'ja'");
        Locale("jp", "loaded = 'jp'");
        Locale("zh-tw", "loaded = 'zh-tw'");
        Locale("broken", "error('broken locale')");
        ASSERT_EQ(qim::RunScriptString("calls = {}\n"
                                       "function updateTextures(folder) calls[#calls + 1] = folder end\n"),
                  0);
        // Deliberately left without focus, to show that locale changes reach such screens.
        m_Screen = &Screen("menu");
    }
    void Locale(const std::string& name, const std::string& script) {
        m_Folders.WriteFile("static/conf/locale_" + name + ".lua", script);
    }
    // Creates the folder by putting a small file into it.
    void Folder(const std::string& relative) { m_Folders.WriteFile("static/" + relative + "/keep", "x"); }
    std::string Calls() {
        // Joins the recorded folders and empties the list, so a call returns what was added since
        // the one before. The default "?" tells a missing value from an empty list, which gives
        // "".
        EXPECT_EQ(qim::RunScriptString("joined = table.concat(calls, '|') calls = {}"), 0);
        return qim::GetScriptString("joined", "?");
    }
    cScreenDouble* m_Screen = nullptr;
};

TEST_F(GameLocale, ScriptsFallBackToEnglish) {
    struct Case {
        std::string name;
        std::string locale;
        std::string loaded;
        bool charWrap;
        bool warned;
    };
    const Case cases[] = {
        {"de", "de", "de", false, false},
        {"ja", "ja", "ja", true, false},
        {"jp", "jp", "jp", false, false}, // only the prefixes ja, ko and zh wrap at characters
        {"zh-tw", "zh-tw", "zh-tw", true, false},
        {"ko", "en", "en", false, true}, // no script: English, no character wrap
        {"broken", "en", "en", false, true},
    };
    cProbeWF& probe = Probe();
    for (const Case& c : cases) {
        // Clears the mark of the row before, so a locale script that did not run cannot pass by
        // its old value.
        ASSERT_EQ(qim::RunScriptString("loaded = nil"), 0);
        m_pGame->SetLocale(c.name);
        EXPECT_EQ(m_pGame->m_sLocale, c.locale) << c.name;
        EXPECT_EQ(qim::GetScriptString("loaded", ""), c.loaded) << c.name;
        EXPECT_EQ(m_pGame->m_bCharWrap, c.charWrap) << c.name;
        EXPECT_EQ(HasLine(ConsoleLines(), "cGame: Locale with name " + c.name + " not found, change to en"), c.warned)
            << c.name;
    }
    // One message per row, including the two that fell back to English.
    EXPECT_EQ(probe.Count(qim::WMSG_LOCALIZE), 6);
    // Every screen hears of every change, focused or not.
    ASSERT_EQ(m_Screen->m_Inputs.size(), 6u);
    EXPECT_EQ(m_Screen->m_Inputs[0], std::make_pair(8, intptr_t(0)));
}

TEST_F(GameLocale, NamesThatCouldLeaveTheDataFolderOrTheScriptBecomeEnglish) {
    // Leaves a different mark from the English script, so the value of loaded tells which of them
    // ran.
    m_Folders.WriteFile("locale_evil.lua", "loaded = 'outside'");
    for (const std::string name : {"../locale_evil", "de'); os.exit(1) --", "", "abcdefghijklmnopq", "d e", "de/"}) {
        ASSERT_EQ(qim::RunScriptString("loaded = nil"), 0);
        m_pGame->SetLocale(name);
        EXPECT_EQ(m_pGame->m_sLocale, "en") << name;
        EXPECT_EQ(qim::GetScriptString("loaded", ""), "en") << name;
        // Refused like a missing script, and said so under the name asked for.
        EXPECT_TRUE(HasLine(ConsoleLines(), "cGame: Locale with name " + name + " not found, change to en")) << name;
    }
    // Underscore, hyphen, digits and both letter cases are allowed. Sixteen characters are still
    // accepted, while the seventeen in the list above are refused.
    EXPECT_TRUE(qim::IsValidLocaleName("zh_TW-2"));
    EXPECT_TRUE(qim::IsValidLocaleName("abcdefghijklmnop"));
}

TEST_F(GameLocale, FontAndTextureFoldersWithTheirFallbacks) {
    Calls();
    // Nothing of the locale's own: the English folders (the extra one only when there).
    m_pGame->SetLocale("de");
    // The font folder comes first, then the textures, then the extra textures if there are any.
    EXPECT_EQ(Calls(), "{StaticPath}/font/en/|{StaticPath}/texture/locale/en/");

    Folder("extra/texture/locale/en");
    m_pGame->SetLocale("de");
    EXPECT_EQ(Calls(), "{StaticPath}/font/en/|{StaticPath}/texture/locale/en/|{StaticPath}/extra/texture/locale/en/");

    // The locale's folders; its extra folder has no English fallback.
    Folder("font/de");
    Folder("texture/locale/de");
    m_pGame->SetLocale("de");
    // The English extra folder made above still exists but is not listed, as the locale now has
    // its own texture folder.
    EXPECT_EQ(Calls(), "{StaticPath}/font/de/|{StaticPath}/texture/locale/de/");
    Folder("extra/texture/locale/de");
    m_pGame->SetLocale("de");
    EXPECT_EQ(Calls(), "{StaticPath}/font/de/|{StaticPath}/texture/locale/de/|{StaticPath}/extra/texture/locale/de/");
}

TEST_F(GameLocale, AMissingUpdateTexturesIsLoggedLikeAFailedScript) {
    // With the function gone, the calls for the font and the texture folder both fail. There is no
    // extra folder here, so two failures are logged, and the locale change still runs to its end
    // and is announced.
    ASSERT_EQ(qim::RunScriptString("updateTextures = nil"), 0);
    cProbeWF& probe = Probe();
    m_pGame->SetLocale("de");
    int failures = 0;
    for (const std::string& line : ConsoleLines())
        failures += line.rfind("cScript: ", 0) == 0 && line.find("attempt to call") != std::string::npos;
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(m_pGame->m_sLocale, "de");
    EXPECT_EQ(probe.Count(qim::WMSG_LOCALIZE), 1);
}

} // namespace
