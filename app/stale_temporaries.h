#pragma once

#include <string>

// A save writes "<file>.<8 letters or digits>.tmp" beside its file and
// renames it over the file; a process killed in between leaves it behind.
// True for such a name of one of the given file names.
bool IsStaleTemporaryOf(const std::string& name, const std::string& file);

// Removes the left-over temporaries of the player list, the players' data
// files and the settings below {AppPath}, and nothing else; each removal is
// logged. Returns how many were removed.
int RemoveStaleTemporaries();
