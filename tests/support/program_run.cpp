/*
 * Runs a program as a child process in a temporary home and collects its exit code, log and
 * standard error. Start forks with standard error sent to a temporary file, WaitExit polls for the
 * end and kills a child that overstays, and the destructors remove what was left behind. A
 * positive m_iPid means a child not yet reaped; WaitExit resets it to -1.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace qim_test {

namespace fs = std::filesystem;
using tClock = std::chrono::steady_clock;

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

cProgramHome::cProgramHome() {
    std::string pattern = (fs::temp_directory_path() / "fairhaven-home-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_sRoot = made;
    // A child that runs as another user must be able to enter it.
    std::error_code ec;
    fs::permissions(m_sRoot, fs::perms::all, ec);
}

cProgramHome::~cProgramHome() {
    std::error_code ec;
    if (!m_sRoot.empty())
        fs::remove_all(m_sRoot, ec);
}

std::string cProgramHome::AppPath() const { return DataHome() + "/QuillonEntertainment/Merrowind/Fairhaven_VX/VX"; }

std::string cProgramHome::Log() const { return ReadWhole(AppPath() + "/_log.html"); }

void cProgramHome::WriteAppFile(const std::string& relative, const std::string& text) const {
    const fs::path path = fs::path(AppPath()) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

cProgramRun::~cProgramRun() {
    // A zero limit polls once, then kills a child that is still running, so none outlives its
    // object.
    if (m_iPid > 0)
        WaitExit(std::chrono::milliseconds(0));
    if (!m_sStderr.empty())
        ::unlink(m_sStderr.c_str());
}

bool cProgramRun::Start(const cProgramHome& home, const std::vector<tEnvChange>& changes, int uid) {
    std::string pattern = (fs::temp_directory_path() / "fairhaven-stderr-XXXXXX").string();
    // Opened before the fork, so a child that switches user can still write through the inherited
    // descriptor.
    const int err = mkstemp(pattern.data());
    if (err < 0)
        return false;
    m_sStderr = pattern;
    m_iPid = fork();
    if (m_iPid == 0) {
        dup2(err, 2);
        setenv("HOME", home.Root().c_str(), 1);
        setenv("XDG_DATA_HOME", home.DataHome().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.Root() + "/config").c_str(), 1);
        // Cleared before the caller's changes, so a test can still set any of these itself.
        for (const char* own : {"FAIRHAVEN_GFX", "FAIRHAVEN_AUDIO", "FAIRHAVEN_DEVELOPER"})
            unsetenv(own);
        for (const tEnvChange& change : changes) {
            if (change.second)
                setenv(change.first.c_str(), change.second, 1);
            else
                unsetenv(change.first.c_str());
        }
        // The group goes first: once the user is dropped, the process may no longer change its
        // group.
        if (uid >= 0 && (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0))
            _exit(126);
        execl(m_sProgram.c_str(), m_sProgram.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. Start has still returned true, and the failure appears as
        // exit code 127 from WaitExit. _exit keeps the child from running the parent's exit
        // handlers.
        _exit(127);
    }
    close(err);
    return m_iPid > 0;
}

int cProgramRun::WaitExit(std::chrono::milliseconds limit) {
    if (m_iPid <= 0)
        return -1;
    const auto end = tClock::now() + limit;
    int status = 0;
    for (;;) {
        if (waitpid(m_iPid, &status, WNOHANG) == m_iPid) {
            // The child is reaped and its id may be reused, so Signal and the destructor must not
            // use it again.
            m_iPid = -1;
            // An exit with 3 gives 3; an end by SIGTERM gives -2.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        }
        if (tClock::now() >= end)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_iPid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie stays.
    waitpid(m_iPid, &status, 0);
    m_iPid = -1;
    return -1;
}

void cProgramRun::Signal(int signal) const {
    if (m_iPid > 0)
        kill(m_iPid, signal);
}

std::string cProgramRun::Stderr() const { return m_sStderr.empty() ? std::string() : ReadWhole(m_sStderr); }

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = tClock::now() + limit;
    while (tClock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // One last check after the limit, so a zero limit still tests the condition once.
    return condition();
}

} // namespace qim_test
