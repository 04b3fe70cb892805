// The program's sound on a private X server: with SDL's dummy driver it
// plays through the SDL output; when no device opens it goes on with the
// silent output and says so in its log. Either way it ends cleanly.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class cHome {
public:
    cHome() {
        std::string pattern = (fs::temp_directory_path() / "fairhaven-audio-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_sRoot = made;
    }
    ~cHome() {
        std::error_code ec;
        if (!m_sRoot.empty())
            fs::remove_all(m_sRoot, ec);
    }
    const std::string& Root() const { return m_sRoot; }
    std::string Log() const {
        std::ifstream in(m_sRoot + "/data/QuillonEntertainment/Merrowind/Fairhaven_VX/VX/_log.html", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_sRoot;
};

// Runs the program with the audio driver until its sound manager is up, then
// asks it to stop; the exit code, or -1 when it did not start or end in time.
int RunUntilSoundIsUp(const cHome& home, const char* driver) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.Root().c_str(), 1);
        setenv("XDG_DATA_HOME", (home.Root() + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.Root() + "/config").c_str(), 1);
        setenv("SDL_AUDIODRIVER", driver, 1);
        unsetenv("FAIRHAVEN_AUDIO");
        unsetenv("FAIRHAVEN_GFX");
        unsetenv("FAIRHAVEN_DEVELOPER");
        execl(FAIRHAVEN_PROGRAM, FAIRHAVEN_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return -1;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && home.Log().find("CreateSoundManager") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A stop request ends the program through its normal shutdown.
    kill(pid, SIGTERM);
    const auto stop = Clock::now() + std::chrono::seconds(15);
    int status = 0;
    while (Clock::now() < stop) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(AudioStart, WithSdlsDummyDriverTheProgramPlaysThroughSdl) {
    cHome home;
    ASSERT_FALSE(home.Root().empty());
    EXPECT_EQ(RunUntilSoundIsUp(home, "dummy"), 0);
    const std::string log = home.Log();
    EXPECT_NE(log.find("Init: sound output sdl (dummy)"), std::string::npos) << log;
    EXPECT_EQ(log.find("no sound device"), std::string::npos);
    EXPECT_NE(log.find("DestroySoundManager"), std::string::npos);
}

TEST(AudioStart, WithoutADeviceTheProgramGoesOnSilentlyAndSaysSo) {
    cHome home;
    ASSERT_FALSE(home.Root().empty());
    EXPECT_EQ(RunUntilSoundIsUp(home, "no-such-driver"), 0);
    const std::string log = home.Log();
    const size_t line = log.find("Init: no sound device (");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_NE(log.find("the sound goes to the silent output", line), std::string::npos);
    EXPECT_NE(log.find("CreateSoundManager", line), std::string::npos);
    EXPECT_NE(log.find("DestroySoundManager"), std::string::npos);
}

} // namespace
