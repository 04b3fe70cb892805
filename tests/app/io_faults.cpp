/*
 * Lets a test make one step of writing a file fail, by putting functions of its own in front of
 * the C library's. While a cScopedFault lives, opens and renames are judged by their resolved
 * path, and writes and flushes by whether their descriptor or stream was recorded when it was
 * opened. A call that matches the armed stage sets errno and reports failure without reaching the
 * real function; the rest are handed on. The stage, folder, counter and recorded files are globals
 * shared by the fault object and the replaced calls.
 */
#include "tests/app/io_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <set>

// The C library's calls are replaced for the whole test binary (the names
// the program's code calls; not the large-file variants, which it does not
// use); each passes straight through unless a fault is armed and the call
// concerns a file that was opened for writing below the armed folder.

namespace {

// Set last when a fault is created, after the stage and the folder, so a thread that sees true
// also sees their new values. The checks read it first.
std::atomic<bool> g_bArmed{false};
io_faults::Stage g_Stage = io_faults::Stage::Open;
std::string g_sFolder;
std::atomic<int> g_iFired{0};
std::mutex g_Mutex;
// Descriptors and streams opened for writing below the folder while armed, both guarded by
// g_Mutex. The system reuses descriptor numbers, so closing a file has to remove its entry.
std::set<int> g_Fds;
std::set<FILE*> g_Files;

// RTLD_NEXT finds the next definition after this one. Calling the function by its plain name would
// come straight back into the replacement. F has to match the real signature, as nothing checks
// the cast.
template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// With the folder /tmp/a, /tmp/a/x matches, but /tmp/ab/x and /tmp/a itself do not. Only text is
// compared, so the folder has to be spelled the way the resolved paths are.
bool Below(const std::string& path) {
    return path.size() > g_sFolder.size() && path.compare(0, g_sFolder.size(), g_sFolder) == 0 &&
           path[g_sFolder.size()] == '/';
}

// Makes a path absolute so that Below can compare it. A null path gives an empty string, which
// Below rejects. If the base folder cannot be found, the path comes back unchanged.
std::string Resolve(int dirfd, const char* path) {
    if (!path)
        return std::string();
    if (path[0] == '/')
        return path;
    char base[4096];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof(base)))
            return path;
        return std::string(base) + "/" + path;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink(link.c_str(), base, sizeof(base) - 1);
    if (n <= 0)
        return path;
    return std::string(base, static_cast<size_t>(n)) + "/" + path;
}

// Counts a hit as a side effect. It has to stay the last condition of each check, or calls on
// unrelated files would be counted too.
bool Fails(io_faults::Stage stage) {
    if (!g_bArmed || g_Stage != stage)
        return false;
    ++g_iFired;
    return true;
}

bool Tracked(int fd) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Fds.count(fd) != 0;
}

bool Tracked(FILE* file) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Files.count(file) != 0;
}

void Track(int fd, FILE* file) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (fd >= 0)
        g_Fds.insert(fd);
    if (file)
        g_Files.insert(file);
}

void Untrack(int fd, FILE* file) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (fd >= 0)
        g_Fds.erase(fd);
    if (file)
        g_Files.erase(file);
}

// The access mode is a field and O_RDONLY is 0, so it must be masked out and compared. A read-only
// open that creates or truncates also changes the disk and counts as writing.
bool WritesFlags(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0; }
bool WritesMode(const char* mode) { return mode && std::strpbrk(mode, "wa+") != nullptr; }

// An open for writing below the folder: fails at the open stage, else its
// descriptor is followed.
bool RefuseOpen(const std::string& path, bool writes) {
    return g_bArmed && writes && Below(path) && Fails(io_faults::Stage::Open);
}

bool FollowOpen(const std::string& path, bool writes) { return g_bArmed && writes && Below(path); }

int OpenCommon(int dirfd, const char* path, int flags, mode_t mode, const char* realName, bool at) {
    const std::string full = g_bArmed ? Resolve(dirfd, path) : std::string();
    // Decided before the real call, so a refused open neither creates nor truncates the file.
    if (RefuseOpen(full, WritesFlags(flags))) {
        errno = ENOSPC;
        return -1;
    }
    int fd;
    if (at)
        fd = Real<int (*)(int, const char*, int, ...)>(realName)(dirfd, path, flags, mode);
    else
        fd = Real<int (*)(const char*, int, ...)>(realName)(path, flags, mode);
    if (fd >= 0 && FollowOpen(full, WritesFlags(flags)))
        Track(fd, nullptr);
    return fd;
}

FILE* FopenCommon(const char* path, const char* mode, const char* realName) {
    const std::string full = g_bArmed ? Resolve(AT_FDCWD, path) : std::string();
    if (RefuseOpen(full, WritesMode(mode))) {
        errno = ENOSPC;
        return nullptr;
    }
    FILE* file = Real<FILE* (*)(const char*, const char*)>(realName)(path, mode);
    // The descriptor is recorded along with the stream, so an fsync on fileno(file) can fail as
    // well.
    if (file && FollowOpen(full, WritesMode(mode)))
        Track(fileno(file), file);
    return file;
}

int MkstempCommon(char* pattern, int flags, const char* realName, bool withFlags) {
    // The path is resolved before the real call, which overwrites the X's of the pattern in place.
    // These files are always opened for writing, hence the fixed true.
    const std::string full = g_bArmed && pattern ? Resolve(AT_FDCWD, pattern) : std::string();
    if (RefuseOpen(full, true)) {
        errno = ENOSPC;
        return -1;
    }
    int fd = withFlags ? Real<int (*)(char*, int)>(realName)(pattern, flags) : Real<int (*)(char*)>(realName)(pattern);
    if (fd >= 0 && FollowOpen(full, true))
        Track(fd, nullptr);
    return fd;
}

// Returns 0 when the caller should go on to the real rename. Only the target decides; after a
// refusal the source file stays where it was.
int RenameCommon(const std::string& target) {
    if (g_bArmed && Below(target) && Fails(io_faults::Stage::Rename)) {
        errno = EIO;
        return -1;
    }
    return 0;
}

} // namespace

extern "C" {

// The mode argument exists only with these flags.
#define FAULTS_MODE_ARG(flags, mode)                                                                                   \
    mode_t mode = 0;                                                                                                   \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                                             \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        mode = static_cast<mode_t>(va_arg(args, int));                                                                 \
        va_end(args);                                                                                                  \
    }

int open(const char* path, int flags, ...) {
    FAULTS_MODE_ARG(flags, mode)
    return OpenCommon(AT_FDCWD, path, flags, mode, "open", false);
}

int openat(int dirfd, const char* path, int flags, ...) {
    FAULTS_MODE_ARG(flags, mode)
    return OpenCommon(dirfd, path, flags, mode, "openat", true);
}

FILE* fopen(const char* path, const char* mode) { return FopenCommon(path, mode, "fopen"); }

int mkstemp(char* pattern) { return MkstempCommon(pattern, 0, "mkstemp", false); }

int mkostemp(char* pattern, int flags) { return MkstempCommon(pattern, flags, "mkostemp", true); }

FILE* fdopen(int fd, const char* mode) noexcept {
    FILE* file = Real<FILE* (*)(int, const char*)>("fdopen")(fd, mode);
    // The descriptor is already recorded, so only the stream is added.
    if (file && g_bArmed && Tracked(fd))
        Track(-1, file);
    return file;
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* file) {
    // Reports that no items were written, and none of the data reaches the stream's buffer.
    if (g_bArmed && Tracked(file) && Fails(io_faults::Stage::Write)) {
        errno = ENOSPC;
        return 0;
    }
    return Real<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(data, size, count, file);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (g_bArmed && Tracked(fd) && Fails(io_faults::Stage::Write)) {
        errno = ENOSPC;
        return -1;
    }
    return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fflush(FILE* file) {
    // A null stream means all open streams and goes straight through.
    if (file && g_bArmed && Tracked(file) && Fails(io_faults::Stage::Flush)) {
        errno = EIO;
        return EOF;
    }
    return Real<int (*)(FILE*)>("fflush")(file);
}

// Shares the flush stage with fflush and fdatasync, so code that calls fflush first already fails
// there.
int fsync(int fd) {
    if (g_bArmed && Tracked(fd) && Fails(io_faults::Stage::Flush)) {
        errno = EIO;
        return -1;
    }
    return Real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    if (g_bArmed && Tracked(fd) && Fails(io_faults::Stage::Flush)) {
        errno = EIO;
        return -1;
    }
    return Real<int (*)(int)>("fdatasync")(fd);
}

int fclose(FILE* file) {
    // Must come before the real close: fileno needs an open stream, and once the number is free
    // another thread may receive it and have its own entry erased.
    if (g_bArmed && file)
        Untrack(fileno(file), file);
    return Real<int (*)(FILE*)>("fclose")(file);
}

int close(int fd) {
    if (g_bArmed)
        Untrack(fd, nullptr);
    return Real<int (*)(int)>("close")(fd);
}

int rename(const char* from, const char* to) noexcept {
    if (RenameCommon(g_bArmed ? Resolve(AT_FDCWD, to) : std::string()) != 0)
        return -1;
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    if (RenameCommon(g_bArmed ? Resolve(toDir, to) : std::string()) != 0)
        return -1;
    return Real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept {
    if (RenameCommon(g_bArmed ? Resolve(toDir, to) : std::string()) != 0)
        return -1;
    return Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromDir, from, toDir, to,
                                                                                        flags);
}

} // extern "C"

namespace io_faults {

const char* StageName(Stage stage) {
    switch (stage) {
    case Stage::Open:
        return "open";
    case Stage::Write:
        return "write";
    case Stage::Flush:
        return "flush";
    case Stage::Rename:
        return "rename";
    }
    return "?";
}

cScopedFault::cScopedFault(Stage stage, const std::string& folder) {
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Fds.clear();
        g_Files.clear();
    }
    g_sFolder = folder;
    // Below expects the slash after the folder itself, so "/tmp/a//" is cut to "/tmp/a". The root
    // folder becomes empty and then matches every absolute path.
    while (!g_sFolder.empty() && g_sFolder.back() == '/')
        g_sFolder.pop_back();
    g_Stage = stage;
    g_iFired = 0;
    g_bArmed = true;
}

cScopedFault::~cScopedFault() {
    // Disarmed before the sets are cleared. Files still open from then on are written normally.
    g_bArmed = false;
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Fds.clear();
    g_Files.clear();
}

int cScopedFault::Fired() const { return g_iFired; }

} // namespace io_faults
