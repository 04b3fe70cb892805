#pragma once

#include <string>
#include <vector>

namespace qim_test {

// One entry of a test archive. A name ending in "/" makes a folder entry.
struct sZipEntry {
    std::string name;
    std::string bytes;
    bool deflated = false; // stored when false
};

// Writes a new zip archive with the entries in order at an OS path
// (replacing any file there). false when minizip fails.
bool WriteZip(const std::string& nativePath, const std::vector<sZipEntry>& entries);

} // namespace qim_test
