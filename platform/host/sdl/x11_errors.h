#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Errors of the X connection. Xlib's own handler prints and ends the process
// with 1, skipping the shutdown; ours records each error for the log, and an
// error about our window (destroyed from outside) marks it lost, so that the
// program leaves through its normal shutdown.
namespace plat {
namespace sdl {

// Installs the handler (once; it stays for the process).
void CatchXErrors();
// The X id of the window whose errors mean it is gone; 0 for none.
void WatchXWindow(unsigned long window);
// Waits until the X server has answered every request so far, so that
// their errors reach our handler now (SDL puts Xlib's own handler back
// before it closes the connection). display: the Xlib Display*.
void SyncXErrors(void* display);
// The errors since the last call, as log lines, and whether the watched
// window was lost (told once).
std::vector<std::string> TakeXErrors(bool& windowLost);

} // namespace sdl
} // namespace plat
