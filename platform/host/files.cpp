/*
 * Carries out file work over POSIX: a path in the program's form is converted, handed to the
 * system call, and a failure comes back as null, false or -1. Calls that act on an entry itself,
 * such as removing or renaming, first drop trailing separators. A search is read whole by
 * FindFirst and kept under a number, from which FindNext steps on until FindClose frees it. One
 * mutex guards the stored searches and the remove hook. To replace a file durably, a caller runs
 * CreateTempFileBeside, SyncFile, RenameFile and SyncFolderOf in that order, closing the stream
 * once it is synced.
 */
#include "platform/host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "platform/host/folders.h"

namespace plat {

namespace {

struct sSearch {
    std::vector<FindData> entries;
    // Index of the entry FindNext gives out next. FindFirst has already returned entry 0, so a
    // stored search starts at 1.
    size_t next = 0;
};

std::mutex g_Mutex;
std::map<intptr_t, sSearch> g_Searches;
// Counts up from 1, so a number never equals the -1 of a failed search, and a closed search's
// number is not handed to a later one.
intptr_t g_NextSearch = 1;
std::function<int(const std::string&)> g_RemoveHook;

// The OS form without trailing separators, so that calls on a link act on
// the link itself ("link/" would name its target). The root stays "/".
std::string NativeNoTrailing(const std::string& path) {
    std::string s = ToNativePath(path);
    // The size test keeps one character: "a//" becomes "a", but "///" stops at "/" instead of
    // becoming empty.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Lists a folder for a "*" or "*.*" search; false when it cannot be read.
bool ListFolder(const std::string& folder, std::vector<FindData>& out) {
    std::string native = NativeNoTrailing(folder);
    // opendir follows links, so a link to a folder still lists its target although the trailing
    // separator is gone.
    DIR* dir = opendir(native.c_str());
    if (!dir)
        return false;
    std::vector<FindData> rest;
    // The two dot entries are held back from the sort, because a name such as "!a" has a smaller
    // first byte and would come before them.
    bool hasDot = false, hasDotDot = false;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == ".") {
            hasDot = true;
            continue;
        }
        if (name == "..") {
            hasDotDot = true;
            continue;
        }
        FindData d;
        d.name = name;
        // lstat, so that a link to a folder is listed as a plain entry.
        struct stat st;
        std::string full = native == "/" ? "/" + name : native + "/" + name;
        // An entry that vanishes between readdir and lstat stays in the list, as a plain entry.
        d.isDirectory = lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        rest.push_back(std::move(d));
    }
    closedir(dir);
    // readdir promises no order. Bytes are compared, so "Zoo" comes before "apple".
    std::sort(rest.begin(), rest.end(), [](const FindData& a, const FindData& b) { return a.name < b.name; });
    // Windows gives these two first; the engine passes over them.
    if (hasDot)
        out.push_back(FindData{".", true});
    if (hasDotDot)
        out.push_back(FindData{"..", true});
    for (FindData& d : rest)
        out.push_back(std::move(d));
    return true;
}

} // namespace

FILE* OpenFile(const std::string& path, const char* mode) {
    if (!mode)
        return nullptr;
    FILE* f = std::fopen(ToNativePath(path).c_str(), mode);
    if (!f)
        return nullptr;
    // fopen opens a folder for reading on Linux; _wfopen refused it.
    struct stat st;
    // The open stream is examined rather than the path, so the answer concerns the very file that
    // was opened.
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        // Set after fclose, which may itself change errno.
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

FILE* CreateFileNoFollow(const std::string& path) {
    const int fd = open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose closes it. On failure the descriptor is
    // still ours to close.
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        // close may overwrite errno, and the caller is promised the reason fdopen failed.
        const int error = errno;
        close(fd);
        errno = error;
    }
    return f;
}

FILE* CreateTempFileBeside(const std::string& target, std::string& tempPath) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<uint64_t> s_Counter{0};
    std::random_device device;
    const std::string native = NativeNoTrailing(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Multiplying the counter by an odd constant gives different values for different counts,
        // so calls in one process vary even if the device repeats itself. Names can still collide;
        // the exclusive open below settles that.
        uint64_t bits = (static_cast<uint64_t>(device()) << 32) ^ device() ^ (s_Counter++ * 0x9E3779B97F4A7C15ull);
        std::string suffix;
        // Writes eight base-62 digits, lowest first: bits = 63 gives "bbaaaaaa".
        for (int i = 0; i < 8; ++i, bits /= 62)
            suffix += kLetters[bits % 62];
        // The name stays in the target's folder because rename cannot cross file systems.
        const std::string candidate = native + "." + suffix + ".tmp";
        // O_EXCL with O_CREAT never follows a link, not even a dangling one.
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a taken name is worth another try; a missing folder or lacking rights would
            // fail the same way again.
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        FILE* f = fdopen(fd, "wb");
        if (!f) {
            close(fd);
            unlink(candidate.c_str());
            return nullptr;
        }
        tempPath = FromNativePath(candidate);
        return f;
    }
    errno = EEXIST;
    return nullptr;
}

int SyncFolderOf(const std::string& path) {
    std::string native = NativeNoTrailing(path);
    const size_t slash = native.rfind('/');
    // "a/b/c" gives "a/b", "/a" gives "/", and a bare "a" gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int r = fsync(fd);
    close(fd);
    return r == 0 ? 0 : -1;
}

intptr_t FindFirst(const std::string& pattern, FindData& data) {
    std::vector<FindData> entries;
    size_t sep = pattern.size();
    // Leaves sep just past the last separator, or 0 without one. For "a\b\*.*" it is 4, so the
    // last part is "*.*" and the folder below is "a\b".
    while (sep > 0 && !IsSeparator(pattern[sep - 1]))
        --sep;
    std::string last = pattern.substr(sep);
    if (last == "*" || last == "*.*") {
        std::string folder;
        if (sep == 0)
            folder = ".";
        else if (sep == 1)
            folder = pattern.substr(0, 1); // the root
        else
            folder = pattern.substr(0, sep - 1);
        if (!ListFolder(folder, entries) || entries.empty())
            return -1;
    } else {
        std::string native = NativeNoTrailing(pattern);
        struct stat st;
        // stat follows links, unlike the listing: a dangling link is not found here, and a link to
        // a folder counts as a directory.
        if (native.empty() || stat(native.c_str(), &st) != 0)
            return -1;
        FindData d;
        size_t slash = native.rfind('/');
        d.name = slash == std::string::npos ? native : native.substr(slash + 1);
        // For the root nothing follows the slash, so the name becomes "/" itself.
        if (d.name.empty())
            d.name = native;
        d.isDirectory = S_ISDIR(st.st_mode);
        entries.push_back(std::move(d));
    }
    data = entries[0];
    // Taken only after the disk has been read, so a slow folder does not hold up other searches.
    std::lock_guard<std::mutex> lock(g_Mutex);
    intptr_t id = g_NextSearch++;
    sSearch& s = g_Searches[id];
    s.entries = std::move(entries);
    s.next = 1;
    return id;
}

bool FindNext(intptr_t search, FindData& data) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto it = g_Searches.find(search);
    // At the end data keeps its old value, and the search stays stored until FindClose.
    if (it == g_Searches.end() || it->second.next >= it->second.entries.size())
        return false;
    data = it->second.entries[it->second.next++];
    return true;
}

void FindClose(intptr_t search) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Erasing an unknown number, such as the -1 of a failed FindFirst, does nothing.
    g_Searches.erase(search);
}

// Makes one level only: a missing parent fails, and so does a folder that already exists.
int MakeDir(const std::string& path) { return mkdir(ToNativePath(path).c_str(), 0777) == 0 ? 0 : -1; }

int RemoveDir(const std::string& path) {
    // rmdir of a link to a folder fails (ENOTDIR), so it never reaches the target.
    return rmdir(NativeNoTrailing(path).c_str()) == 0 ? 0 : -1;
}

int RemoveFileDirect(const std::string& path) {
    // unlink, not remove: _wremove never removed a folder.
    return unlink(NativeNoTrailing(path).c_str()) == 0 ? 0 : -1;
}

int RemoveFile(const std::string& path) {
    // The hook is copied under the lock and called after its release. The mutex is not recursive,
    // so a hook that started a search or called SetRemoveFileHook would otherwise deadlock.
    std::function<int(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        hook = g_RemoveHook;
    }
    if (hook)
        return hook(path);
    return RemoveFileDirect(path);
}

int RenameFile(const std::string& from, const std::string& to) {
    return rename(NativeNoTrailing(from).c_str(), NativeNoTrailing(to).c_str()) == 0 ? 0 : -1;
}

int SyncFile(FILE* file) {
    // fflush hands the stream's buffer to the kernel first, since fsync sees only what the kernel
    // has. Null is refused beforehand because fflush(nullptr) would flush every open output
    // stream.
    if (!file || std::fflush(file) != 0)
        return -1;
    return fsync(fileno(file)) == 0 ? 0 : -1;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st;
    std::string native = NativeNoTrailing(path);
    return !native.empty() && lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void SetRemoveFileHook(std::function<int(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_RemoveHook = std::move(hook);
}

} // namespace plat
