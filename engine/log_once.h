#pragma once

// Faults met again and again (a damaged file read at every level start, at
// every logon) are news the first time only in the life of a log.

#include <string>

namespace qim {

// True the first time the key is asked about since the log in use began;
// safe from any thread.
bool FirstReportOf(const std::string& key);

} // namespace qim
