// The audio stand-in's calls: set-up, global volumes, handles that died, and
// data it refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/audio_fixture.h"

namespace {

using qim_test::cAudioFixture;
using qim_test::Fixture;

// Exercises the audio calls directly, with return values and error codes checked side by side. Two
// tests open and close the output themselves; the others use the audio fixture, whose helpers load
// samples and create streams. Most calls are checked in pairs: first the result, then
// AudioErrorCode, which reports on the latest call, so nothing may come between the two. Global
// volumes are kept outside the output and outlast it, while handles are valid only within one init
// and free pair.
TEST(AudioSetup, InitAndFreeGoInPairsAndVolumesOutliveThem) {
    EXPECT_FALSE(plat::AudioFree());
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_INIT);
    const std::vector<uint8_t> bytes = Fixture("short.ogg");
    // The data is a proper sound file, so the refusal can come only from the output not being
    // open.
    EXPECT_EQ(plat::AudioSampleLoad(bytes.data(), bytes.size(), 1, 0), 0u);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_INIT);
    EXPECT_FALSE(plat::AudioStart());

    // A device number that is not there; the failed call must leave things so that the init below
    // still succeeds.
    EXPECT_FALSE(plat::AudioInit(3, plat::kAudioRate, 0, 0));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_DEVICE);

    // Volumes can be set before the output exists and are kept across it.
    ASSERT_TRUE(plat::AudioSetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME, 1234));
    ASSERT_TRUE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_OK);
    const plat::AudioOutputInfo info = plat::AudioGetOutputInfo();
    EXPECT_TRUE(info.m_bOpen);
    EXPECT_EQ(info.m_sName, "null");
    // The silent output was asked for by name here, so it does not count as a fallback.
    EXPECT_FALSE(info.m_bFallback);
    // The output runs straight after init, without a call to AudioStart.
    EXPECT_TRUE(info.m_bRunning);

    // A second init is refused and leaves the first one open, which is why the single AudioFree
    // below succeeds.
    EXPECT_FALSE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_ALREADY);
    EXPECT_TRUE(plat::AudioFree());
    EXPECT_FALSE(plat::AudioGetOutputInfo().m_bOpen);
    // With the output closed there is no clock left to move on.
    EXPECT_FALSE(plat::NullAudioAdvanceMs(10));
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME), 1234u);
    // The volume outlives AudioFree, so it is put back to the maximum to keep 1234 from reaching
    // later tests.
    plat::AudioSetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME, plat::kAudioMaxGlobalVolume);
}

TEST(AudioSetup, TheDefaultDeviceWithoutAWindowIsTheSilentOutputOnTheTestClock) {
    ASSERT_TRUE(plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, 0));
    EXPECT_EQ(plat::AudioGetOutputInfo().m_sName, "null");
    EXPECT_TRUE(plat::NullAudioAdvanceMs(10));
    // 10 ms at 44100 frames per second are 441 frames, with two values each for left and right:
    // 882 in all.
    EXPECT_EQ(plat::NullAudioTakeMixed().size(), 441u * 2);
    EXPECT_TRUE(plat::AudioFree());
}

TEST_F(cAudioFixture, GlobalVolumeOptionsTakeZeroToTenThousand) {
    struct sCase {
        uint32_t option;
        uint32_t value;
        bool ok;
        int error;
    } cases[] = {
        {plat::AUDIO_CONFIG_SAMPLE_VOLUME, 5000, true, plat::AUDIO_OK},
        {plat::AUDIO_CONFIG_STREAM_VOLUME, 0, true, plat::AUDIO_OK},
        {plat::AUDIO_CONFIG_MODULE_VOLUME, 10000, true, plat::AUDIO_OK},
        {plat::AUDIO_CONFIG_SAMPLE_VOLUME, 10001, false, plat::AUDIO_ERROR_PARAM},
        {7, 100, false, plat::AUDIO_ERROR_TYPE},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " value " << c.value);
        // Read before the change, since a refused value must leave the old one in place. The
        // fourth row finds 5000 from the first row and must still find it after 10001 is refused.
        const uint32_t before = plat::AudioGetConfig(c.option);
        EXPECT_EQ(plat::AudioSetConfig(c.option, c.value), c.ok);
        // The error code is checked before the value is read back, because that read is a call of
        // its own and may set the code again.
        EXPECT_EQ(plat::AudioErrorCode(), c.error);
        EXPECT_EQ(plat::AudioGetConfig(c.option), c.ok ? c.value : before);
    }
    EXPECT_EQ(plat::AudioGetConfig(3), plat::kAudioBadValue);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_TYPE);
}

TEST_F(cAudioFixture, EveryChannelCallFailsCleanlyOnADeadHandle) {
    const plat::AudioHandle sample = LoadSample("short.ogg");
    const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample, false);
    const plat::AudioHandle stream = CreateStream("music.ogg");
    ASSERT_TRUE(channel && stream);
    // Together with the free below, this makes two handles that were valid once and now are not,
    // one of each kind.
    ASSERT_TRUE(plat::AudioChannelStop(channel)); // a stopped sample channel is freed
    ASSERT_TRUE(plat::AudioStreamFree(stream));
    // The freed slots are taken again: the old handles must still fail.
    const plat::AudioHandle channel2 = plat::AudioSampleGetChannel(sample, false);
    const plat::AudioHandle stream2 = CreateStream("music.ogg");
    ASSERT_TRUE(channel2 && stream2);
    // The new handles must differ from the old ones, or the old ones would quietly control the new
    // sounds.
    EXPECT_NE(channel2, channel);
    EXPECT_NE(stream2, stream);

    float volume = 0.0f;
    plat::AudioChannelInfo info;
    // Each entry turns one call into a plain yes or no, true meaning that it worked, so that one
    // loop can test calls with different kinds of results. Calls that return a value compare it
    // with their failure value. "sliding" needs more: false is also its normal answer, so it
    // counts as failed only if the error code is set as well.
    const std::vector<std::pair<const char*, std::function<bool(plat::AudioHandle)>>> calls = {
        {"play", [](plat::AudioHandle h) { return plat::AudioChannelPlay(h, true); }},
        {"stop", [](plat::AudioHandle h) { return plat::AudioChannelStop(h); }},
        {"pause", [](plat::AudioHandle h) { return plat::AudioChannelPause(h); }},
        {"active", [](plat::AudioHandle h) { return plat::AudioChannelIsActive(h) != plat::AUDIO_STOPPED; }},
        {"info", [&](plat::AudioHandle h) { return plat::AudioChannelGetInfo(h, info); }},
        {"flags",
         [](plat::AudioHandle h) { return plat::AudioChannelFlags(h, plat::AUDIO_LOOP, ~0u) != plat::kAudioBadValue; }},
        {"set", [](plat::AudioHandle h) { return plat::AudioChannelSetAttribute(h, plat::AUDIO_ATTRIB_VOLUME, 1.0f); }},
        {"get",
         [&](plat::AudioHandle h) { return plat::AudioChannelGetAttribute(h, plat::AUDIO_ATTRIB_VOLUME, volume); }},
        {"slide",
         [](plat::AudioHandle h) { return plat::AudioChannelSlideAttribute(h, plat::AUDIO_ATTRIB_VOLUME, 0.0f, 10); }},
        {"sliding",
         [](plat::AudioHandle h) { return plat::AudioChannelIsSliding(h, 0) || plat::AudioErrorCode() == 0; }},
        {"seek", [](plat::AudioHandle h) { return plat::AudioChannelSetPosition(h, 0, plat::AUDIO_POS_BYTE); }},
        {"position",
         [](plat::AudioHandle h) {
             return plat::AudioChannelGetPosition(h, plat::AUDIO_POS_BYTE) != plat::kAudioBadPosition;
         }},
        {"length",
         [](plat::AudioHandle h) {
             return plat::AudioChannelGetLength(h, plat::AUDIO_POS_BYTE) != plat::kAudioBadPosition;
         }},
    };
    // Five handles for 13 calls: a stopped channel, a freed stream, a sample that is still loaded
    // but is no channel, zero, and a number never handed out.
    for (plat::AudioHandle dead : {channel, stream, sample, plat::AudioHandle(0), plat::AudioHandle(0x7FFFFFFF)})
        for (const auto& call : calls) {
            SCOPED_TRACE(testing::Message() << call.first << " on " << std::hex << dead);
            EXPECT_FALSE(call.second(dead));
            EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_HANDLE);
        }
    // The new ones work, and a freed sample takes its channels with it.
    EXPECT_TRUE(plat::AudioChannelPlay(channel2, false));
    EXPECT_TRUE(plat::AudioChannelPlay(stream2, false));
    // The old handle must not free the new stream, even though that one may sit in the same slot.
    EXPECT_FALSE(plat::AudioStreamFree(stream));
    ASSERT_TRUE(plat::AudioSampleFree(sample));
    EXPECT_FALSE(plat::AudioSampleFree(sample));
    // channel2 was playing a moment ago and was never stopped; it fails now only because its
    // sample is gone.
    EXPECT_FALSE(plat::AudioChannelPlay(channel2, false));
    plat::AudioSampleInfo sampleInfo;
    EXPECT_FALSE(plat::AudioSampleGetInfo(sample, sampleInfo));
    EXPECT_EQ(plat::AudioSampleGetChannel(sample, false), 0u);

    // After AudioFree nothing of before is valid, whatever the new handles.
    ASSERT_TRUE(plat::AudioFree());
    // Opened again so that new handles are given out, which must not match any from before the
    // free.
    ASSERT_TRUE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
    const plat::AudioHandle stream3 = CreateStream("music.ogg");
    EXPECT_NE(stream3, stream2);
    EXPECT_FALSE(plat::AudioChannelPlay(stream2, false));
}

TEST_F(cAudioFixture, DataThatIsNotVorbisIsRefused) {
    std::vector<uint8_t> ogg = Fixture("short.ogg");
    std::vector<uint8_t> cut(ogg.begin(), ogg.begin() + 60); // the identification header only
    const std::string text = "RIFF....WAVEfmt not a sound at all";
    std::vector<uint8_t> other(text.begin(), text.end());
    std::vector<uint8_t> broken = ogg;
    // Overwrites bytes 28 to 67. The start of the file stays as it was, so it still looks like an
    // Ogg page and is refused for what is inside.
    std::memset(broken.data() + 28, 0x55, 40); // the Vorbis header's body

    struct sCase {
        const char* name;
        const std::vector<uint8_t>* bytes;
        int error;
    } cases[] = {
        {"not ogg", &other, plat::AUDIO_ERROR_FORMAT},
        {"headers cut off", &cut, plat::AUDIO_ERROR_FORMAT},
        {"broken header", &broken, plat::AUDIO_ERROR_FORMAT},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample, stream and module loaders must all give 0 and the same error for the same
        // bad data.
        EXPECT_EQ(plat::AudioSampleLoad(c.bytes->data(), c.bytes->size(), 1, 0), 0u);
        EXPECT_EQ(plat::AudioErrorCode(), c.error);
        EXPECT_EQ(plat::AudioStreamCreate(c.bytes->data(), c.bytes->size(), 0), 0u);
        EXPECT_EQ(plat::AudioErrorCode(), c.error);
        EXPECT_EQ(plat::AudioModuleLoad(c.bytes->data(), c.bytes->size(), 0, 0), 0u);
        EXPECT_EQ(plat::AudioErrorCode(), c.error);
    }
    // A length of zero counts as a wrong argument and not as a wrong format, though the pointer is
    // good.
    EXPECT_EQ(plat::AudioSampleLoad(ogg.data(), 0, 1, 0), 0u);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_PARAM);
    // The data is good here too; only the third argument, 1 in the loads above, is 0.
    EXPECT_EQ(plat::AudioSampleLoad(ogg.data(), ogg.size(), 0, 0), 0u);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_PARAM);
    // A null pointer with a length of 10 must be turned down before anything is read from it.
    EXPECT_EQ(plat::AudioStreamCreate(nullptr, 10, 0), 0u);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_PARAM);
}

TEST_F(cAudioFixture, InfoAndLengthsCountSixteenBitFramesOfTheDataItsChannels) {
    const plat::AudioHandle mono = LoadSample("tone440.ogg", 5);
    const plat::AudioHandle stereo = LoadSample("left.ogg", 1, 0);
    const plat::AudioHandle stream = CreateStream("music.ogg");
    plat::AudioSampleInfo info;
    ASSERT_TRUE(plat::AudioSampleGetInfo(mono, info));
    EXPECT_EQ(info.m_uChannels, 1u);
    // Lengths are in bytes: one channel of 16 bits takes 2 bytes per frame.
    EXPECT_EQ(info.m_uLength, qim_test::kTone440Frames * 2);
    EXPECT_EQ(info.m_uMaxPlaybacks, 5u);
    EXPECT_EQ(info.m_uFlags, plat::AUDIO_SAMPLE_OVERRIDE_POS);
    ASSERT_TRUE(plat::AudioSampleGetInfo(stereo, info));
    EXPECT_EQ(info.m_uChannels, 2u);
    // Two channels take 4 bytes per frame, so 11025 frames are 44100 bytes.
    EXPECT_EQ(info.m_uLength, 11025u * 4);

    const plat::AudioHandle channel = plat::AudioSampleGetChannel(mono, false);
    plat::AudioChannelInfo channelInfo;
    ASSERT_TRUE(plat::AudioChannelGetInfo(channel, channelInfo));
    EXPECT_EQ(channelInfo.m_uType, plat::AUDIO_TYPE_SAMPLE);
    EXPECT_EQ(channelInfo.m_hSample, mono);
    EXPECT_EQ(channelInfo.m_uFrequency, plat::kAudioRate);
    // A channel reports the length of the sample it plays, in the same bytes.
    EXPECT_EQ(plat::AudioChannelGetLength(channel, plat::AUDIO_POS_BYTE), qim_test::kTone440Frames * 2);
    EXPECT_EQ(plat::AudioChannelGetLength(stream, plat::AUDIO_POS_BYTE), qim_test::kMusicFrames * 2);
    // A stream has no order positions, so asking in that unit fails while the byte length above
    // works.
    EXPECT_EQ(plat::AudioChannelGetLength(stream, plat::AUDIO_POS_MODULE_ORDER), plat::kAudioBadPosition);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_NOT_AVAILABLE);

    // Only the loop flag changes; the rest stays as loaded.
    EXPECT_EQ(plat::AudioChannelFlags(channel, 0xFFFFFFFFu, 0xFFFFFFFFu),
              plat::AUDIO_SAMPLE_OVERRIDE_POS | plat::AUDIO_LOOP);
    // The second argument holds the new bits and the third says which may change: 0 with the loop
    // bit selected clears the loop that was just set.
    EXPECT_EQ(plat::AudioChannelFlags(channel, 0, plat::AUDIO_LOOP), plat::AUDIO_SAMPLE_OVERRIDE_POS);

    // Attributes other than the volume are not there.
    EXPECT_FALSE(plat::AudioChannelSetAttribute(channel, 1, 0.5f));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_TYPE);
    // The attribute is known but the value is below zero, so the error is about the parameter and
    // not the type.
    EXPECT_FALSE(plat::AudioChannelSetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, -0.5f));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_PARAM);
}

} // namespace
