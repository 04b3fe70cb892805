/*
 * Finds the program's own file and the user's folders, and converts paths between the program's
 * form and the OS form. GetSystemFolder looks up the home folder first, then prefers an XDG
 * setting where one applies and falls back to a folder below home. The environment and the XDG
 * file are read anew on each call, so nothing is cached. The caller's result is written only on
 * success.
 */
#include "platform/host/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace plat {

namespace {

// A folder as the Windows queries gave it: no trailing separator, so that
// "{UserPath}\Desktop" never doubles one. The root stays "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Below(const std::string& folder, const char* relative) {
    // The root already ends in a slash, so ".config" below it gives "/.config" and not
    // "//.config".
    return folder == "/" ? std::string("/") + relative : folder + "/" + relative;
}

bool Env(const char* name, std::string& out) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so callers go on to their fallback.
    if (!v || !*v)
        return false;
    out = WithoutTrailingSlash(v);
    return true;
}

// The XDG variables count only when absolute; a relative one is ignored.
bool XdgEnv(const char* name, std::string& out) {
    std::string v;
    // v[0] exists here: Env refuses an empty value, and stripping slashes leaves at least one
    // character.
    if (!Env(name, v) || v[0] != '/')
        return false;
    out = v;
    return true;
}

// $HOME, else the home folder of the account's password entry.
bool Home(std::string& out) {
    if (Env("HOME", out))
        return true;
    // getpwuid_r stores the entry's strings in this buffer, so pw_dir must be copied out before
    // the buffer goes.
    std::vector<char> buf(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with found null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/')
        return false;
    out = WithoutTrailingSlash(found->pw_dir);
    return true;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Docs".
bool XdgDocuments(const std::string& home, std::string& out) {
    std::string config;
    if (!XdgEnv("XDG_CONFIG_HOME", config)) {
        if (home.empty())
            return false;
        config = Below(home, ".config");
    }
    // A missing file simply yields no lines, and the function ends with false.
    std::ifstream in(Below(config, "user-dirs.dirs"));
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        // The key must start the line, which also passes over lines commented out with "#". The
        // first match decides; later ones are not read.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        if (v.compare(0, 5, "$HOME") == 0) {
            if (home.empty())
                return false;
            // With home "/home/a", "$HOME/Docs" becomes "/home/a/Docs". A home of "/" adds
            // nothing, giving "/Docs" without a doubled slash.
            v = (home == "/" ? std::string() : home) + v.substr(5);
        }
        // Refusing a relative value sends GetSystemFolder on to "Documents" below home.
        if (v.empty() || v[0] != '/')
            return false;
        out = WithoutTrailingSlash(v);
        return true;
    }
    return false;
}

} // namespace

std::string GetExecutableFile() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        // readlink adds no terminator and cuts a long path silently. A completely filled buffer
        // may therefore hold a cut path, so it is doubled and read again: 4096 bytes returned into
        // 4096 leads to a second try with 8192.
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

bool GetSystemFolder(SystemFolder folder, std::string& out) {
    std::string home;
    // The result is not needed: on failure home stays empty, which the cases below test. An
    // absolute XDG setting thus still works without a home folder.
    Home(home);
    switch (folder) {
    case SystemFolder::AppData: {
        std::string v;
        if (XdgEnv("XDG_DATA_HOME", v)) {
            out = v;
            return true;
        }
        if (home.empty())
            return false;
        out = Below(home, ".local/share");
        return true;
    }
    case SystemFolder::Profile:
        if (home.empty())
            return false;
        out = home;
        return true;
    case SystemFolder::Documents: {
        std::string v;
        if (XdgDocuments(home, v)) {
            out = v;
            return true;
        }
        if (home.empty())
            return false;
        out = Below(home, "Documents");
        return true;
    }
    }
    // Reached only for a value outside the enumeration, as each case returns by itself.
    return false;
}

std::string ToNativePath(const std::string& programPath) {
    std::string s = programPath;
    // Slashes already present stay, so a mixed "a\b/c" becomes "a/b/c". The length never changes.
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

std::string FromNativePath(const std::string& nativePath) {
    std::string s = nativePath;
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

} // namespace plat
