#pragma once

#include <string>

namespace plat {

// The running program's file, from /proc/self/exe; empty on failure.
std::string GetExecutableFile();

// The home folder ~ is $HOME, else the one of the account's password entry.
enum class SystemFolder {
    AppData,   // $XDG_DATA_HOME, else ~/.local/share
    Profile,   // ~
    Documents, // the XDG documents folder, else ~/Documents
};

// A folder of the user, in the OS form ("/home/a/.local/share"); false and
// an unchanged out when it cannot be found.
bool GetSystemFolder(SystemFolder folder, std::string& out);

// Inside the program paths keep the Windows form with backslashes; these two
// convert at the OS boundary. The root of an absolute path is kept.
std::string ToNativePath(const std::string& programPath);
std::string FromNativePath(const std::string& nativePath);

} // namespace plat
