#pragma once

// Finding the controls of the GUI's windows by name, clicking them and
// messaging windows by name: what every window function and the
// application object use. A control is addressed by its index in its
// window's control list, which clicks carry as their second parameter.

#include <cstdint>
#include <string>

namespace qim {
class cCtrl;
class cWindow;
} // namespace qim

// The first control of that name in the window registered under the name;
// null when either is missing, and with log a warning (sender
// "FindControl") names what was missing.
qim::cCtrl* FindControl(const std::string& window, const std::string& control, bool log);
// The first control of that name in the window, or null; never logs.
qim::cCtrl* FindWindowControl(const qim::cWindow* window, const std::string& control);
// Posts a click (48) on the named control for the next GUI update: b is
// its index, or the control count for a name the window lacks (which
// matches no control). False for a null window.
bool PostClick(qim::cWindow* window, const std::string& control);
// The same on the window registered under the name; false when none is.
bool PostWindowClick(const std::string& window, const std::string& control);
// To the function of the window registered under the name, at once; its
// answer. 0, with a warning (sender "SendMessage"), for an unknown name.
int SendMessage(const std::string& window, int kind, intptr_t a, intptr_t b);
