#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host/messages.h"

// The Windows host as the engine uses it: one window with its window
// procedure, the message queue, thread timers, the performance counter,
// Sleep, the system metrics, the cursor and key state, message boxes, the
// About box, opening an address and the user's language. The calls behave as
// their Windows namesakes do for the engine; the differences:
// - Size and activation changes arrive as queued messages on a later pass,
//   never synchronously inside SetWindowPos or ShowWindow.
// - There is no system menu. Items appended with AppendSystemMenu are chosen
//   with F1 pressed without modifiers, which sends WM_SYSCOMMAND with the last
//   item's id instead of the key.
// - Keys pressed with Alt, Alt itself and F10 never reach the window (the
//   system menu would take them). Character messages are queued by the host
//   right behind their key-down, so TranslateMessage has nothing left to do.
// - A request to stop the process (SIGTERM, SIGINT) or the end of the session
//   arrives as WM_ENDSESSION; the close button as WM_CLOSE.
// - The window style is applied by SetWindowPos: a style without a caption
//   on a rectangle covering the whole screen is borderless full screen (the
//   display mode is never changed); WS_MAXIMIZEBOX makes the window resizable
//   so that the window manager offers to maximise it.
namespace plat {

class cHostBackend;

// The backend every call below goes to; null detaches. Installing one
// starts from an empty queue, no timers, no window and no registered class.
void SetHostBackend(cHostBackend* backend);
cHostBackend* GetHostBackend();

// SIGTERM and SIGINT become WM_ENDSESSION (ending the session) on the next
// pass that has a window; before one exists IsQuitPending sees them.
// Installs the handlers once per process.
void CatchStopSignals();
// For the start-up steps, before the message loop runs: pumps the backend
// and tells whether the program should end now (a stop signal, a close
// request, a session end or WM_QUIT waiting). Nothing is taken off the queue.
bool IsQuitPending();
// Why RegisterClass could not start the host, as a line for the user
// ("no display: ..."); empty when the backend gave no reason.
std::string GetHostStartFailure();
// Where the host sends what it has to report (errors of the display
// connection); the engine installs its log. Null drops the reports.
void SetHostReportHook(std::function<void(const std::string&)> hook);
void HostReport(const std::string& text);

// Window class and window.
struct WindowClass {
    std::string m_sName;
    WNDPROC m_pWndProc = nullptr;
    int m_iIconId = 0;
    int m_iCursorId = IDC_ARROW;
};
// False when the host cannot make windows at all (no video).
bool RegisterClass(const WindowClass& windowClass);

enum : uint32_t {
    CREATE_OPENGL = 0x1, // the window will carry an OpenGL context
};
// x, y, width, height give the outer rectangle, as on Windows. The window
// starts hidden unless the style holds WS_VISIBLE. Returns 0 on failure.
HWND CreateWindow(const std::string& className, const std::string& title, uint32_t style, int x, int y, int width,
                  int height, uint32_t createFlags);
// Sends WM_DESTROY to the window procedure, then closes the window.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

bool ShowWindow(HWND hwnd, int command);
bool SetActiveWindow(HWND hwnd);
bool UpdateWindow(HWND hwnd);
bool IsIconic(HWND hwnd);
// UTF-8; cut to 254 UTF-16 units, a pair never split.
bool SetWindowText(HWND hwnd, const std::string& text);
// What a window keeps of a title: the first 254 UTF-16 units, a pair never
// split, malformed UTF-8 as U+FFFD.
std::string CutWindowTitle(const std::string& text);
uint32_t GetWindowLong(HWND hwnd, int index);
uint32_t SetWindowLong(HWND hwnd, int index, uint32_t value);
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, uint32_t flags);
bool GetClientRect(HWND hwnd, RECT& rect);
bool ClientToScreen(HWND hwnd, POINT& point);
bool ScreenToClient(HWND hwnd, POINT& point);
// Outer rectangle of a client rectangle for a style.
bool AdjustWindowRectEx(RECT& rect, uint32_t style, bool menu, uint32_t exStyle);
bool AppendSystemMenu(HWND hwnd, uint32_t flags, uintptr_t id, const std::string& text);
// IDC_ARROW or a cursor id given to SetCursorImage.
bool SetClassCursor(HWND hwnd, int cursorId);
bool SetCursorImage(int cursorId, const uint32_t* argb, int width, int height, int hotX, int hotY);

// Messages.
LRESULT DefWindowProc(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
LRESULT SendMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
// To the window, or with hwnd 0 to the thread; delivered before input.
bool PostMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
// WM_QUIT comes after the posted messages and before any input.
void PostQuitMessage(int exitCode);
// Posted messages, WM_QUIT, input, then WM_TIMER of a due timer: one message.
bool PeekMessage(MSG& msg, uint32_t removeFlags);
bool TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);
// Returns once a message is waiting or a timer is due.
bool WaitMessage();

// Thread timers (hwnd 0) or window timers. A due timer makes one WM_TIMER
// however many periods passed, only when the queue is otherwise empty; the
// next period starts when that message is taken.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, uint32_t elapseMs, TIMERPROC proc);
bool KillTimer(HWND hwnd, uintptr_t id);

// Clock.
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();
void Sleep(uint32_t ms);
// Tests replace Sleep so that nothing waits; null restores the real one.
void SetSleepHook(std::function<void(uint32_t)> hook);

// System.
int GetSystemMetrics(int index);
bool GetWorkArea(RECT& rect);
// Screen coordinates (use ScreenToClient with the main window).
bool GetCursorPos(POINT& point);
// 0x8000 while the key or button is held now, else 0.
int16_t GetAsyncKeyState(int vk);

// A modal box; without a display the text goes to standard error. IDOK.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, uint32_t type);
// The modal About box; the main loop does not run while it is open.
bool ShowAboutBox(HWND owner, const std::string& caption, const std::string& text);
// Opens an http:// or https:// address in the user's browser, never through
// a shell; any other text is refused.
bool OpenAddress(const std::string& address);
bool IsOpenableAddress(const std::string& address);

// The user's language: a short code such as "en" or "de"; "en" when unknown.
std::string GetUserLanguage();
// The choice behind it: the desktop's preferred language, else LC_ALL,
// LC_MESSAGES, LANG (the first that is set), cut at "_", ".", "@" or "-".
// "C", "POSIX" or nothing give "en", as does anything but [A-Za-z0-9_-]
// or more than 16 characters.
std::string PickUserLanguage(const std::string& preferred, const char* lcAll, const char* lcMessages, const char* lang);

} // namespace plat
