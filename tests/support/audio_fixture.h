#pragma once

// What the audio tests share: the sound fixtures (tests/fixtures/audio, made
// by tools/soundmake from its sounds.txt) and level measurements over the
// silent output's mixed frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_null.h"

namespace qim_test {

// Frames of the fixtures at 44.1 kHz.
constexpr size_t kTone440Frames = 22050; // 0.5 s
constexpr size_t kShortFrames = 4410;    // 0.1 s
constexpr size_t kMusicFrames = 88200;   // 2 s
// RMS of a sine of peak 0.5.
constexpr double kToneRms = 0.35355339;

inline std::string FixturePath(const std::string& name) {
    const char* root = std::getenv("FAIRHAVEN_TEST_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/audio/" + name;
}

inline std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return bytes;
}

// Interleaved stereo frames [first, first + count) of a mix; channel 0 left.
inline double Rms(const std::vector<float>& mix, size_t first, size_t count, int channel = 0) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = first; i < first + count && 2 * i + 1 < mix.size(); ++i, ++n)
        sum += static_cast<double>(mix[2 * i + channel]) * mix[2 * i + channel];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

inline float Peak(const std::vector<float>& mix) {
    float peak = 0.0f;
    for (float v : mix)
        peak = std::fmax(peak, std::fabs(v));
    return peak;
}

inline size_t Frames(const std::vector<float>& mix) { return mix.size() / 2; }

// Advances the test clock and returns the frames mixed meanwhile.
inline std::vector<float> MixMs(uint32_t milliseconds) {
    EXPECT_TRUE(plat::NullAudioAdvanceMs(milliseconds));
    return plat::NullAudioTakeMixed();
}

inline std::vector<float> MixFrames(size_t frames) {
    EXPECT_TRUE(plat::NullAudioAdvanceFrames(frames));
    return plat::NullAudioTakeMixed();
}

// The global volumes outlive the library's set-up, as its own do: every
// test starts from full.
inline void ResetGlobalVolumes() {
    for (uint32_t option :
         {plat::AUDIO_CONFIG_SAMPLE_VOLUME, plat::AUDIO_CONFIG_STREAM_VOLUME, plat::AUDIO_CONFIG_MODULE_VOLUME})
        plat::AudioSetConfig(option, plat::kAudioMaxGlobalVolume);
}

// The stand-in on the silent output with the test clock, for one test.
class cAudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
        ResetGlobalVolumes();
    }
    void TearDown() override { plat::AudioFree(); }

    plat::AudioHandle LoadSample(const std::string& name, uint32_t max = 4,
                                 uint32_t flags = plat::AUDIO_SAMPLE_OVERRIDE_POS) {
        const std::vector<uint8_t> bytes = Fixture(name);
        const plat::AudioHandle h = plat::AudioSampleLoad(bytes.data(), bytes.size(), max, flags);
        EXPECT_NE(h, 0u) << name << " error " << plat::AudioErrorCode();
        return h;
    }
    // The stream reads m_Stream's bytes in place.
    plat::AudioHandle CreateStream(const std::string& name) {
        m_Stream = Fixture(name);
        const plat::AudioHandle h = plat::AudioStreamCreate(m_Stream.data(), m_Stream.size(), 0);
        EXPECT_NE(h, 0u) << name << " error " << plat::AudioErrorCode();
        return h;
    }
    plat::AudioHandle PlayNew(plat::AudioHandle sample) {
        const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample, false);
        EXPECT_TRUE(plat::AudioChannelPlay(channel, false));
        return channel;
    }

    std::vector<uint8_t> m_Stream;
};

} // namespace qim_test
