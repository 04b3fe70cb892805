#pragma once

// The platform layer: the program's start-up and shutdown, the main loop, the
// window procedure and the 500 ms timer, the switch between windowed and
// full-screen presentation, the host-command channel, the host properties and
// the system language. Everything runs on the main thread. The game comes in
// only through the set-up record (cPlatformSetup): the host backend, the
// application factory and the product identity, which the program's start-up
// wiring fills in; without an application factory the engine runs alone.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host/host_backend.h"
#include "platform/host/messages.h"

struct SDL_Window;

namespace qim {

// What the platform layer needs of the application object, which the game
// builds above the engine. Slot order after the destructor: Init, SaveSettings.
class cApplication {
public:
    virtual ~cApplication();
    // The first start-up stage; 0 means go on.
    virtual int Init() = 0;
    // Saves the settings, the player list and the player's data.
    virtual int SaveSettings() = 0;
};

// The application object while it exists (made at start-up, deleted at
// shutdown); null when the program runs without one.
extern cApplication* g_pApplication;

// Who the program is. The engine carries no product of its own: the program's
// start-up wiring fills this in; the defaults only keep an engine run apart
// from the game's folders and lock.
struct cProductIdentity {
    // The program's name in the lines it writes on the terminal.
    std::string m_sName = "qim";
    // The window title until the game sets its own, and the caption of the
    // start-up error boxes.
    std::string m_sTitle;
    // The text of the About box of the window menu.
    std::string m_sAboutText;
    // {AppPath} below the user's data folder, with its leading backslash.
    std::string m_sAppPathSuffix = "\\qim";
    // The name of the single-instance lock, which holds per user and
    // {AppPath}.
    std::string m_sInstanceName = "qim";
    // The main window's class.
    std::string m_sWindowClass = "qim";
    // What "more_games" opens unless the settings name another address.
    std::string m_sMoreGamesAddress;
};

struct cPlatformSetup {
    // Installed as the host's backend; null keeps the one installed.
    plat::cHostBackend* m_pBackend = nullptr;
    // The window the drawing device draws into, asked once the main window
    // exists; without it (or when it answers null) the device draws into
    // memory.
    std::function<SDL_Window*()> m_fnDeviceWindow;
    // Makes the application object; without it the engine runs alone.
    std::function<cApplication*()> m_fnCreateApplication;
    cProductIdentity m_Identity;
    // Fill the folder macros from the system (tests set their own).
    bool m_bInitPaths = true;
};

// The process-wide state of the platform layer.
struct cPlatformState {
    plat::HWND m_hWnd = 0;            // the main window; the host property "HWND"
    std::string m_sTitle;             // the window title (at most 254 UTF-16 units)
    int64_t m_iFrequency = 0;         // counter ticks per second
    int64_t m_iLastCounter = 0;       // counter at the start of the previous frame
    bool m_bInactive = false;         // the window is deactivated
    bool m_bFullscreen = false;       // the window starts windowed
    bool m_bWindowModePending = true; // the first timer tick applies the settings' mode
    bool m_bDisplayChanged = false;   // consumed by the next size message
    uintptr_t m_uTimerId = 0;
    bool m_bLocked = false;      // holds the single-instance lock
    cProductIdentity m_Identity; // the set-up's, kept from the start
};

extern cPlatformState g_Platform;

// The single-instance lock's name for an instance name and {AppPath}: one
// lock per data folder and user, so that starts with other data are
// independent.
std::string InstanceLockName(const std::string& instanceName, const std::string& appPath);

// The program's entry: start-up, the main loop, shutdown. Exit codes: 0
// normal end, second instance or lock failure, or a stop asked for during
// start-up; 1 no windows at all (no display); 2 no drawing device library;
// 3 no window; 4 no drawing device; 5 no home folder for the data.
constexpr int kExitNoHome = 5;
int WinMain(const cPlatformSetup& setup);

// The same in parts, for callers that drive the loop themselves (tests).
constexpr int kPlatformRunning = -1;
// kPlatformRunning once everything is up, else the exit code. A stop signal,
// a close or a session end during start-up ends it after the step that was
// running, through PlatformShutdown (0).
int PlatformStart(const cPlatformSetup& setup);
// One pass of the main loop: one message, or one frame, or a wait while the
// window is inactive. False once the quit message was taken.
bool MainLoopPass();
// The shutdown after the loop ended; returns the exit code 0.
int PlatformShutdown();
// Lets go of whatever a failed start left behind, for a caller that lives on
// after it (a start-up failure otherwise ends the process at once).
void PlatformReleaseAll();

plat::LRESULT WndProc(plat::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
void TimerProc(plat::HWND hwnd, uint32_t message, uintptr_t id, uint32_t time);

void SetFullscreen(bool fullscreen);
bool IsFullscreen();
// The window style and outer rectangle for either mode.
uint32_t CalcWindowRect(bool fullscreen, plat::RECT& rect);
bool CreateMainWindow();
void DestroyMainWindow();

// "exit", "OnGameStart", "title=<text>", "more_games"; anything else is
// ignored. 0, except 1 for "more_games" when the host opened the address.
int SendHostCommand(const char* text);
// Where "more_games" goes: the script's "moreGamesAddress", else the
// product's own.
std::string GetMoreGamesAddress();
// "HWND": the main window's opaque id; "double_click": 333 ms; else 0.
intptr_t GetHostProperty(const char* name);
// The user's language as a short code ("en" when unknown).
const char* GetSystemLanguage();

} // namespace qim
