#pragma once

// Makes file writes below one folder fail at a chosen step, at the level of
// the C library (this test binary stands in for its calls), so that the code
// under test meets the failure wherever it makes the call: the open of a
// file for writing, a write to it, its flush to the disk, or the rename that
// puts it in place.

#include <string>

namespace io_faults {

enum class Stage { Open, Write, Flush, Rename };

const char* StageName(Stage stage);

// While it lives, every call of that stage on a file below the folder (an
// OS path) fails. Only one at a time.
class cScopedFault {
public:
    cScopedFault(Stage stage, const std::string& folder);
    ~cScopedFault();
    cScopedFault(const cScopedFault&) = delete;
    cScopedFault& operator=(const cScopedFault&) = delete;

    // How many calls were made to fail so far.
    int Fired() const;
};

} // namespace io_faults
