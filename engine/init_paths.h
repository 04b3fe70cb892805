#pragma once

namespace qim {

// Fills the folder macros from the host: the executable's folder, its data
// folder, the program's folder under the user's data folder, the home and
// the documents folder. Always succeeds; a failed query leaves its macro
// empty ({AppPath}: only its fixed suffix).
bool InitPaths();

// The fixed suffix of {AppPath} under the user's data folder.
extern const char* const kAppPathSuffix;

} // namespace qim
