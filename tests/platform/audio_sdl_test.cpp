// The default device with a sound device asked for: SDL's dummy driver pulls
// frames on its own thread; a driver that cannot open gives the silent
// output on the steady clock, which still lets sounds end in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/audio_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using qim_test::cScopedEnv;

// Waits (at most the limit) for the channel to stop.
bool EndsWithin(plat::AudioHandle channel, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (plat::AudioChannelIsActive(channel) == plat::AUDIO_STOPPED)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Plays the 0.1 s fixture and expects it to end by itself in real time.
void PlayShortToItsEnd() {
    const std::vector<uint8_t> bytes = qim_test::Fixture("short.ogg");
    const plat::AudioHandle sample = plat::AudioSampleLoad(bytes.data(), bytes.size(), 1, 0);
    ASSERT_NE(sample, 0u);
    const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample, false);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
    EXPECT_TRUE(EndsWithin(channel, std::chrono::seconds(10)));
    // It did not end before it could have been heard.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
}

TEST(AudioDevice, SdlsDummyDriverPlaysSoundsInRealTime) {
    cScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    cScopedEnv device("FAIRHAVEN_AUDIO", "sdl");
    ASSERT_TRUE(plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, 0));
    const plat::AudioOutputInfo info = plat::AudioGetOutputInfo();
    EXPECT_EQ(info.m_sName, "sdl (dummy)");
    EXPECT_FALSE(info.m_bFallback);
    // The silent output's test clock is not there to drive.
    EXPECT_FALSE(plat::NullAudioAdvanceMs(10));
    PlayShortToItsEnd();
    EXPECT_TRUE(plat::AudioFree());
}

// At the program's end the device starts closing early, beside the rest of
// the shutdown: every call answers as before until AudioFree, which finishes
// the close, and the device opens again afterwards.
TEST(AudioDevice, TheDeviceClosesBesideTheRestOfTheEndAndOpensAgain) {
    cScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    cScopedEnv device("FAIRHAVEN_AUDIO", "sdl");
    plat::AudioBeginClose(); // nothing open: nothing to do
    ASSERT_TRUE(plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, 0));
    const std::vector<uint8_t> bytes = qim_test::Fixture("short.ogg");
    const plat::AudioHandle sample = plat::AudioSampleLoad(bytes.data(), bytes.size(), 1, 0);
    ASSERT_NE(sample, 0u);
    const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample, false);
    ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
    plat::AudioBeginClose();
    plat::AudioBeginClose();
    EXPECT_EQ(plat::AudioGetOutputInfo().m_sName, "sdl (dummy)");
    plat::AudioSampleInfo info;
    EXPECT_TRUE(plat::AudioSampleGetInfo(sample, info));
    EXPECT_TRUE(plat::AudioChannelStop(channel));
    EXPECT_TRUE(plat::AudioFree());
    EXPECT_FALSE(plat::AudioFree());
    ASSERT_TRUE(plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, 0));
    PlayShortToItsEnd();
    EXPECT_TRUE(plat::AudioFree());
}

TEST(AudioDevice, WithoutADeviceTheSilentOutputTakesOverAndKeepsTime) {
    cScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    cScopedEnv device("FAIRHAVEN_AUDIO", "sdl");
    ASSERT_TRUE(plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, 0));
    const plat::AudioOutputInfo info = plat::AudioGetOutputInfo();
    EXPECT_EQ(info.m_sName, "null");
    EXPECT_TRUE(info.m_bFallback);
    EXPECT_FALSE(info.m_sReason.empty());
    EXPECT_FALSE(plat::NullAudioAdvanceMs(10));
    PlayShortToItsEnd();
    EXPECT_TRUE(plat::AudioFree());
}

TEST(AudioDevice, TheSilentOutputCanBeChosen) {
    cScopedEnv device("FAIRHAVEN_AUDIO", "null");
    ASSERT_TRUE(plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, 0));
    const plat::AudioOutputInfo info = plat::AudioGetOutputInfo();
    EXPECT_EQ(info.m_sName, "null");
    EXPECT_FALSE(info.m_bFallback);
    PlayShortToItsEnd();
    EXPECT_TRUE(plat::AudioFree());
}

} // namespace
