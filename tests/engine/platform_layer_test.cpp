/*
 * Runs the platform layer against a fake host and a fake graphics device, so that start-up, the
 * message loop and shutdown can be checked without a real display. A test sets the conditions in
 * m_Setup, m_Host or the settings file, starts the platform, pushes host events and runs passes so
 * that they are handled. It then reads the outcome from the host's records, the engine's globals,
 * the journal of the application object or the HTML log. The globals are shared by the whole
 * process, so a test that starts more than once calls PlatformReleaseAll() between the starts, and
 * a competing second instance runs in a forked child.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "app/product_identity.h"
#include "engine/gui.h"
#include "engine/path.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "platform/host/folders.h"
#include "platform/host/instance_lock.h"
#include "tests/support/core_fixture.h"

namespace {

using qim_test::ConsoleLines;
using qim_test::cPlatformFixture;
using qim_test::cScreenDouble;
using qim_test::HasLine;

// The application object as the platform layer sees it.
class cApplicationDouble : public qim::cApplication {
public:
    // The journal is held by reference and the destructor still writes to it, so it has to outlive
    // this object.
    explicit cApplicationDouble(std::vector<std::string>& journal) : m_Journal(journal) {}
    ~cApplicationDouble() override { m_Journal.push_back("delete"); }
    int Init() override {
        // Made after the device and the engine core, before the timer.
        m_Journal.push_back(std::string("init") + (qim::g_pGame && qim::g_DX8.m_pDevice ? " with device" : ""));
        return 0;
    }
    // The suffix tells when saving happens: it appears only while the game, the renderer and the
    // window handle all still exist. A shutdown that took one of them down first would leave a
    // bare "save" and fail the comparisons.
    int SaveSettings() override {
        m_Journal.push_back(std::string("save") +
                            (qim::g_pGame && qim::g_pRender && qim::g_Platform.m_hWnd ? " with core and window" : ""));
        return 0;
    }

private:
    std::vector<std::string>& m_Journal;
};

// Leaves the start to each test, because the setup, the settings file and the injected faults have
// to be in place before it.
class PlatformLayer : public cPlatformFixture {
protected:
    // Only fills in the setup, so it has to come before Start(). The object is made with new and
    // not deleted here; the "delete" entry in the journal shows that the platform layer destroys
    // it.
    void WithApplication() {
        m_Setup.m_fnCreateApplication = [this]() -> qim::cApplication* { return new cApplicationDouble(m_Journal); };
    }
    // Runs passes until the loop ends; false when it did not within the limit.
    bool RunToQuit(int limit = 50) {
        // A pass that returns false means the loop has ended. The limit turns a quit that does not
        // come into a failed test instead of a hang.
        for (int i = 0; i < limit; ++i)
            if (!PassAfter(1))
                return true;
        return false;
    }
    // Reads the file anew on each call, so a test can look at the log of a running platform as
    // well as at the closed one after shutdown.
    std::string Html() const { return qim_test::cTempFolders::ReadFile(m_Folders.App() + "/_log.html"); }
    // The name depends on the AppPath macro at the time of the call. The test that changes the
    // macro does so in a forked child, which leaves the name computed here unchanged.
    std::string LockName() const {
        return qim::InstanceLockName(m_Setup.m_Identity.m_sInstanceName, qim::GetPathMacro(qim::PathMacro::AppPath));
    }

    std::vector<std::string> m_Journal;
};

TEST_F(PlatformLayer, StartUpFailuresGiveTheirExitCodes) {
    enum Fault { HostCannotStart, NoDeviceLibrary, NoWindow, NoDevice };
    struct Case {
        Fault fault;
        int code;
    };
    // The exit code tells which step failed, 1 to 4 in the order in which the steps are listed.
    for (const Case& c : {Case{HostCannotStart, 1}, Case{NoDeviceLibrary, 2}, Case{NoWindow, 3}, Case{NoDevice, 4}}) {
        // Both switches are set from the current case, which also clears the fault of the round
        // before.
        m_Host.SetStartFails(c.fault == HostCannotStart);
        m_Host.SetCreateFails(c.fault == NoWindow);
        m_Gfx.Reset();
        if (c.fault == NoDevice)
            m_Gfx.FailNext("CreateDevice", plat::kErrNotAvailable, 3);
        // The null factory outlasts this start, so the end of the round installs the fake one
        // again; otherwise the NoWindow case would stop at the missing library with code 2.
        if (c.fault == NoDeviceLibrary)
            plat::SetGfxFactoryOverride([](uint32_t) -> plat::IGfx* { return nullptr; });
        // The host's list grows over the rounds, so the check compares with the count before the
        // start: the first three rounds add 0 boxes, the last adds 1.
        const size_t boxes = m_Host.MessageBoxes().size();
        EXPECT_EQ(StartCode(), c.code);
        // Only the missing device is told to the user.
        ASSERT_EQ(m_Host.MessageBoxes().size(), boxes + (c.fault == NoDevice ? 1 : 0));
        if (c.fault == NoDevice) {
            const plat::fake::RecordedMessageBox& box = m_Host.MessageBoxes().back();
            EXPECT_EQ(box.m_sText, "Sorry, this software is not compatible with your system.");
            EXPECT_EQ(box.m_sCaption, "Fairhaven Keepsake Edition");
            EXPECT_EQ(box.m_uType, plat::MB_ICONERROR);
        }
        // A failed start is released like a good one, so the next round begins without a game
        // object.
        qim::PlatformReleaseAll();
        EXPECT_EQ(qim::g_pGame, nullptr);
        if (c.fault == NoDeviceLibrary)
            m_Gfx.Install();
    }
    m_Host.SetStartFails(false);
    m_Host.SetCreateFails(false);
    m_Gfx.Reset();
    // After four failed starts in one process a normal one still has to succeed, which shows that
    // they left nothing behind that blocks it.
    EXPECT_EQ(StartCode(), qim::kPlatformRunning);
}

TEST_F(PlatformLayer, ASecondStartEndsWithZeroAndRaisesTheFirst) {
    Start();
    Settle();
    const int raises = m_Host.RaiseCount();
    // The second instance needs a process of its own, since the engine's globals and the lock of
    // this one are in use by the first.
    const pid_t pid = fork();
    if (pid == 0) {
        // This copy of the first instance's lock is not the second's.
        plat::ReleaseInstanceLock();
        // A host of its own separates the child's window from the first instance's, so HasWindow()
        // tells whether the refused start got as far as opening one.
        plat::fake::cFakeHost host;
        qim::cPlatformSetup setup = m_Setup;
        setup.m_pBackend = &host;
        // Expectations that fail in the child would not reach the parent's test result, so the
        // outcome travels as the exit status. _exit also keeps the child from running the test
        // program's exit handlers.
        _exit(qim::PlatformStart(setup) == 0 && !host.HasWindow() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child has ended by now, so its request is already waiting and one pass of the first
    // instance is enough to raise the window.
    Pass();
    EXPECT_EQ(m_Host.RaiseCount(), raises + 1);
}

// The lock name has to come from the folder itself and not from its spelling, or two programs
// could write to the same data.
TEST_F(PlatformLayer, TheSameDataFolderUnderAnotherSpellingOrThroughALinkIsRefused) {
    const std::string link = m_Folders.Root() + "/link-to-app";
    ASSERT_EQ(symlink(m_Folders.App().c_str(), link.c_str()), 0);
    Start();
    Settle();
    for (const std::string& spelling :
         {m_Folders.Root() + "/./app", m_Folders.Root() + "//app/", m_Folders.App() + "/conf/..", link}) {
        const pid_t pid = fork();
        if (pid == 0) {
            plat::ReleaseInstanceLock(); // the first instance's copy
            plat::fake::cFakeHost host;
            qim::cPlatformSetup setup = m_Setup;
            setup.m_pBackend = &host;
            // Changes the child's copy of the macro only. The parent keeps its own folder, which
            // the LockName() calls below rely on.
            qim::SetPathMacro(qim::PathMacro::AppPath, plat::FromNativePath(spelling));
            _exit(qim::PlatformStart(setup) == 0 && !host.HasWindow() ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << spelling << " ran as a second instance";
    }
    // Another data folder is another instance's.
    const std::string other = m_Folders.Root() + "/other";
    EXPECT_NE(qim::InstanceLockName(m_Setup.m_Identity.m_sInstanceName, plat::FromNativePath(other)), LockName());
    // The link and the folder give one name, so the equality holds between processes started
    // through either path.
    EXPECT_EQ(qim::InstanceLockName(m_Setup.m_Identity.m_sInstanceName, plat::FromNativePath(link)), LockName());
}

TEST_F(PlatformLayer, TheSettingsScriptOnlySetsValues) {
    // Each reach for the files, the process or another script fails where
    // it stands; what the script set before it counts.
    for (const char* call : {"os.exit(7)",
                             "io.open('"
                             "escaped.txt', 'w')",
                             "dofile('x.lua')", "loadfile('x.lua')", "require('x')", "_G.os.exit(7)",
                             "load('os.exit(7)')()", "getmetatable('').__index.x = 1 debug.getinfo(1)"}) {
        SCOPED_TRACE(call);
        WriteSettings(std::string("runWindowed = true\nlastMode = string.format('%i', 2)\n") + call +
                      "\nshowTips = false\n");
        Start();
        // The fallback is the opposite of what the script sets, so a value that was not taken over
        // would show.
        EXPECT_TRUE(qim::GetScriptBool("runWindowed", false));
        EXPECT_EQ(qim::GetScriptInt("lastMode", 0), 2);
        EXPECT_TRUE(qim::GetScriptBool("showTips", true));
        EXPECT_NE(Html().find("settings.lua:3:"), std::string::npos) << Html();
        // The settings are read during the start, so the platform has to go down before the next
        // round's script can count.
        qim::PlatformReleaseAll();
    }
    // The path in the io.open call is relative, so a file that was made after all would lie in the
    // working directory.
    EXPECT_FALSE(std::ifstream("escaped.txt").good());
}

TEST_F(PlatformLayer, AFirstStartWithoutSettingsKeepsTheDefaultsAndWarnsOfNothing) {
    Start();
    EXPECT_TRUE(qim::GetScriptBool("showTips", true));
    // Stricter than looking for a warning: the log may not mention the settings file in any way.
    EXPECT_EQ(Html().find("settings.lua"), std::string::npos) << Html();
    EXPECT_EQ(Html().find("class=\"warning\""), std::string::npos) << Html();
}

TEST_F(PlatformLayer, ASettingsScriptThatNeverEndsIsStoppedAndTheStartGoesOn) {
    // The limit is a global of the engine. The destructor puts the default back however the test
    // body is left, so later tests do not run with a tenth of a second.
    struct sLimit {
        sLimit() { qim::SetScriptTimeLimit(0.1); }
        ~sLimit() { qim::SetScriptTimeLimit(qim::kDefaultScriptTimeLimit); }
    } limit;
    WriteSettings("runWindowed = true\nwhile true do end\n");
    Start();
    EXPECT_NE(Html().find("settings.lua:2: script ran too long"), std::string::npos) << Html();
    // What ran before the loop counts; the rest of the start-up follows.
    EXPECT_TRUE(qim::GetScriptBool("runWindowed", false));
    EXPECT_NE(qim::g_DX8.m_pDevice, nullptr);
    FocusScreen();
    // One pass that adds exactly one frame shows that the main loop works normally after the
    // script was stopped.
    const int frames = qim::g_pGame->m_iFrames;
    PassAfter(20);
    EXPECT_EQ(qim::g_pGame->m_iFrames, frames + 1);
}

TEST_F(PlatformLayer, ACloseDuringStartUpEndsItAfterTheStepThroughTheSavingShutdown) {
    // The close button is pressed while the application object starts.
    struct cClosingApplication : cApplicationDouble {
        cClosingApplication(std::vector<std::string>& journal, plat::fake::cFakeHost& host)
            : cApplicationDouble(journal),
              m_Host(host) {}
        // The close is pushed before the base Init() writes its journal entry, yet the expected
        // journal starts with "init with device": the running step is completed before the close
        // takes effect.
        int Init() override {
            m_Host.PushClose();
            return cApplicationDouble::Init();
        }
        plat::fake::cFakeHost& m_Host;
    };
    m_Setup.m_fnCreateApplication = [this]() -> qim::cApplication* {
        return new cClosingApplication(m_Journal, m_Host);
    };
    // The start itself returns 0 and has already saved, deleted the application and closed the
    // window; the test calls no PlatformShutdown().
    EXPECT_EQ(StartCode(), 0);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"init with device", "save with core and window", "delete"}));
    EXPECT_EQ(qim::g_pGame, nullptr);
    EXPECT_FALSE(m_Host.HasWindow());
    EXPECT_NE(Html().find("DestroySoundManager"), std::string::npos);
    // Taking the lock proves that it was given up. The test then holds it itself and has to
    // release it again.
    EXPECT_EQ(plat::AcquireInstanceLock(LockName()), plat::InstanceLock::Acquired);
    plat::ReleaseInstanceLock();
}

TEST_F(PlatformLayer, StartUpOpensTheWindowAndTheDevice) {
    WithApplication();
    Start();
    EXPECT_EQ(m_Journal, std::vector<std::string>{"init with device"});
    ASSERT_TRUE(m_Host.HasWindow());
    EXPECT_EQ(m_Host.Titles().front(), "Fairhaven Keepsake Edition");
    EXPECT_TRUE(m_Host.IsShown());
    EXPECT_TRUE(m_Host.IsOpenGL());
    EXPECT_FALSE(m_Host.IsFullscreen());
    EXPECT_EQ(m_Host.ClientWidth(), 1366);
    EXPECT_EQ(m_Host.ClientHeight(), 768);
    EXPECT_EQ(m_Host.Cursor(), 105);
    EXPECT_TRUE(m_Host.HasCursorImage(105));
    EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 1366);
    EXPECT_EQ(qim::g_pGame->m_pGUI->GetViewport().height, 768);
    EXPECT_EQ(qim::GetHostProperty("HWND"), m_Host.Window());

    // The window's own lines come before the log exists; then the core's.
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_FALSE(HasLine(lines, "cGame: CreateWindow Started..."));
    std::vector<std::string> expected = {"cGame: System paths:",
                                         "cScript: CreateScript: Ok",
                                         "CreateRender: Ok",
                                         "CreateSoundManager: Ok",
                                         "  DX8: Attempt #0 to create Direct3D device",
                                         "DX8: Depth&stencil surface not used",
                                         "  cRender: Change viewport. Ok",
                                         "  cRender: Set hardware defaults - ok"};
    // Matches the expected lines as a subsequence: the index moves on only when the next expected
    // line turns up, so other lines may stand between them but the order has to hold. If one is
    // missing, the index stops there and the message names it.
    size_t at = 0;
    for (const std::string& line : lines)
        if (at < expected.size() && line == expected[at])
            ++at;
    EXPECT_EQ(at, expected.size()) << "missing or out of order: " << (at < expected.size() ? expected[at] : "");
}

TEST_F(PlatformLayer, ShutdownSavesThenTakesEverythingDownInOrder) {
    WithApplication();
    Start();
    m_Host.PushClose();
    ASSERT_TRUE(RunToQuit());
    // The end of the loop and the taking down are two steps: the loop reports the quit, and this
    // call does the rest and returns the exit code.
    EXPECT_EQ(qim::PlatformShutdown(), 0);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"init with device", "save with core and window", "delete"}));
    EXPECT_EQ(qim::g_pApplication, nullptr);
    EXPECT_EQ(qim::g_pGame, nullptr);
    EXPECT_EQ(qim::g_DX8.m_pDevice, nullptr);
    EXPECT_EQ(qim::g_DX8.m_pD3D, nullptr);
    EXPECT_FALSE(m_Host.HasWindow());
    // The lock is free again.
    EXPECT_EQ(plat::AcquireInstanceLock(LockName()), plat::InstanceLock::Acquired);
    plat::ReleaseInstanceLock();

    // Read after the shutdown, because the closing tag is the last text expected.
    const std::string html = Html();
    size_t at = 0;
    // Each search starts where the last text was found, which checks the order as well as the
    // presence. The apostrophe appears as &#39; because the log escapes its text for HTML.
    for (const char* text : {"Render is Free", "DestroyWindow... Ok", "Clear message&#39;s queue... Ok", "Destroyed.",
                             "DestroyRender", "DestroyScript", "DestroySoundManager", "</html>"}) {
        const size_t found = html.find(text, at);
        ASSERT_NE(found, std::string::npos) << text;
        at = found;
    }
    EXPECT_EQ(html.find("Device not freed"), std::string::npos);
}

TEST_F(PlatformLayer, ASessionEndLeavesThroughTheSavingShutdownAndACancelledOneIsIgnored) {
    WithApplication();
    Start();
    // A zero wParam in WM_ENDSESSION means that the session is not ending after all, so the loop
    // has to survive the ten passes that follow.
    plat::PostMessage(qim::g_Platform.m_hWnd, plat::WM_ENDSESSION, 0, 0); // cancelled
    EXPECT_FALSE(RunToQuit(10));
    m_Host.PushEndSession();
    ASSERT_TRUE(RunToQuit());
    qim::PlatformShutdown();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"init with device", "save with core and window", "delete"}));
}

TEST_F(PlatformLayer, TheFirstTimerTickAppliesTheSettingsWindowMode) {
    struct Case {
        const char* settings; // null: no settings file
        bool fullscreen;
    };
    // The number 1 is not accepted as a boolean, so "runWindowed = 1" ends like a missing setting:
    // full screen.
    for (const Case& c : {Case{nullptr, true}, Case{"runWindowed = true", false}, Case{"runWindowed = false", true},
                          Case{"runWindowed = 1", true}}) {
        qim::PlatformReleaseAll();
        if (c.settings)
            WriteSettings(c.settings);
        else
            RemoveSettings();
        Start();
        FocusScreen();
        // 24 passes of 20 ms make 480 ms, and the window is still in windowed mode whatever the
        // settings say. The five passes after the check bring the total to 580 ms, so the tick
        // that applies the mode falls between the two.
        for (int ms = 0; ms < 480; ms += 20)
            PassAfter(20);
        EXPECT_FALSE(qim::IsFullscreen()) << (c.settings ? c.settings : "none");
        for (int ms = 0; ms < 100; ms += 20)
            PassAfter(20);
        Settle();
        const char* name = c.settings ? c.settings : "none";
        EXPECT_EQ(qim::IsFullscreen(), c.fullscreen) << name;
        EXPECT_EQ(m_Host.IsFullscreen(), c.fullscreen) << name;
        EXPECT_FALSE(qim::g_Platform.m_bWindowModePending);
        if (c.fullscreen) {
            EXPECT_EQ(m_Host.Topmost(), 1);
            // The new size reached the core and the device.
            EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 1920);
            EXPECT_EQ(qim::g_pRender->GetScreenRect().height, 1080);
            // The window and the renderer have the new size already; the device's back buffer gets
            // a few more passes to follow.
            for (int i = 0; i < 3; ++i)
                PassAfter(10);
            EXPECT_EQ(m_Gfx.Device()->BackBufferWidth(), 1920);
        }
    }
    // Later ticks leave the mode to the player.
    qim::SetFullscreen(false);
    for (int ms = 0; ms < 1200; ms += 20)
        PassAfter(20);
    EXPECT_FALSE(qim::IsFullscreen());
}

class PlatformWindow : public cPlatformFixture {
protected:
    // Starts the platform and handles the messages left over from the start, so a test sees only
    // the effects of what it pushes itself.
    void SetUp() override {
        cPlatformFixture::SetUp();
        Start();
        m_pScreen = &FocusScreen();
        Settle();
    }
    // Set in SetUp(); records the input events that get through to the focused screen.
    cScreenDouble* m_pScreen = nullptr;
};

TEST_F(PlatformWindow, MaximisingWhileWindowedGoesFullScreenAndDeactivatingThereMinimises) {
    plat::ShowWindow(qim::g_Platform.m_hWnd, plat::SW_MAXIMIZE);
    Settle();
    EXPECT_TRUE(qim::IsFullscreen());
    EXPECT_TRUE(m_Host.IsFullscreen());
    EXPECT_EQ(m_Host.Topmost(), 1);

    // Losing the focus in full screen minimises the window, pauses the sound and brings back the
    // arrow cursor; regaining it below has to undo all three and keep the full-screen mode.
    m_Host.PushFocus(false);
    Settle();
    EXPECT_TRUE(qim::g_Platform.m_bInactive);
    EXPECT_TRUE(m_Host.IsMinimized());
    EXPECT_TRUE(qim::g_pSoundManager->IsPaused());
    EXPECT_EQ(m_Host.Cursor(), plat::IDC_ARROW);

    m_Host.PushFocus(true);
    Settle();
    EXPECT_FALSE(qim::g_Platform.m_bInactive);
    EXPECT_FALSE(m_Host.IsMinimized());
    EXPECT_TRUE(m_Host.IsFullscreen());
    EXPECT_FALSE(qim::g_pSoundManager->IsPaused());
    EXPECT_EQ(m_Host.Cursor(), 105);
}

TEST_F(PlatformWindow, MinimisingAWindowedWindowMakesItInactive) {
    // Here the window is inactive because it was minimised, without any focus message from the
    // test.
    plat::ShowWindow(qim::g_Platform.m_hWnd, plat::SW_MINIMIZE);
    Settle();
    EXPECT_TRUE(qim::g_Platform.m_bInactive);
    EXPECT_TRUE(qim::g_pSoundManager->IsPaused());
    EXPECT_FALSE(qim::IsFullscreen());
    // A minimised window's zero size is no resize.
    EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 1366);
    EXPECT_FALSE(qim::g_DX8.m_bResetNeeded);
}

TEST_F(PlatformWindow, ADisplayChangeMarksTheDeviceLostAndRefitsAFullScreenWindow) {
    qim::SetFullscreen(true);
    Settle();
    // Lets the device settle after the change to full screen, so that a lost device seen later
    // comes from the display change alone.
    for (int i = 0; i < 3; ++i)
        PassAfter(10);
    ASSERT_FALSE(qim::g_DX8.m_bDeviceLost);

    m_Host.PushDisplayChange();
    Pass();
    EXPECT_TRUE(qim::g_DX8.m_bDeviceLost);
    EXPECT_FALSE(qim::g_DX8.m_bResetNeeded);
    EXPECT_TRUE(qim::g_Platform.m_bDisplayChanged);

    // The screen grew; the size that follows puts the window over all of it.
    m_Host.SetScreen(2560, 1440);
    // The message still carries the old 1920 x 1080. The window nevertheless ends at 2560 x 1440,
    // because a size that arrives while m_bDisplayChanged is set leads to a new fit to the screen
    // and clears the flag.
    m_Host.PushSize(int(plat::SIZE_RESTORED), 1920, 1080);
    Settle();
    EXPECT_FALSE(qim::g_Platform.m_bDisplayChanged);
    EXPECT_EQ(m_Host.ClientWidth(), 2560);
    EXPECT_EQ(m_Host.ClientHeight(), 1440);
    EXPECT_EQ(qim::g_pRender->GetScreenRect().width, 2560);
}

TEST_F(PlatformWindow, TrackingSizes) {
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    m_Host.GetSizeLimits(minW, minH, maxW, maxH);
    // 320 x 240 to 2048 x 2048 outer, less the frame {caption 23, frame 3}.
    EXPECT_EQ(minW, 320 - 6);
    EXPECT_EQ(minH, 240 - 23 - 6);
    EXPECT_EQ(maxW, 2048 - 6);
    EXPECT_EQ(maxH, 2048 - 23 - 6);
}

TEST_F(PlatformWindow, MouseAndKeyMessagesReachTheEngineCore) {
    m_Host.PushButton(true, 1, 30, 40);
    m_Host.PushButton(false, 2, 30, 40);
    m_Host.PushWheel(1.0f);
    m_Host.PushKeyDown(plat::VK_ESCAPE);
    Settle();
    // The wheel value travels as the bit pattern of a float inside an integer parameter: one step
    // of 1.0 arrives as -120.0f, whose bits are 0xC2F00000. memcpy gets at the bits without
    // breaking the aliasing rules.
    float wheel = -120.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &wheel, sizeof bits);
    // Mouse moves are left out, so the comparison covers the button, wheel and key events alone.
    std::vector<std::pair<int, intptr_t>> inputs;
    for (const auto& input : m_pScreen->m_Inputs)
        if (input.first != qim::WIDGET_EVENT_MOUSE_MOVE)
            inputs.push_back(input);
    // Five entries for four pushes: the Escape key arrives both as a key, {1, VK_ESCAPE}, and as
    // the character 27.
    const std::vector<std::pair<int, intptr_t>> expected = {
        {4, 1}, {5, 2}, {7, intptr_t(bits)}, {1, plat::VK_ESCAPE}, {3, 27}};
    EXPECT_EQ(inputs, expected);
}

TEST_F(PlatformWindow, TheAboutBoxOpensFromItsMenuItem) {
    m_Host.PushKeyDown(plat::VK_F1);
    Settle();
    ASSERT_EQ(m_Host.AboutBoxes().size(), 1u);
    EXPECT_EQ(m_Host.AboutBoxes()[0].m_sCaption, "About");
    EXPECT_NE(m_Host.AboutBoxes()[0].m_sText.find("Version 1.0"), std::string::npos);
    EXPECT_NE(m_Host.AboutBoxes()[0].m_sText.find("Fairhaven Keepsake Edition"), std::string::npos);
    // The key that opens the box is used up by the menu and does not reach the screen as input.
    EXPECT_TRUE(m_pScreen->m_Inputs.empty());
}

TEST_F(PlatformWindow, CalcWindowRectKeepsTheAspectOnSmallWorkAreas) {
    struct Case {
        plat::RECT work;
        plat::RECT expected;
    };
    // With the frame, the full window is 1372 x 797. In 1920 x 1040 that leaves (1920 - 1372) / 2
    // = 274 and (1040 - 797) / 2 = 121. At a height of 728 the client gets 699 rows and 699 * 1366
    // / 768 = 1243 columns, so the window is 1249 wide and starts at 58. At a width of 1280 the
    // client is 1274 x 716, the window 745 high, and its top lies at 139.
    const Case cases[] = {
        {{0, 0, 1920, 1040}, {274, 121, 1646, 918}}, // fits: 1366 x 768 client, centred
        {{0, 0, 1366, 728}, {58, 0, 1307, 728}},     // too low: fitted to the height
        {{0, 0, 1280, 1024}, {0, 139, 1280, 884}},   // too narrow: fitted to the width
    };
    for (const Case& c : cases) {
        m_Host.SetWorkArea(c.work);
        plat::RECT rect;
        EXPECT_EQ(qim::CalcWindowRect(false, rect),
                  plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX);
        EXPECT_EQ(rect.left, c.expected.left) << c.work.right << "x" << c.work.bottom;
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
    // The work area is still the 1280 x 1024 of the last case; the full-screen rectangle ignores
    // it and covers the whole screen.
    plat::RECT full;
    EXPECT_EQ(qim::CalcWindowRect(true, full), plat::WS_POPUP);
    EXPECT_EQ(full.right, 1920);
    EXPECT_EQ(full.bottom, 1080);
}

TEST_F(PlatformWindow, HostCommands) {
    // Only the first equals sign separates the command from its value, so the title may contain
    // more of them.
    EXPECT_EQ(qim::SendHostCommand("title=a=b"), 0);
    EXPECT_EQ(m_Host.Titles().back(), "a=b");
    EXPECT_EQ(qim::g_Platform.m_sTitle, "a=b");

    // A title longer than the buffer is cut without splitting a pair.
    const std::string pair = "\xF0\x9F\x9A\x92"; // U+1F692, two UTF-16 units
    // 253 units and a character of two units make 255. The title comes back as the 253 alone: the
    // character is dropped whole, since half a surrogate pair would not be valid text.
    std::string longTitle(253, 'x');
    qim::SendHostCommand(("title=" + longTitle + pair).c_str());
    EXPECT_EQ(m_Host.Titles().back(), longTitle);
    // 0xC3 opens a two-byte UTF-8 sequence, but a space follows. The stray byte becomes U+FFFD,
    // and the space is kept.
    qim::SendHostCommand("title=bad \xC3 text");
    EXPECT_EQ(m_Host.Titles().back(), "bad \xEF\xBF\xBD text");

    qim::SetLocaleString("GameTitleVX", "Fairhaven: Rescue");
    // Takes the title from the locale string set just before, so the string has to be known when
    // the command arrives.
    qim::SendHostCommand("OnGameStart");
    EXPECT_EQ(m_Host.Titles().back(), "Fairhaven: Rescue");

    const size_t titles = m_Host.Titles().size();
    // Commands are matched exactly: a trailing space, an added value or other capitals make "exit"
    // an unknown command, and "titles=" is not "title=". Ignored commands return 0, post no
    // message and leave the title alone.
    for (const char* ignored : {"exit ", "exit=1", "EXIT", "score=12", "admob=fullscreen", "dialog=achievements",
                                "admob=hide", "admob=show", "admob=3", "achieve=first", "titles=x", ""}) {
        EXPECT_EQ(qim::SendHostCommand(ignored), 0);
        EXPECT_FALSE(MessageWaiting()) << ignored;
    }
    EXPECT_EQ(qim::SendHostCommand(nullptr), 0);
    EXPECT_EQ(m_Host.Titles().size(), titles);
    EXPECT_TRUE(m_Host.OpenedUrls().empty());

    // The exact word ends the loop at the next pass.
    qim::SendHostCommand("exit");
    EXPECT_FALSE(Pass());
}

TEST_F(PlatformWindow, MoreGamesOpensOnlyAWebAddress) {
    // The answer says whether the host opened it, for the menu to tell.
    EXPECT_EQ(qim::SendHostCommand("more_games"), 1);
    EXPECT_EQ(qim::GetMoreGamesAddress(), GetProductIdentity().m_sMoreGamesAddress);
    ASSERT_EQ(m_Host.OpenedUrls().size(), 1u);
    EXPECT_EQ(m_Host.OpenedUrls()[0], GetProductIdentity().m_sMoreGamesAddress);

    // A moreGamesAddress set by the script takes precedence over the one in the product identity.
    ASSERT_EQ(qim::RunScriptString("moreGamesAddress = 'https://example.org/more'"), 0);
    qim::SendHostCommand("more_games");
    ASSERT_EQ(m_Host.OpenedUrls().size(), 2u);
    EXPECT_EQ(m_Host.OpenedUrls()[1], "https://example.org/more");

    // A local path is refused: the answer is 0 and the count of opened addresses stays at 2.
    ASSERT_EQ(qim::RunScriptString("moreGamesAddress = '/usr/bin/xterm'"), 0);
    EXPECT_EQ(qim::SendHostCommand("more_games"), 0);
    EXPECT_EQ(m_Host.OpenedUrls().size(), 2u);
}

TEST_F(PlatformWindow, HostPropertiesAndTheSystemLanguage) {
    struct Case {
        const char* name;
        intptr_t value;
    };
    // Names are case-sensitive, so "hwnd" gives 0 like the unknown, empty and null names.
    for (const Case& c : {Case{"HWND", m_Host.Window()}, Case{"hwnd", 0}, Case{"double_click", 333}, Case{"locale", 0},
                          Case{"", 0}, Case{nullptr, 0}})
        EXPECT_EQ(qim::GetHostProperty(c.name), c.value) << (c.name ? c.name : "null");
    // Without this the HWND case above could pass by comparing 0 with 0.
    EXPECT_NE(qim::GetHostProperty("HWND"), 0);

    struct Language {
        const char* preferred;
        const char* code;
    };
    // The region is dropped, so "pt-BR" gives "pt", and text that is no language code, such as
    // "../x", falls back to "en".
    for (const Language& l : {Language{"de", "de"}, Language{"pt-BR", "pt"}, Language{"../x", "en"}}) {
        m_Host.SetPreferredLanguage(l.preferred);
        EXPECT_STREQ(qim::GetSystemLanguage(), l.code) << l.preferred;
    }
}

} // namespace
