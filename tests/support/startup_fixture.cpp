/*
 * Runs the program's start-up inside a test, on a fake host with software graphics, and steps it
 * frame by frame. SetUp registers the layers and fills m_Setup; the test then chooses the data for
 * {StaticPath} and calls Start. After that the input helpers queue events on m_Host, and Frame
 * moves them through the main loop. The lookups read the result from the game's globals, so they
 * need a started game, except FocusedName. TearDown clears the factories, hooks and host backend,
 * which are global and would otherwise reach the next test.
 */
#include "tests/support/startup_fixture.h"

#include "app/app_layer.h"
#include "app/game_ctrl_factory.h"
#include "app/product_identity.h"
#include "app/screen_factory.h"
#include "app/weather_hooks.h"
#include "app/window_function_factory.h"
#include "engine/ctrl.h"
#include "engine/path.h"
#include "engine/widget.h"
#include "objects/objects_layer.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "rules/rules_layer.h"
#include "scene/scene_layer.h"
#include "screens/screens_layer.h"
#include "tests/support/core_fixture.h"

#include <unistd.h>

#include <filesystem>

namespace qim_test {

std::string BuiltDataFolder() { return FAIRHAVEN_BUILT_DATA; }

void cStartupFixture::SetUp() {
    RegisterAppLayer();
    RegisterSceneLayer();
    RegisterObjectsLayer();
    RegisterRulesLayer();
    RegisterScreensLayer();
    plat::GfxConfig config;
    config.eBackend = plat::GfxBackend::Software;
    plat::SetGfxConfig(config);
    m_Host.SetScreen(1366, 768);
    m_Host.SetPreferredLanguage("en");
    m_Setup.m_pBackend = &m_Host;
    // The path macros already point at m_Folders' folders, set when the fixture was constructed,
    // or at what UseBuiltData chose before Start.
    m_Setup.m_bInitPaths = false;
    m_Setup.m_fnCreateApplication = &CreateApplication;
    m_Setup.m_Identity = GetProductIdentity();
    // The process id keeps test processes that run at the same time apart, and the test's name
    // separates tests within one process, as in "FairhavenStartup.4711.OpensMenu".
    m_Setup.m_Identity.m_sInstanceName = std::string("FairhavenStartup.") + std::to_string(getpid()) + "." +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

void cStartupFixture::TearDown() {
    // The stand-ins are the test's, not the engine core's to delete.
    m_vStandIns.clear();
    // The flag is set only after a successful start, so a test that never started, or failed to,
    // skips the release.
    if (m_bStarted)
        qim::PlatformReleaseAll();
    m_bStarted = false;
    SetScreenFactory(nullptr);
    SetWindowFunctionFactory(nullptr);
    SetGameCtrlFactory(nullptr);
    SetWeatherHooks(nullptr);
    plat::SetGfxConfig(plat::GfxConfig());
    plat::SetHostBackend(nullptr);
}

// In the program's own form: the folder of the data set's parent with
// "\data" appended, so that a script joining paths works here only when it
// works in the program.
void cStartupFixture::UseBuiltData() {
    const std::string data = BuiltDataFolder();
    const size_t slash = data.find_last_of('/');
    // The comparison covers all that follows the last slash: "/b/data" becomes "/b\data", while
    // "/b/dataset" is passed on unchanged.
    const bool named = slash != std::string::npos && data.compare(slash + 1, std::string::npos, "data") == 0;
    qim::SetPathMacro(qim::PathMacro::StaticPath, named ? data.substr(0, slash) + "\\data" : data);
}

void cStartupFixture::UseBuiltDataWith(const std::string& relative, const std::string& fixture) {
    const std::filesystem::path copy = std::filesystem::path(m_Folders.Root()) / "built_data";
    std::error_code ec;
    // Without overwrite options the copy below fails on files that exist, so a copy left by an
    // earlier call in the same test has to go first.
    std::filesystem::remove_all(copy, ec);
    std::filesystem::copy(BuiltDataFolder(), copy, std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    // The file's folder must exist in the data set, since copy_file creates none. An absolute path
    // in relative would replace the copy's path altogether instead of extending it.
    std::filesystem::copy_file(fixture, copy / relative, std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << fixture << ": " << ec.message();
    qim::SetPathMacro(qim::PathMacro::StaticPath, copy.string());
}

void cStartupFixture::Start() {
    ASSERT_EQ(qim::PlatformStart(m_Setup), qim::kPlatformRunning);
    m_bStarted = true;
}

void cStartupFixture::Frame(int milliseconds) {
    plat::MSG msg;
    // PM_NOREMOVE only looks, leaving the message for MainLoopPass. The limit of 1000 passes ends
    // the loop when the queue keeps refilling.
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    m_Host.AdvanceMs(milliseconds);
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    // This pass runs even when both loops found nothing, so a call makes at least one pass after
    // the clock has moved.
    qim::MainLoopPass();
}

void cStartupFixture::Frames(int count, int milliseconds) {
    for (int i = 0; i < count; ++i)
        Frame(milliseconds);
}

bool cStartupFixture::RunUntilFocused(const std::string& name, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (FocusedName() == name)
            return true;
        Frame();
    }
    // The loop checks before each frame, so the result of the last one is checked here. The
    // default 3000 frames of 33 ms make 99 simulated seconds.
    return FocusedName() == name;
}

// The 40 frames at the end step the clock by 1320 ms.
void cStartupFixture::StartToMenu() {
    UseBuiltData();
    Start();
    ASSERT_TRUE(RunUntilFocused("menu"));
    // Loading the menu's scene, then the window's half second of opening.
    Frames(40);
}

void cStartupFixture::Key(int vk) {
    m_Host.PushKeyDown(vk);
    m_Host.PushKeyUp(vk);
    Frame();
}

void cStartupFixture::Type(const std::string& utf8) {
    m_Host.PushText(utf8);
    Frame();
}

// Flips y, as client pixels count down from the top. On a 683 x 384 client, (683, 192) scales to
// (341.5, 96) and gives pixel (341, 288); the casts drop the fraction.
void cStartupFixture::ClientPoint(float x, float y, int& px, int& py) const {
    // GUI units on a client of another size than the virtual screen's.
    const int w = m_Host.ClientWidth(), h = m_Host.ClientHeight();
    if (w > 0 && h > 0 && (w != 1366 || h != 768)) {
        x = x * static_cast<float>(w) / 1366.0f;
        y = y * static_cast<float>(h) / 768.0f;
    }
    px = static_cast<int>(x);
    py = (h > 0 ? h : 768) - static_cast<int>(y);
}

void cStartupFixture::MovePointer(float x, float y) {
    int px = 0, py = 0;
    ClientPoint(x, y, px, py);
    m_Host.SetCursorClientPos(px, py);
    m_Host.PushMouseMove(px, py);
}

void cStartupFixture::RestPointerAt(float x, float y) {
    MovePointer(x, y);
    Frames(3);
}

void cStartupFixture::ClickAt(float x, float y, int button) {
    // Queued before the button events, so the program meets the move first, then the press and the
    // release at the same pixel.
    MovePointer(x, y);
    int px = 0, py = 0;
    ClientPoint(x, y, px, py);
    m_Host.PushButton(true, button, px, py);
    m_Host.PushButton(false, button, px, py);
    // The click is posted to the window and delivered at the next tick.
    Frames(2);
}

bool cStartupFixture::ClickControl(const std::string& window, const std::string& control) {
    qim::cWindow* found = Gui().FindWindow(window);
    qim::cCtrl* ctrl = found ? found->FindControl(control) : nullptr;
    if (!ctrl)
        return false;
    // Aims at the centre of the rectangle. The true returned below says that the click was made,
    // not that the control reacted to it.
    const qim::sRectF rect = ctrl->GetRect();
    ClickAt(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
    return true;
}

void cStartupFixture::DeleteScreen(const std::string& name) {
    // Works on a copy of the list, because a delete that takes the widget off the game's own list
    // would upset a loop over it.
    const std::vector<qim::cWidget*> widgets(qim::g_pGame->GetWidgets().begin(), qim::g_pGame->GetWidgets().end());
    for (qim::cWidget* widget : widgets)
        if (widget->GetName() == name)
            delete widget;
}

void cStartupFixture::StandInScreen(const std::string& name) {
    for (qim::cWidget* widget : qim::g_pGame->GetWidgets())
        if (widget->GetName() == name)
            return;
    m_vStandIns.push_back(std::make_unique<qim::cWidget>(name));
}

const std::string cStartupFixture::FocusedName() const {
    qim::cWidget* focused = qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr;
    return focused ? focused->GetName() : std::string();
}

// The cast is unchecked: call this only while g_pMiddle points at a cGarden.
cGarden& cStartupFixture::Garden() const { return *static_cast<cGarden*>(g_pMiddle); }

std::vector<std::string> cStartupFixture::Log() const { return ConsoleLines(); }

int cStartupFixture::FindLine(const std::string& text, int from) const {
    const std::vector<std::string> lines = Log();
    // A negative from counts as 0, and one past the end finds nothing. After a match at index 4,
    // pass 5 to find the next.
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

} // namespace qim_test
