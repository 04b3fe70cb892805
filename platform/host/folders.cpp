#include "platform/host/folders.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace plat {

namespace {

bool Env(const char* name, std::string& out) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return false;
    out = v;
    return true;
}

bool Home(std::string& out) { return Env("HOME", out); }

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Docs".
bool XdgDocuments(const std::string& home, std::string& out) {
    std::string config;
    if (!Env("XDG_CONFIG_HOME", config)) {
        if (home.empty())
            return false;
        config = home + "/.config";
    }
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        if (v.compare(0, 5, "$HOME") == 0) {
            if (home.empty())
                return false;
            v = home + v.substr(5);
        }
        if (v.empty() || v[0] != '/')
            return false;
        out = v;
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
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

bool GetSystemFolder(SystemFolder folder, std::string& out) {
    std::string home;
    Home(home);
    switch (folder) {
    case SystemFolder::AppData: {
        std::string v;
        if (Env("XDG_DATA_HOME", v) && v[0] == '/') {
            out = v;
            return true;
        }
        if (home.empty())
            return false;
        out = home + "/.local/share";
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
        out = home + "/Documents";
        return true;
    }
    }
    return false;
}

std::string ToNativePath(const std::string& programPath) {
    std::string s = programPath;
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
