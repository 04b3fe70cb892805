#include "platform/host/sdl/x11_window.h"

#include <X11/Xlib.h>

namespace plat {
namespace sdl {

void WithdrawXWindow(void* display, unsigned long window) {
    if (!display || window == 0)
        return;
    Display* d = static_cast<Display*>(display);
    XWithdrawWindow(d, static_cast<Window>(window), DefaultScreen(d));
    XSync(d, False);
}

} // namespace sdl
} // namespace plat
