// How the program starts, and refuses to, in odd surroundings: no display, a
// stop request during start-up, a second start on the same data, no home
// folder, a data folder it cannot write.

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using namespace std::chrono_literals;
using qim_test::cProgramHome;
using qim_test::cProgramRun;
using qim_test::tEnvChange;
using qim_test::WaitFor;

const char* const kNoDisplay = "no display: set DISPLAY or run under a desktop session";

const std::vector<tEnvChange> kHeadless = {
    {"SDL_VIDEODRIVER", "offscreen"}, {"FAIRHAVEN_GFX", "soft"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", nullptr},
    {"WAYLAND_DISPLAY", nullptr},
};

std::vector<tEnvChange> Headless(std::vector<tEnvChange> more) {
    std::vector<tEnvChange> all = kHeadless;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Past its start-up: the device made and set up.
bool Running(const cProgramHome& home) { return home.Log().find("Set hardware defaults") != std::string::npos; }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramStart, WithoutADisplayItSaysSoAndEndsWithAnError) {
    cProgramHome home;
    cProgramRun run(FAIRHAVEN_PROGRAM);
    ASSERT_TRUE(run.Start(home, {{"DISPLAY", nullptr},
                                 {"WAYLAND_DISPLAY", nullptr},
                                 {"SDL_VIDEODRIVER", nullptr},
                                 {"XDG_RUNTIME_DIR", nullptr}}));
    EXPECT_EQ(run.WaitExit(30s), 1);
    EXPECT_TRUE(Has(run.Stderr(), kNoDisplay)) << run.Stderr();
    EXPECT_TRUE(Has(home.Log(), kNoDisplay)) << home.Log();
    EXPECT_TRUE(Has(home.Log(), "</html>"));
}

TEST(ProgramStart, AStopRequestDuringALongStartUpStepEndsThroughTheShutdown) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        cProgramHome home;
        // The settings script is one step of the start-up; it takes its time.
        // (The script has no clock of its own: a long count stands for it.)
        home.WriteAppFile("conf/settings.lua", "local n = 0 for i = 1, 150000000 do n = n + 1 end\n");
        cProgramRun run(FAIRHAVEN_PROGRAM);
        ASSERT_TRUE(run.Start(home, kHeadless));
        ASSERT_TRUE(WaitFor([&] { return Has(home.Log(), "CreateSoundManager"); }, 20s)) << home.Log();
        run.Signal(signal);
        EXPECT_EQ(run.WaitExit(20s), 0);
        const std::string log = home.Log();
        // Nothing after the step that ran; the shutdown took everything down.
        EXPECT_FALSE(Has(log, "Attempt #0 to create")) << log;
        EXPECT_TRUE(Has(log, "DestroyWindow... Ok")) << log;
        EXPECT_TRUE(Has(log, "DestroySoundManager")) << log;
        EXPECT_TRUE(Has(log, "</html>"));
    }
}

TEST(ProgramStart, OneRunPerDataFolder) {
    cProgramHome first, other;
    cProgramRun a(FAIRHAVEN_PROGRAM), b(FAIRHAVEN_PROGRAM), c(FAIRHAVEN_PROGRAM);
    ASSERT_TRUE(a.Start(first, kHeadless));
    ASSERT_TRUE(WaitFor([&] { return Running(first); }, 30s)) << first.Log();

    // The same data: refused, with one line, and exit code 0.
    ASSERT_TRUE(b.Start(first, kHeadless));
    EXPECT_EQ(b.WaitExit(20s), 0);
    EXPECT_EQ(b.Stderr(), "Fairhaven is already running; raising its window\n");

    // Other data: a start of its own beside the first.
    ASSERT_TRUE(c.Start(other, kHeadless));
    EXPECT_TRUE(WaitFor([&] { return Running(other); }, 30s)) << other.Log() << c.Stderr();

    a.Signal(SIGTERM);
    c.Signal(SIGTERM);
    EXPECT_EQ(a.WaitExit(20s), 0);
    EXPECT_EQ(c.WaitExit(20s), 0);
}

TEST(ProgramStart, WithoutAnyHomeFolderItSaysSoAndWritesNothing) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs a user without a password entry: runs as root only";
    // A user id that the password file does not know.
    int uid = 54321;
    while (getpwuid(static_cast<uid_t>(uid)))
        ++uid;
    cProgramHome home;
    // The checkout may lie in a folder that only its owner can enter: the
    // other user runs a copy of the program from the home it can enter.
    const std::string program = home.Root() + "/bin/fairhaven";
    std::error_code ec;
    std::filesystem::create_directories(home.Root() + "/bin", ec);
    std::filesystem::permissions(home.Root() + "/bin", std::filesystem::perms::all, ec);
    ASSERT_TRUE(std::filesystem::copy_file(FAIRHAVEN_PROGRAM, program, ec)) << ec.message();
    std::filesystem::permissions(program,
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec,
                                 ec);
    const pid_t probe = fork();
    if (probe == 0)
        _exit(setgid(static_cast<gid_t>(uid)) == 0 && setuid(static_cast<uid_t>(uid)) == 0 &&
                      access(program.c_str(), X_OK) == 0
                  ? 0
                  : 1);
    int status = -1;
    ASSERT_EQ(waitpid(probe, &status, 0), probe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        GTEST_SKIP() << "user " << uid << " cannot reach " << program << " (a folder above it is closed to others)";
    cProgramRun run(program);
    ASSERT_TRUE(run.Start(home, Headless({{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}}), uid));
    EXPECT_EQ(run.WaitExit(20s), 5) << run.Stderr();
    EXPECT_TRUE(Has(run.Stderr(), "No home folder: set HOME or XDG_DATA_HOME")) << run.Stderr();
    EXPECT_FALSE(std::filesystem::exists("/QuillonEntertainment"));
}

TEST(ProgramStart, AnUnwritableDataFolderIsNamedOnTheTerminalAndTheProgramRunsOn) {
    cProgramHome home;
    // Nothing can be made below a regular file, not even by root.
    const std::string blocker = home.Root() + "/blocker";
    std::ofstream(blocker) << "x";
    cProgramRun run(FAIRHAVEN_PROGRAM);
    ASSERT_TRUE(run.Start(home, Headless({{"XDG_DATA_HOME", blocker.c_str()}})));
    const std::string expected = "Cannot write to the folder " + blocker +
                                 "/QuillonEntertainment/Merrowind/Fairhaven_VX/VX (Not a directory): running "
                                 "without the log file\n";
    EXPECT_TRUE(WaitFor([&] { return run.Stderr() == expected; }, 20s)) << run.Stderr();
    // It goes on (a start that had failed would have ended by itself).
    EXPECT_EQ(run.WaitExit(1500ms), -1);
}

} // namespace
