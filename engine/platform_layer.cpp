/*
 * Carries the program from start to exit on a windowing layer modelled on Win32. PlatformStart
 * brings up folders, instance lock, window, engine core, device and application in that order,
 * MainLoopPass then handles one message or one frame at a time, and PlatformShutdown takes
 * everything down. WndProc and TimerProc pass events to g_pGame and keep the state in g_Platform
 * and g_DX8 up to date. The window exists before the engine core, so handlers test g_pGame before
 * using it. Leaving goes through a posted quit message, which the start-up steps and the loop both
 * look for.
 */
#include "engine/platform_layer.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/html_log.h"
#include "engine/init_paths.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "platform/audio/audio.h"
#include "platform/host/folders.h"
#include "platform/host/host.h"
#include "platform/host/instance_lock.h"

namespace qim {

cApplication::~cApplication() = default;

cApplication* g_pApplication = nullptr;
cPlatformState g_Platform;

namespace {

const char* const kSender = "cGame";
constexpr int kIconId = 101;
constexpr int kCursorId = 105;
constexpr uintptr_t kAboutCommand = 1001;
constexpr uint32_t kWindowedStyle = plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX;
constexpr uint32_t kFullscreenStyle = plat::WS_POPUP;
// The width of the 1366:768 picture per unit of height.
constexpr float kAspect = 1.7786459f;

// The game's own cursor: an orange arrow with a dark outline.
const char* const kCursorRows[] = {
    "B...........", "BB..........", "BOB.........", "BOOB........", "BOOOB.......", "BOOOOB......", "BOOOOOB.....",
    "BOOOOOOB....", "BOOOOOOOB...", "BOOOOOOOOB..", "BOOOOOOOOOB.", "BOOOOOOBBBBB", "BOOOBOOB....", "BOOBBOOB....",
    "BOB..BOOB...", "BB...BOOB...", "B.....BOOB..", "......BOOB..", ".......BB...",
};

void RegisterCursor() {
    const int h = static_cast<int>(sizeof(kCursorRows) / sizeof(kCursorRows[0]));
    // The first row sets the width, so no other row may be shorter.
    const int w = static_cast<int>(std::strlen(kCursorRows[0]));
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = kCursorRows[y][x];
            // 'B' is the opaque outline, 'O' the opaque fill, and other characters are fully
            // transparent.
            pixels[static_cast<size_t>(y * w + x)] = c == 'B' ? 0xFF201008u : c == 'O' ? 0xFFF08020u : 0u;
        }
    plat::SetCursorImage(kCursorId, pixels.data(), w, h, 0, 0);
}

// Without a window the title is only stored, and CreateMainWindow uses it later.
void SetTitleBuffer(const std::string& text) {
    g_Platform.m_sTitle = plat::CutWindowTitle(text);
    if (g_Platform.m_hWnd)
        plat::SetWindowText(g_Platform.m_hWnd, g_Platform.m_sTitle);
}

void OnSize(plat::HWND hwnd, uintptr_t kind, intptr_t lParam) {
    // Minimising counts as losing focus: the posted message reaches OnActivate, which pauses the
    // sound. The size is not passed on, so the game keeps its last one.
    if (kind == plat::SIZE_MINIMIZED) {
        plat::PostMessage(hwnd, plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
        return;
    }
    // The maximise button of the windowed mode leads to full screen. The size message that follows
    // finds m_bFullscreen already set and goes on to the resizing below.
    if (kind == plat::SIZE_MAXIMIZED && !g_Platform.m_bFullscreen) {
        SetFullscreen(true);
        return;
    }
    if (kind != plat::SIZE_RESTORED && kind != plat::SIZE_MAXIMIZED)
        return;
    const int width = plat::LoWord(static_cast<uintptr_t>(lParam));
    const int height = plat::HiWord(static_cast<uintptr_t>(lParam));
    // A size without area reaches neither the game nor the device.
    if (width == 0 || height == 0)
        return;
    if (g_pGame)
        g_pGame->Resize(width, height);
    DX8OnWindowResized(width, height);
    g_DX8.m_bDeviceLost = true;
    g_DX8.m_bResetNeeded = true;
    // The flag is cleared before SetWindowPos, so the size message this brings does not enter the
    // branch again.
    if (g_Platform.m_bDisplayChanged) {
        g_Platform.m_bDisplayChanged = false;
        const int sw = plat::GetSystemMetrics(plat::SM_CXSCREEN);
        const int sh = plat::GetSystemMetrics(plat::SM_CYSCREEN);
        if (g_Platform.m_bFullscreen && (width != sw || height != sh))
            plat::SetWindowPos(hwnd, plat::HWND_TOPMOST, 0, 0, sw, sh, plat::SWP_SHOWWINDOW);
    }
}

void OnActivate(plat::HWND hwnd, uintptr_t wParam) {
    if (plat::LoWord(wParam) == plat::WA_INACTIVE) {
        g_Platform.m_bInactive = true;
        if (g_pGame && g_pSoundManager)
            g_pSoundManager->Pause();
        // A full-screen window is topmost and would go on covering the other programs.
        if (g_Platform.m_bFullscreen)
            plat::ShowWindow(hwnd, plat::SW_MINIMIZE); // the display mode was never changed
        plat::SetClassCursor(hwnd, plat::IDC_ARROW);
        return;
    }
    if (g_Platform.m_bFullscreen) {
        if (plat::IsIconic(hwnd))
            plat::ShowWindow(hwnd, plat::SW_RESTORE);
        // SWP_NOSIZE makes the two zero sizes ignored; only position and stacking order change.
        plat::SetWindowPos(hwnd, plat::HWND_TOPMOST, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW);
    }
    plat::SetClassCursor(hwnd, kCursorId);
    if (g_pGame && g_pSoundManager)
        g_pSoundManager->Resume();
    // The time spent inactive is not counted.
    g_Platform.m_iLastCounter = plat::QueryPerformanceCounter();
    g_Platform.m_bInactive = false;
}

// A start that cannot go on says why on the terminal and in a log of its
// own (the engine's log does not exist yet).
void ReportStartFailure(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    cHtmlLog log;
    log.Write("error", kSender, "%s", text);
}

// TERM, INT or a close during start-up: the step that ran has returned;
// the program leaves through the normal shutdown.
bool StopRequested() { return plat::IsQuitPending(); }

} // namespace

namespace {

// Makes the folder and its missing parents (private to the user, as data
// folders are); an existing one is left as it is.
void MakeFolders(const std::string& native) {
    // Starting at 1 skips the leading slash: "/home/a/b" tries "/home", "/home/a" and "/home/a/b".
    // The results of mkdir are ignored, because an existing folder fails too; the caller's stat
    // tells whether the folder is there.
    for (size_t at = 1; at <= native.size(); ++at)
        if (at == native.size() || native[at] == '/')
            mkdir(native.substr(0, at).c_str(), 0700);
}

} // namespace

// The name is bounded, so that it always fits a socket address. The data
// folder counts as a file system object: every spelling of it and every
// link to it gives the same device and inode, and so the same lock.
std::string InstanceLockName(const std::string& name, const std::string& appPath) {
    const std::string native = plat::ToNativePath(appPath);
    std::string key = native;
    struct stat st {};
    if (!native.empty()) {
        // The folder must exist before stat. Otherwise the very first start would hash the path
        // text and a second one the inode, and the two would hold different locks.
        MakeFolders(native);
        if (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            key = "dev " + std::to_string(static_cast<unsigned long long>(st.st_dev)) + " inode " +
                  std::to_string(static_cast<unsigned long long>(st.st_ino));
    }
    uint64_t hash = 1469598103934665603ull; // FNV-1a
    // The zero byte keeps name and key apart: "ab" with "c" and "a" with "bc" give different
    // input. The multiplication is meant to wrap at 64 bits.
    for (unsigned char c : name + '\0' + key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // At most 48 + 1 + 16 = 65 characters. The hash covers the whole name, so names that differ
    // only after the 48th character still get different locks.
    return name.substr(0, 48) + "." + hex;
}

// Returns kPlatformRunning when the loop may begin; anything else is the exit code. That value
// must therefore differ from the 0 that PlatformShutdown returns when a stop is requested during
// start-up.
int PlatformStart(const cPlatformSetup& setup) {
    if (setup.m_pBackend)
        plat::SetHostBackend(setup.m_pBackend);
    plat::CatchStopSignals();
    g_Platform = cPlatformState();
    const cProductIdentity& identity = setup.m_Identity;
    // The folders come first: the instance lock is keyed on {AppPath}.
    if (setup.m_bInitPaths && !InitPaths(identity.m_sAppPathSuffix)) {
        std::fprintf(stderr, "No home folder: set HOME or XDG_DATA_HOME; %s needs a folder for its data\n",
                     identity.m_sName.c_str());
        return kExitNoHome;
    }

    const std::string lockName = InstanceLockName(identity.m_sInstanceName, GetPathMacro(PathMacro::AppPath));
    const plat::InstanceLock lock = plat::AcquireInstanceLock(lockName);
    if (lock == plat::InstanceLock::Failed)
        return 0;
    // Another user's socket squatting on our name must not keep us from
    // starting: the program then runs without the single-instance guard.
    if (lock == plat::InstanceLock::AlreadyRunning &&
        plat::RaiseRunningInstance(lockName) != plat::RaiseResult::OtherUser) {
        std::fprintf(stderr, "%s is already running; raising its window\n", identity.m_sName.c_str());
        return 0;
    }
    // True only when this process took the lock, so that shutdown does not release one it never
    // held, as when another user's program has the name.
    g_Platform.m_bLocked = lock == plat::InstanceLock::Acquired;
    g_Platform.m_Identity = identity;
    g_Platform.m_sTitle = identity.m_sTitle;
    g_Platform.m_iFrequency = plat::QueryPerformanceFrequency();
    // The report is passed as an argument, so percent signs in it are not read as a format. Log
    // drops these reports until the engine core and the log exist.
    plat::SetHostReportHook([](const std::string& text) { LogError(kSender, "%s", text); });

    plat::WindowClass windowClass;
    windowClass.m_sName = identity.m_sWindowClass;
    windowClass.m_pWndProc = &WndProc;
    windowClass.m_iIconId = kIconId;
    windowClass.m_iCursorId = kCursorId;
    if (!plat::RegisterClass(windowClass)) {
        const std::string reason = plat::GetHostStartFailure();
        if (!reason.empty())
            ReportStartFailure(reason);
        return 1;
    }
    RegisterCursor();

    if (!DX8Create())
        return 2;
    if (!CreateMainWindow())
        return 3;
    // A stop found here or after a later step goes through the full shutdown, which copes with a
    // game, application or timer that was not made yet.
    if (StopRequested())
        return PlatformShutdown();

    // The pointer is not kept here: the code below and PlatformShutdown reach the object through
    // g_pGame, so the constructor has to set it.
    new cGame();
    if (StopRequested())
        return PlatformShutdown();

    DX8SetDeviceWindow(setup.m_fnDeviceWindow ? setup.m_fnDeviceWindow() : nullptr);
    if (!DX8CreateDevice()) {
        plat::MessageBox(g_Platform.m_hWnd, "Sorry, this software is not compatible with your system.",
                         g_Platform.m_sTitle, plat::MB_ICONERROR);
        return 4;
    }
    g_pGame->InitRender();
    // Size messages that came before the engine core existed did not reach it, so the client size
    // is handed over once here.
    plat::RECT client;
    plat::GetClientRect(g_Platform.m_hWnd, client);
    g_pGame->Resize(client.right - client.left, client.bottom - client.top);
    if (StopRequested())
        return PlatformShutdown();

    if (setup.m_fnCreateApplication) {
        // The global is set before Init, so code that Init calls can already reach the
        // application.
        g_pApplication = setup.m_fnCreateApplication();
        if (g_pApplication)
            g_pApplication->Init();
        if (StopRequested())
            return PlatformShutdown();
    }

    // The 500 milliseconds belong to the factor 2 in TimerProc; change one only with the other.
    g_Platform.m_uTimerId = plat::SetTimer(0, 0, 500, &TimerProc);
    // Taken last, so the first frame's time step does not include the start-up.
    g_Platform.m_iLastCounter = plat::QueryPerformanceCounter();
    return kPlatformRunning;
}

// False comes only from the quit message. A pass that finds a message runs no frame, so the queue
// is emptied before the game moves on.
bool MainLoopPass() {
    plat::MSG msg;
    if (plat::PeekMessage(msg, plat::PM_REMOVE)) {
        if (msg.message == plat::WM_QUIT)
            return false;
        plat::TranslateMessage(msg);
        plat::DispatchMessage(msg);
        return true;
    }
    // Ticks over frequency give seconds: 16000 ticks at 1000000 a second make a dt of 0.016.
    const int64_t now = plat::QueryPerformanceCounter();
    // The difference and the frequency become floats separately.
    const float dt = static_cast<float>(now - g_Platform.m_iLastCounter) / static_cast<float>(g_Platform.m_iFrequency);
    g_Platform.m_iLastCounter = now;
    if (!g_pGame)
        return true;
    // Sleeps until a message arrives instead of spinning. The counter is read again afterwards, or
    // the whole wait would reach Update as one huge step.
    if (g_Platform.m_bInactive && !g_pGame->m_bRunWhileInactive) {
        plat::WaitMessage();
        g_Platform.m_iLastCounter = plat::QueryPerformanceCounter();
        return true;
    }
    // The game goes on while the device is lost; only the drawing is skipped.
    const bool ok = FrameDue(g_pGame->m_bDrawAtRefreshOnly) && Begin();
    // FrameDue is asked before Begin, so a frame that is not due opens no scene. Begin and End
    // stay paired because both hang on ok.
    if (ok) {
        g_pGame->Render();
        End();
    }
    // Update runs between End and SwapBuffers, so the picture shown was drawn from the state
    // before this step. Without a drawn frame there is no swap either.
    g_pGame->Update(dt);
    if (ok)
        SwapBuffers();
    return true;
}

// The order matters: settings are saved while the game still exists, render resources go before
// their device, and the game outlives the window. Messages sent while the window is destroyed can
// therefore still reach g_pGame, and Log, which needs it, can still write.
int PlatformShutdown() {
    // The sound device plays out its last buffers while the rest goes.
    plat::AudioBeginClose();
    if (g_pApplication) {
        g_pApplication->SaveSettings();
        cApplication* application = g_pApplication;
        // Cleared before the delete, so code reached from the destructor finds null instead of an
        // object being torn down.
        g_pApplication = nullptr;
        delete application;
    }
    if (g_Platform.m_uTimerId) {
        plat::KillTimer(0, g_Platform.m_uTimerId);
        g_Platform.m_uTimerId = 0;
    }
    if (g_pGame)
        g_pGame->FreeRender();
    DX8ReleaseDevice();
    DestroyMainWindow();
    delete g_pGame;
    DX8Destroy();
    // Released only after the settings are saved and the window is gone; until then a new start
    // finds this program still running.
    if (g_Platform.m_bLocked) {
        plat::ReleaseInstanceLock();
        g_Platform.m_bLocked = false;
    }
    plat::SetHostReportHook(nullptr);
    return 0;
}

void PlatformReleaseAll() { PlatformShutdown(); }

int WinMain(const cPlatformSetup& setup) {
    const int start = PlatformStart(setup);
    if (start != kPlatformRunning)
        return start;
    while (MainLoopPass()) {}
    return PlatformShutdown();
}

// A case that breaks goes on to DefWindowProc, while one that returns keeps the default handling
// away. WM_CLOSE returns, so the window stays until PlatformShutdown destroys it.
plat::LRESULT WndProc(plat::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case plat::WM_DESTROY:
        plat::PostQuitMessage(0);
        break;
    case plat::WM_ENDSESSION:
        // The session ends (or the process was asked to stop): leave through
        // the normal shutdown, which saves. A cancelled end changes nothing.
        if (wParam != 0)
            plat::PostQuitMessage(0);
        return 0;
    case plat::WM_CLOSE:
        plat::PostQuitMessage(0);
        return 0;
    // A non-zero result says the background is done, so none is painted over the picture.
    case plat::WM_ERASEBKGND:
        return 1;
    case plat::WM_SIZE:
        OnSize(hwnd, wParam, lParam);
        break;
    case plat::WM_ACTIVATE:
        OnActivate(hwnd, wParam);
        break;
    case plat::WM_GETMINMAXINFO:
        if (lParam) {
            plat::MINMAXINFO* info = reinterpret_cast<plat::MINMAXINFO*>(lParam);
            info->ptMinTrackSize = plat::POINT{320, 240};
            info->ptMaxTrackSize = plat::POINT{2048, 2048};
        }
        break;
    case plat::WM_DISPLAYCHANGE:
        // Marks the device lost without asking for a reset yet; the next size message that carries
        // a real size sets m_bResetNeeded and, in full screen, fits the window to the new screen.
        g_DX8.m_bDeviceLost = true;
        g_DX8.m_bResetNeeded = false;
        g_Platform.m_bDisplayChanged = true;
        break;
    case plat::WM_KEYDOWN:
        if (g_pGame)
            g_pGame->OnKeyDown(static_cast<int>(wParam));
        break;
    case plat::WM_CHAR:
        if (g_pGame)
            g_pGame->OnChar(static_cast<int>(wParam));
        break;
    case plat::WM_SYSCOMMAND: {
        // Compared before masking: 1001 is 0x3E9, which the mask would turn into 0x3E0. Win32 uses
        // the low four bits of its own commands internally, hence the mask for those.
        if (wParam == kAboutCommand) {
            plat::ShowAboutBox(hwnd, "About", g_Platform.m_Identity.m_sAboutText);
            return 0;
        }
        const uintptr_t command = wParam & 0xFFF0;
        // Returning here keeps the menu key from opening the system menu, and the screen saver and
        // monitor power-down from starting.
        if (command == plat::SC_KEYMENU || command == plat::SC_SCREENSAVE || command == plat::SC_MONITORPOWER)
            return 0;
        break;
    }
    case plat::WM_MOUSEMOVE:
        if (g_pGame)
            g_pGame->OnMouseMove(plat::GetXLParam(lParam), plat::GetYLParam(lParam));
        break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
        if (g_pGame) {
            const int button = message == plat::WM_LBUTTONDOWN ? 0 : message == plat::WM_MBUTTONDOWN ? 1 : 2;
            g_pGame->OnMouseDown(button, plat::GetXLParam(lParam), plat::GetYLParam(lParam));
        }
        break;
    case plat::WM_LBUTTONUP:
    case plat::WM_MBUTTONUP:
    case plat::WM_RBUTTONUP:
        if (g_pGame) {
            const int button = message == plat::WM_LBUTTONUP ? 0 : message == plat::WM_MBUTTONUP ? 1 : 2;
            g_pGame->OnMouseUp(button, plat::GetXLParam(lParam), plat::GetYLParam(lParam));
        }
        break;
    case plat::WM_MOUSEWHEEL:
        // The sign is turned round: a wheel delta of 120 reaches the game as -120.
        if (g_pGame)
            g_pGame->OnMouseWheel(-static_cast<float>(plat::GetWheelDeltaWParam(wParam)));
        break;
    default:
        break;
    }
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

void TimerProc(plat::HWND, uint32_t, uintptr_t, uint32_t) {
    if (!g_pGame)
        return;
    // The timer fires twice a second, so 30 frames counted mean 60 per second.
    g_pGame->m_iFps = g_pGame->m_iFrames * 2;
    g_pGame->m_iFrames = 0;
    // The window is created windowed, and the script's choice is applied once, at the first tick
    // with the engine core present. If runWindowed is true, SetFullscreen finds nothing to change.
    if (g_Platform.m_bWindowModePending) {
        // The settings script ran when the engine core was made.
        SetFullscreen(!GetScriptBool("runWindowed", false));
        g_Platform.m_bWindowModePending = false;
    }
}

bool IsFullscreen() { return g_Platform.m_bFullscreen; }

uint32_t CalcWindowRect(bool fullscreen, plat::RECT& rect) {
    if (fullscreen) {
        rect = plat::RECT{0, 0, plat::GetSystemMetrics(plat::SM_CXSCREEN), plat::GetSystemMetrics(plat::SM_CYSCREEN)};
        return kFullscreenStyle;
    }
    plat::RECT work;
    plat::GetWorkArea(work);
    const int w = work.right - work.left;
    const int h = work.bottom - work.top;
    // Adds caption and borders to a client size, to give the size of the whole window.
    auto outer = [](int clientWidth, int clientHeight, int& outerWidth, int& outerHeight) {
        plat::RECT r{0, 0, clientWidth, clientHeight};
        plat::AdjustWindowRectEx(r, kWindowedStyle, false, 0);
        outerWidth = r.right - r.left;
        outerHeight = r.bottom - r.top;
    };
    int ow = 0, oh = 0;
    outer(1366, 768, ow, oh);
    // When 1366 by 768 does not fit, one size is derived from the width and one from the height.
    // With a work area of 1366 by 728, dialog frame 3, caption 22 and sizing frame 4, the first
    // client size is 1360 by 764 and the second 1245 by 700. The first is taller than the 736
    // allowed, so the second is taken.
    if (oh > h || ow > w) {
        const int dlgFrame = plat::GetSystemMetrics(plat::SM_CYDLGFRAME);
        const int widthFitW = w - 2 * dlgFrame;
        const int widthFitH = static_cast<int>(static_cast<float>(widthFitW) / kAspect);
        const int heightFitH = h - plat::GetSystemMetrics(plat::SM_CYCAPTION) - 2 * dlgFrame;
        const int heightFitW = static_cast<int>(static_cast<float>(heightFitH) * kAspect);
        int aw = 0, ah = 0, bw = 0, bh = 0;
        outer(widthFitW, widthFitH, aw, ah);
        outer(heightFitW, heightFitH, bw, bh);
        if (aw > w + 2 * plat::GetSystemMetrics(plat::SM_CXFRAME) ||
            ah > h + 2 * plat::GetSystemMetrics(plat::SM_CYFRAME)) {
            ow = bw;
            oh = bh;
        } else {
            ow = aw;
            oh = ah;
        }
    }
    const int left = (w - ow) / 2;
    const int top = (h - oh) / 2;
    rect = plat::RECT{left, top, left + ow, top + oh};
    return kWindowedStyle;
}

void SetFullscreen(bool fullscreen) {
    if (g_Platform.m_bFullscreen == fullscreen)
        return;
    // Set before the window changes, because OnSize reads it when the size message comes back.
    g_Platform.m_bFullscreen = fullscreen;
    plat::RECT rect;
    // Setting GWL_STYLE replaces the whole style, and neither style from CalcWindowRect contains
    // WS_VISIBLE, so it is added below.
    const uint32_t style = CalcWindowRect(fullscreen, rect);
    // Full screen is a borderless topmost window over the whole screen; the
    // display mode is never changed. The size change comes back as WM_SIZE.
    plat::SetWindowLong(g_Platform.m_hWnd, plat::GWL_STYLE, style | plat::WS_VISIBLE);
    plat::SetWindowPos(g_Platform.m_hWnd, fullscreen ? plat::HWND_TOPMOST : plat::HWND_NOTOPMOST, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, plat::SWP_SHOWWINDOW);
}

bool CreateMainWindow() {
    LogInfo(kSender, "CreateWindow Started...");
    plat::RECT rect;
    const uint32_t style = CalcWindowRect(false, rect);
    uint32_t flags = 0;
    const plat::GfxConfig config = plat::GetGfxConfig();
    const char* forced = std::getenv("FAIRHAVEN_GFX");
    // The variable counts only when it is exactly "soft", and strcmp is not reached when it is
    // unset.
    const bool softwareOnly =
        config.eBackend == plat::GfxBackend::Software || (forced && std::strcmp(forced, "soft") == 0);
    // The first two device attempts draw through OpenGL in this window.
    if (!softwareOnly)
        flags |= plat::CREATE_OPENGL;
    g_Platform.m_hWnd = plat::CreateWindow(g_Platform.m_Identity.m_sWindowClass, g_Platform.m_sTitle, style, rect.left,
                                           rect.top, rect.right - rect.left, rect.bottom - rect.top, flags);
    if (!g_Platform.m_hWnd) {
        LogError(kSender, "CreateWindowEx failed!");
        return false;
    }
    LogInfo(kSender, "CreateWindowEx... Ok");
    plat::AppendSystemMenu(g_Platform.m_hWnd, plat::MF_SEPARATOR, 0, std::string());
    plat::AppendSystemMenu(g_Platform.m_hWnd, plat::MF_STRING, kAboutCommand, "&About");
    plat::ShowWindow(g_Platform.m_hWnd, plat::SW_SHOWNORMAL);
    plat::SetActiveWindow(g_Platform.m_hWnd);
    plat::UpdateWindow(g_Platform.m_hWnd);
    LogInfo(kSender, "Resizing and Updating Window... Ok");
    return true;
}

void DestroyMainWindow() {
    if (g_Platform.m_hWnd) {
        plat::DestroyWindow(g_Platform.m_hWnd);
        g_Platform.m_hWnd = 0;
        LogInfo(kSender, "DestroyWindow... Ok");
    }
    plat::MSG msg;
    // Drops what is queued without dispatching it, including the quit that WM_DESTROY posts; left
    // there, it would end a later loop at once.
    while (plat::PeekMessage(msg, plat::PM_REMOVE)) {}
    LogInfo(kSender, "Clear message's queue... Ok");
}

// 1 means only that "more_games" opened its address; the other commands give 0 whether they did
// anything or not. Null counts as an empty command.
int SendHostCommand(const char* text) {
    const std::string command = text ? text : "";
    if (command == "exit") {
        plat::PostQuitMessage(0);
        return 0;
    }
    if (command == "OnGameStart") {
        if (g_pGame)
            g_pGame->SetTitle(GetLocalizedText("GameTitleVX"));
        return 0;
    }
    if (command == "more_games")
        return plat::OpenAddress(GetMoreGamesAddress()) ? 1 : 0;
    // The first '=' splits, so "title=a=b" sets the title "a=b". The part before it must be
    // exactly "title".
    const size_t equals = command.find('=');
    if (equals != std::string::npos && command.compare(0, equals, "title") == 0)
        SetTitleBuffer(command.substr(equals + 1));
    return 0;
}

std::string GetMoreGamesAddress() {
    return GetScriptString("moreGamesAddress", g_Platform.m_Identity.m_sMoreGamesAddress);
}

// An unknown name gives 0, which is also what "HWND" gives while there is no window.
intptr_t GetHostProperty(const char* name) {
    if (!name)
        return 0;
    if (std::strcmp(name, "HWND") == 0)
        return g_Platform.m_hWnd;
    if (std::strcmp(name, "double_click") == 0)
        return 333;
    return 0;
}

// The result points into a static buffer that the next call overwrites, so a caller that keeps it
// must copy it. strncpy does not end a cut text, hence the explicit zero; at most 84 characters
// remain.
const char* GetSystemLanguage() {
    static char s_Language[85];
    const std::string language = plat::GetUserLanguage();
    std::strncpy(s_Language, language.empty() ? "en" : language.c_str(), sizeof s_Language - 1);
    s_Language[sizeof s_Language - 1] = '\0';
    return s_Language;
}

} // namespace qim
