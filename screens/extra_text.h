#pragma once

// Small text functions of the extra-content windows and guides.

#include <cstdint>
#include <string>

// The entry of the prefix followed by the number ("soundtrack3"); the end
// mark "<.>" and a missing entry give "".
std::string GetListText(const std::string& prefix, int32_t i);
// "600" for 0 up to "699" for 99.
std::string LevelNameOfIndex(int32_t index);
// "LevelName" with index + 1 below 50, "ExtraLevelName" with index - 49
// from 50 on.
std::string GetLevelDisplayName(int32_t index);
// Every occurrence, left to right, the search going on after the
// inserted text.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
