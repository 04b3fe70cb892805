#pragma once

#include "engine/path.h"

namespace qim {

// The user's settings file: it runs without the libraries that reach files,
// the process or other scripts (it only sets values), and its assignments
// become globals. 0 on success, 1 when the file cannot be read, else the
// Lua status code.
int luasettings(const cPath& path);

} // namespace qim
