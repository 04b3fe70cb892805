#pragma once

#include <map>
#include <string>

namespace qim {

// The texts of the current locale by key. Keys are compared byte for byte;
// keys of control texts keep their leading "[".
typedef std::map<std::string, std::string> TextDictionary;

// Made by a static initialiser, so it exists before the engine core and the
// scripts run. Code may index it directly, with GetLocalizedText's effect.
extern TextDictionary* g_pTextDictionary;

// Creates the map when missing and sets the preset entries ("Ok", "Cancel",
// ...), each mapping to itself.
void InitTextDictionary();
// Empties the map (the engine core does this when it goes away).
void ClearTextDictionary();

// The entry of the key; a missing key is added with an empty text.
std::string& GetLocalizedText(const std::string& key);
// Stores or replaces the entry; always true.
bool SetLocaleString(const std::string& key, const std::string& text);

} // namespace qim
