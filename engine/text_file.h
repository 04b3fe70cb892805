#pragma once

#include <string>

#include "engine/path.h"

namespace qim {

// A whole text file as UTF-8: a UTF-16LE file (FF FE) is converted, a UTF-8
// byte-order mark is skipped, the text ends at the first zero byte.
// 0 success, 2 cannot open, 3 empty file, 4 no target.
int ReadTextFileUtf8(std::string* text, const cPath& path);
inline int ReadTextFileUtf8(std::string& text, const cPath& path) { return ReadTextFileUtf8(&text, path); }

// The string's bytes as they are, to a disk file. 0 or 2.
int WriteTextFile(const std::string& text, const cPath& path);

} // namespace qim
