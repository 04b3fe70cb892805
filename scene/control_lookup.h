#pragma once

// The named control of a named GUI window, as the scenes look their
// windows' controls up: a missing window or control is logged (sender
// "FindControl") and gives null.

#include <string>

namespace qim {
class cCtrl;
}

qim::cCtrl* FindSceneControl(const std::string& window, const std::string& control);
