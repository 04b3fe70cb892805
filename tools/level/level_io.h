#pragma once

// Whole files for the two level tools.

#include <cstdint>
#include <string>
#include <vector>

namespace levelc {

bool ReadWholeFile(const std::string& path, std::string& bytes);
// Through a temporary file beside the target, renamed over it, so that a
// failed run never leaves half a file where the build expects a whole one.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace levelc
