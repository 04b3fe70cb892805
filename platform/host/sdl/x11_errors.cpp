#include "platform/host/sdl/x11_errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace plat {
namespace sdl {

namespace {

std::mutex g_Mutex;
std::vector<std::string> g_Errors;
std::atomic<unsigned long> g_uWatched{0};
bool g_bLost = false;
// Xlib calls the handler from inside any call that reads the connection;
// a flood of errors must not grow without bound.
constexpr size_t kMaxPending = 64;

int OnXError(Display* display, XErrorEvent* error) {
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[320];
    std::snprintf(line, sizeof line, "X error: %s (request %u.%u, resource 0x%lx)", text,
                  static_cast<unsigned>(error->request_code), static_cast<unsigned>(error->minor_code),
                  static_cast<unsigned long>(error->resourceid));
    const unsigned long watched = g_uWatched.load();
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Errors.size() < kMaxPending)
        g_Errors.emplace_back(line);
    if (watched != 0 && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable))
        g_bLost = true;
    return 0; // the call that caused it simply fails
}

} // namespace

void CatchXErrors() {
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { XSetErrorHandler(&OnXError); });
}

void WatchXWindow(unsigned long window) { g_uWatched.store(window); }

void SyncXErrors(void* display) {
    if (display)
        XSync(static_cast<Display*>(display), False);
}

std::vector<std::string> TakeXErrors(bool& windowLost) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    std::vector<std::string> out;
    out.swap(g_Errors);
    windowLost = g_bLost;
    g_bLost = false;
    return out;
}

} // namespace sdl
} // namespace plat
