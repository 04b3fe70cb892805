#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// The C runtime's file calls as the engine's file system used them on
// Windows, over POSIX. Every path is in the program's form (backslashes) and
// is converted at this boundary.
namespace plat {

// fopen; a file that the open creates gets the usual rights (umask).
FILE* OpenFile(const std::string& path, const char* mode);

struct FindData {
    std::string name;      // the entry's name, without its folder
    bool isDirectory = false; // a symbolic link is never a directory here
};

// A search as _wfindfirst did it: a pattern ending in "*.*" (or "*") lists
// that folder, sorted by name, "." and ".." included; any other pattern
// names one entry, which is found when it exists (links followed).
// Returns -1 when nothing is found.
intptr_t FindFirst(const std::string& pattern, FindData& data);
// false at the end.
bool FindNext(intptr_t search, FindData& data);
void FindClose(intptr_t search);

// 0 on success, -1 on failure, as the runtime calls.
int MakeDir(const std::string& path);
int RemoveDir(const std::string& path);
int RemoveFile(const std::string& path);

// True when the path itself is a symbolic link.
bool IsSymbolicLink(const std::string& path);

// Tests replace the remove call to make a file that cannot be deleted
// (tests run as root, where permissions cannot force it). Null restores.
void SetRemoveFileHook(std::function<int(const std::string&)> hook);

} // namespace plat
