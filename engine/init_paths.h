#pragma once

#include <string>

namespace qim {

// Fills the folder macros from the host: the executable's folder, its data
// folder, the program's folder under the user's data folder, the home and
// the documents folder. Always succeeds; a failed query leaves its macro
// empty ({AppPath}: only the suffix). The suffix is the program's folder
// below the user's data folder, with its leading backslash.
bool InitPaths(const std::string& appPathSuffix);

} // namespace qim
