#pragma once

#include <cstddef>

namespace qim {

// A logged message longer than this is cut, with a note of what was left out.
const size_t kMaxLoggedText = 4096;
// A "not found" line is written the first time only in the life of a log: a
// missing name looked up at every level start would fill the log with one
// fact. This many different ones are remembered; past it they are all written.
const size_t kMaxNotFoundKept = 8192;

} // namespace qim
