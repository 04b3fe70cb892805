#pragma once

#include <string>

namespace qim {

// Fills the folder macros from the host: the executable's folder, its data
// folder, the program's folder under the user's data folder, the home and
// the documents folder. A failed query leaves its macro empty ({AppPath}:
// only the suffix). The suffix is the program's folder below the user's data
// folder, with its leading backslash. False when there is no user data
// folder at all (no home folder): {AppPath} would then lie below the root,
// and the program does not start.
bool InitPaths(const std::string& appPathSuffix);

} // namespace qim
