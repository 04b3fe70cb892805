#pragma once

// Calls on the program's X window that SDL offers no form of.
namespace plat {
namespace sdl {

// Takes the window off the screen now (unmapped and withdrawn from the
// window manager) and waits until the server has done it. display: the
// Xlib Display*.
void WithdrawXWindow(void* display, unsigned long window);

} // namespace sdl
} // namespace plat
