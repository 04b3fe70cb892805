#pragma once

// Calls on the program's X window that SDL offers no form of.
namespace plat {
namespace sdl {

// Takes the window off the screen now (unmapped and withdrawn from the
// window manager) and waits until the server has done it. display: the
// Xlib Display*.
void WithdrawXWindow(void* display, unsigned long window);

// Whether a window manager that follows the desktop's common conventions
// runs on the display (the root window names its check window). Without
// one nobody acts on a request for full screen.
bool XWindowManagerRunning(void* display);

// Where the pointer is now, in pixels from the window's top-left corner
// (outside the window too), asked of the server: SDL's own global
// position is refreshed only by raw device events, which a pointer moved
// by another client (a test, a remote desktop) does not send. False when
// the pointer is on another screen.
bool XPointerInWindow(void* display, unsigned long window, int& x, int& y);

} // namespace sdl
} // namespace plat
