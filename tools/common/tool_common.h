#pragma once

// What the authoring tools share: their "--key value" command lines and
// their whole-file reads and writes.

#include <initializer_list>
#include <string>

namespace tools {

struct sOption {
    const char* m_pKey; // "--out"
    std::string* m_pValue;
};

// Every argument as a key of the list followed by its value; false (the
// caller shows its usage) for an unknown key or a key without its value.
bool ParseOptions(int argc, char** argv, std::initializer_list<sOption> options);

bool ReadWholeFile(const std::string& path, std::string& bytes);
// Through a temporary file beside the target, renamed over it, so that a
// failed run never leaves half a file where the build expects a whole one.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace tools
