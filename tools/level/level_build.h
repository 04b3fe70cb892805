#pragma once

// Level descriptions to level files and back. Compiling builds the scene in
// a scene widget through the factory and the objects' own record readers,
// and the widget's SaveLevel writes the file, so the tools write exactly
// what the game writes. Dumping reads a file's entries as plain data and
// proves that the text it gives compiles back to the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/level/level_text.h"

namespace levelc {

// The level file of the description. False with error when an object cannot
// be built or read. Warnings tell of fields that an object's own reader
// changed, so that the file holds other values than the text.
bool CompileLevel(const sLevelText& level, std::vector<uint8_t>& bytes, std::string& error,
                  std::vector<std::string>* warnings = nullptr);

// ParseLevelText, CheckLevelText, then CompileLevel; the first fault fails.
// With name, a level named otherwise fails too.
bool CompileLevelText(const std::string& text, std::vector<uint8_t>& bytes, std::string& error,
                      std::vector<std::string>* warnings = nullptr, const std::string* name = nullptr);

// The description of a level file. False when the file cannot be read whole
// (an unknown type, a damaged record, cut short, bytes after the last entry)
// or holds what a description cannot say (a layer outside 0 to 9).
bool ReadLevel(const std::vector<uint8_t>& bytes, sLevelText& level, std::string& error);

// The printed description of a level file. False when ReadLevel fails (text
// empty) or when the text does not compile back to the same bytes (text
// kept, for a look at what differs). Warnings are what levelc would refuse
// in the text (ids given twice, ids above the last id).
bool DumpLevel(const std::vector<uint8_t>& bytes, std::string& text, std::string& error,
               std::vector<std::string>* warnings = nullptr);

} // namespace levelc
