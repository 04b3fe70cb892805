#pragma once

// The program itself as a child process, for the tests that start it: a
// clean home of its own, the environment it runs with, its standard error,
// its exit code.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qim_test {

// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME inside one temporary folder.
class cProgramHome {
public:
    cProgramHome();
    ~cProgramHome();
    cProgramHome(const cProgramHome&) = delete;
    cProgramHome& operator=(const cProgramHome&) = delete;

    const std::string& Root() const { return m_sRoot; }
    std::string DataHome() const { return m_sRoot + "/data"; }
    // {AppPath} as the program makes it below the data home.
    std::string AppPath() const;
    std::string Log() const;
    // Writes a file below {AppPath}, making its folders.
    void WriteAppFile(const std::string& relative, const std::string& text) const;

private:
    std::string m_sRoot;
};

// An environment change: a null value unsets the variable.
using tEnvChange = std::pair<std::string, const char*>;

class cProgramRun {
public:
    explicit cProgramRun(std::string program) : m_sProgram(std::move(program)) {}
    ~cProgramRun();
    cProgramRun(const cProgramRun&) = delete;
    cProgramRun& operator=(const cProgramRun&) = delete;

    // Starts the program with the home's folders, without the program's own
    // switches (FAIRHAVEN_GFX and the like), then the changes given. With a
    // user id, the child runs as that user (tests run as root). False when
    // it could not be started.
    bool Start(const cProgramHome& home, const std::vector<tEnvChange>& changes = {}, int uid = -1);
    // The exit code, -2 for a signal, or -1 when it did not end in time (it
    // is then killed).
    int WaitExit(std::chrono::milliseconds limit);
    void Signal(int signal) const;
    pid_t Pid() const { return m_iPid; }
    // What the program wrote on standard error so far.
    std::string Stderr() const;

private:
    std::string m_sProgram;
    std::string m_sStderr; // a file beside the home's folders
    pid_t m_iPid = -1;
};

// Polls until the condition holds or the limit passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

} // namespace qim_test
