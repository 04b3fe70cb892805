#pragma once

// The direct files of a data folder (on disk or in a zip archive) as the
// resource scripts name them: "{StaticPath}/texture/menu/" or a path built
// with getDataPath(). Sub-folders are skipped and extensions are compared
// exactly as written ("PNG" is no image). The walk is in name order.

#include <functional>
#include <string>

#include "engine/path.h"

bool IsImageExtension(const std::string& extension);
bool IsSoundExtension(const std::string& extension);

// Calls back for each direct file whose extension the test accepts. False
// when there is no such folder (an empty text is no folder).
bool ForEachDataFile(const std::string& folder, bool (*accept)(const std::string& extension),
                     const std::function<void(const qim::cPath& file)>& visit);

// Logs each script of the folder (a sprite script, a font's) whose picture
// of the same name is missing: it would load nothing and say nothing, and
// only its sprites' names would be missed later, one by one.
void LogPicturesMissing(const std::string& folder);
