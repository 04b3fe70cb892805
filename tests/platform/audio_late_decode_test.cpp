// Samples are decoded after their load (on the library's workers, or by the
// first call that needs the frames): whatever call comes first, every
// answer and every mixed frame is what a sample decoded at its load gives.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/audio/vorbis_decoder.h"
#include "tests/support/audio_fixture.h"

namespace {

using qim_test::cAudioFixture;

// A sample decoded whole before its load, as loads were before.
plat::AudioHandle LoadDecodedAtOnce(const char* name, uint32_t max) {
    // The bytes only have to live until the decode below is finished: what is loaded are the
    // decoded frames, not the file.
    const std::vector<uint8_t> bytes = qim_test::Fixture(name);
    plat::AudioDecodedSample decoded;
    decoded.m_bData = true;
    // EXPECT rather than ASSERT, since a gtest ASSERT can only return from a void function; a
    // failed decode is reported here and the load is still tried.
    EXPECT_TRUE(plat::DecodeVorbisWhole(bytes.data(), bytes.size(), 1u << 24, decoded.m_Pcm, decoded.m_uChannels,
                                        decoded.m_iError));
    return plat::AudioSampleLoadDecoded(std::move(decoded), max, plat::AUDIO_SAMPLE_OVERRIDE_POS);
}

// The reference is mixed once, then each case loads the same fixture anew, makes its first call,
// plays and mixes the same number of frames. Cases run one after another on one mixer, so each
// must leave silence behind for the next.
TEST_F(cAudioFixture, WhicheverCallComesFirstTheSampleAnswersAsDecodedAtItsLoad) {
    struct sCase {
        const char* what;
        // Runs right after the load and a channel's request; false: failed.
        std::function<bool(plat::AudioHandle sample, plat::AudioHandle channel)> first;
    } cases[] = {
        {"play at once", [](plat::AudioHandle, plat::AudioHandle) { return true; }},
        {"sample info", [](plat::AudioHandle s, plat::AudioHandle) {
             // One channel at 2 bytes a frame, so the length in bytes is twice the frame count.
             plat::AudioSampleInfo info;
             return plat::AudioSampleGetInfo(s, info) && info.m_uLength == qim_test::kTone440Frames * 2 &&
                    info.m_uChannels == 1;
         }},
        {"channel length", [](plat::AudioHandle, plat::AudioHandle c) {
             return plat::AudioChannelGetLength(c, plat::AUDIO_POS_BYTE) == qim_test::kTone440Frames * 2;
         }},
        {"position at the end and back", [](plat::AudioHandle, plat::AudioHandle c) {
             // One frame past the end is refused, the end itself is accepted. The error code is
             // read straight after the refused call, and the last seek goes back to 0 because the
             // mix compared later must begin at the first frame.
             return !plat::AudioChannelSetPosition(c, qim_test::kTone440Frames * 2 + 2, plat::AUDIO_POS_BYTE) &&
                    plat::AudioErrorCode() == plat::AUDIO_ERROR_POSITION &&
                    plat::AudioChannelSetPosition(c, qim_test::kTone440Frames * 2, plat::AUDIO_POS_BYTE) &&
                    plat::AudioChannelSetPosition(c, 0, plat::AUDIO_POS_BYTE);
         }},
        {"state and position only", [](plat::AudioHandle, plat::AudioHandle c) {
             // Both answers are the same for a sample of any length, so unlike the two cases above
             // this one checks nothing that depends on the decoded frames.
             return plat::AudioChannelIsActive(c) == plat::AUDIO_STOPPED &&
                    plat::AudioChannelGetPosition(c, plat::AUDIO_POS_BYTE) == 0;
         }},
        {"the workers done first", [](plat::AudioHandle, plat::AudioHandle) {
             // The sleep is no synchronisation, just time for the workers. If they need longer the
             // case still has to pass, as it then equals playing at once.
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             return true;
         }},
    };
    // The 500 frames past the end bring the sample's last frames and the silence after them into
    // the comparison.
    const size_t frames = qim_test::kTone440Frames + 500;
    const plat::AudioHandle reference = LoadDecodedAtOnce("tone440.ogg", 2);
    ASSERT_NE(reference, 0u);
    ASSERT_TRUE(plat::AudioChannelPlay(plat::AudioSampleGetChannel(reference, false), false));
    const std::vector<float> want = qim_test::MixFrames(frames);
    // Guards the comparison itself: two silent mixes would also be equal.
    EXPECT_GT(qim_test::Rms(want, 0, qim_test::kTone440Frames), 0.3);
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::AudioHandle sample = LoadSample("tone440.ogg", 2);
        const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample, false);
        ASSERT_NE(channel, 0u);
        // A failed first call does not end the case, so the trace also shows whether the mix went
        // wrong.
        EXPECT_TRUE(c.first(sample, channel));
        ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
        const std::vector<float> mix = qim_test::MixFrames(frames);
        ASSERT_EQ(mix.size(), want.size());
        // Compared float by float without a tolerance: late decoding may not change a single mixed
        // value.
        EXPECT_EQ(mix, want);
        EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_STOPPED);
        EXPECT_EQ(plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE), qim_test::kTone440Frames * 2);
        EXPECT_TRUE(plat::AudioSampleFree(sample));
    }
}

TEST_F(cAudioFixture, ASampleFreedBeforeItsDecodeIsGoneCleanly) {
    // The handles outlive their samples on purpose; they are tried again after the loop.
    std::vector<plat::AudioHandle> channels;
    for (int i = 0; i < 8; ++i) {
        const plat::AudioHandle sample = LoadSample(i % 2 ? "short.ogg" : "tone440.ogg", 1);
        // The channel hands the decode to the workers; the sample goes at once.
        channels.push_back(plat::AudioSampleGetChannel(sample, false));
        ASSERT_NE(channels.back(), 0u);
        EXPECT_TRUE(plat::AudioSampleFree(sample));
    }
    for (plat::AudioHandle channel : channels) {
        // Freeing a sample takes its channels with it, so playing one fails on the handle and not
        // on missing frames.
        EXPECT_FALSE(plat::AudioChannelPlay(channel, false));
        EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_HANDLE);
    }
    // Freed with the library, decodes still queued or running.
    for (int i = 0; i < 8; ++i)
        plat::AudioSampleGetChannel(LoadSample("tone440.ogg", 1), false);
    EXPECT_TRUE(plat::AudioFree());
    ASSERT_TRUE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
    // A load, decode and play after the restart shows that nothing left over from the freed
    // library gets in the way.
    const plat::AudioHandle channel = PlayNew(LoadSample("short.ogg"));
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_PLAYING);
}

} // namespace
