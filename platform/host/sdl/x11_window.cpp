/*
 * Talks to the X server through Xlib for three separate jobs: withdrawing a window, detecting a
 * window manager and locating the pointer. The functions share no state, and a null display makes
 * each return at once.
 */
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
    // True asks only for an existing atom: None means that no client has ever named it, so no
    // manager can have set the property.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib returns 32-bit items as unsigned long, even where that has 64 bits, hence the cast.
    const bool named = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success &&
                       type == XA_WINDOW && format == 32 && count == 1 && data &&
                       *reinterpret_cast<unsigned long*>(data) != 0;
    if (data)
        XFree(data);
    return named;
}

bool XPointerInWindow(void* display, unsigned long window, int& x, int& y) {
    if (!display || window == 0)
        return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    return XQueryPointer(static_cast<Display*>(display), static_cast<Window>(window), &root, &child, &rootX, &rootY, &x,
                         &y, &mask) == True;
}

} // namespace sdl
} // namespace plat
