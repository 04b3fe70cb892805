#pragma once

// Whole files for the two level tools: the tools' shared reads and writes.

#include "tools/common/tool_common.h"

namespace levelc {

using tools::ReadWholeFile;
using tools::WriteWholeFile;

} // namespace levelc
