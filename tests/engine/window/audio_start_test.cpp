// The program's sound on a private X server: with SDL's dummy driver it
// plays through the SDL output; when no device opens it goes on with the
// silent output and says so in its log. Either way it ends cleanly.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>

#include "tests/support/program_run.h"

namespace {

using qim_test::cProgramHome;
using qim_test::cProgramRun;

// Runs the program with the audio driver until its sound manager is up, then
// asks it to stop; the exit code, or -1 when it did not start or end in time.
int RunUntilSoundIsUp(const cProgramHome& home, const char* driver) {
    cProgramRun run(FAIRHAVEN_PROGRAM);
    if (!run.Start(home, {{"SDL_AUDIODRIVER", driver}}))
        return -1;
    qim_test::WaitFor([&] { return home.Log().find("CreateSoundManager") != std::string::npos; },
                      std::chrono::seconds(20));
    // A stop request ends the program through its normal shutdown.
    run.Signal(SIGTERM);
    return run.WaitExit(std::chrono::seconds(15));
}

TEST(AudioStart, WithSdlsDummyDriverTheProgramPlaysThroughSdl) {
    cProgramHome home;
    ASSERT_FALSE(home.Root().empty());
    EXPECT_EQ(RunUntilSoundIsUp(home, "dummy"), 0);
    const std::string log = home.Log();
    EXPECT_NE(log.find("Init: sound output sdl (dummy)"), std::string::npos) << log;
    EXPECT_EQ(log.find("no sound device"), std::string::npos);
    EXPECT_NE(log.find("DestroySoundManager"), std::string::npos);
}

TEST(AudioStart, WithoutADeviceTheProgramGoesOnSilentlyAndSaysSo) {
    cProgramHome home;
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
