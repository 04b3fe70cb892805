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

} // namespace sdl
} // namespace plat
