#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// The C runtime's file calls as the engine's file system used them on
// Windows, over POSIX. Every path is in the program's form (backslashes) and
// is converted at this boundary.
namespace plat {

// fopen; a file that the open creates gets the usual rights (umask). A
// folder cannot be opened as a file (null, as on Windows).
FILE* OpenFile(const std::string& path, const char* mode);

struct FindData {
    std::string name;         // the entry's name, without its folder
    bool isDirectory = false; // in a listing a symbolic link is never a directory
};

// A search as _wfindfirst did it: a pattern whose last part is "*.*" or "*"
// lists that folder, "." and ".." first, then the rest sorted by name (byte
// order); any other pattern names one entry, which is found when it exists
// (links followed). Returns -1 when nothing is found.
intptr_t FindFirst(const std::string& pattern, FindData& data);
// false at the end or for an unknown search.
bool FindNext(intptr_t search, FindData& data);
void FindClose(intptr_t search);

// 0 on success, -1 on failure, as the runtime calls. RemoveFile removes
// files and links, never folders; a link is removed, not its target.
int MakeDir(const std::string& path);
int RemoveDir(const std::string& path);
int RemoveFile(const std::string& path);

// Opens a file for writing from its start ("wb"), creating it with the usual
// rights, but never through a symbolic link: a link of that name fails the
// open (ELOOP). Null on failure, with errno set.
FILE* CreateFileNoFollow(const std::string& path);

// Makes a new file with a unique name beside target ("<target>.<random>"),
// exclusively: an existing entry of that name, link or not, is never opened.
// Returns the stream ("wb") and the temporary file's program path, or null.
FILE* CreateTempFileBeside(const std::string& target, std::string& tempPath);

// Forces the folder's entries (a rename into it) to the disk; 0 or -1.
int SyncFolderOf(const std::string& path);

// Replaces "to" by "from" in one step (rename); 0 or -1.
int RenameFile(const std::string& from, const std::string& to);
// Flushes the stream and forces its bytes to the disk; 0 or -1.
int SyncFile(FILE* file);

// True when the path itself is a symbolic link (a trailing separator does
// not make it follow the link).
bool IsSymbolicLink(const std::string& path);

// Tests replace the remove call to make a file that cannot be deleted
// (tests run as root, where permissions cannot force it). The hook gets the
// path as RemoveFile got it. Null restores.
void SetRemoveFileHook(std::function<int(const std::string&)> hook);

// The remove call itself, without the hook (for hooks that pass through).
int RemoveFileDirect(const std::string& path);

} // namespace plat
