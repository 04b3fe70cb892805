#include "platform/host/sdl/x11_window.h"

#include <X11/Xatom.h>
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

bool XWindowManagerRunning(void* display) {
    if (!display)
        return false;
    Display* d = static_cast<Display*>(display);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success &&
                       type == XA_WINDOW && format == 32 && count == 1 && data &&
                       *reinterpret_cast<unsigned long*>(data) != 0;
    if (data)
        XFree(data);
    return named;
}

} // namespace sdl
} // namespace plat
