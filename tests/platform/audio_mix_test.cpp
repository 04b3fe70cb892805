// The audio stand-in's mixing on the silent output with the test clock:
// levels measured in the mixed frames, channel states and positions as the
// clock advances.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/audio_fixture.h"

namespace {

using qim_test::cAudioFixture;
using qim_test::Frames;
using qim_test::kToneRms;
using qim_test::MixFrames;
using qim_test::MixMs;
using qim_test::Peak;
using qim_test::Rms;

// Vorbis at low quality keeps a steady sine within a few per cent.
constexpr double kTolerance = 0.03;

TEST_F(cAudioFixture, ASamplePlaysAtItsLevelToItsEndAndThenStops) {
    const plat::AudioHandle sample = LoadSample("short.ogg");
    const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample, false);
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_STOPPED);
    ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_PLAYING);

    // The extra 1000 frames run past the end, to measure the silence there and let the channel
    // reach its stopped state.
    const std::vector<float> mix = MixFrames(qim_test::kShortFrames + 1000);
    // A mono sample sounds the same on both sides.
    EXPECT_NEAR(Rms(mix, 500, 3000, 0), kToneRms, kTolerance);
    // Frames 500 to 3500 lie well inside the sample, clear of its start and end.
    EXPECT_NEAR(Rms(mix, 500, 3000, 1), kToneRms, kTolerance);
    EXPECT_EQ(Rms(mix, qim_test::kShortFrames, 1000), 0.0);
    // An ended sample channel lives on, stopped at its end, and plays again.
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_STOPPED);
    // Positions are in bytes, 2 for each mono frame, so this is exactly the end and not a frame
    // beyond what was played.
    EXPECT_EQ(plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE), qim_test::kShortFrames * 2);
    ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
    // Playing without restart from the end begins again at the start. 50 ms are 2205 frames, so
    // the 2000 measured are all from the new run.
    EXPECT_NEAR(Rms(MixMs(50), 0, 2000), kToneRms, kTolerance);
}

TEST_F(cAudioFixture, StereoKeepsItsSidesAndOtherRatesKeepTheirPitchAndLength) {
    const plat::AudioHandle left = PlayNew(LoadSample("left.ogg"));
    std::vector<float> mix = MixMs(100);
    EXPECT_NEAR(Rms(mix, 0, Frames(mix), 0), kToneRms, kTolerance);
    // A small bound instead of zero: Vorbis is lossy, and a silent side need not decode to exact
    // zeros.
    EXPECT_LT(Rms(mix, 0, Frames(mix), 1), 0.01);
    // Stopped so that it does not add to the next mix, where crossings and level are measured for
    // one tone alone.
    ASSERT_TRUE(plat::AudioChannelStop(left));

    const plat::AudioHandle half = LoadSample("half_rate.ogg");
    plat::AudioSampleInfo info;
    ASSERT_TRUE(plat::AudioSampleGetInfo(half, info));
    EXPECT_EQ(info.m_uLength, qim_test::kTone440Frames * 2);
    PlayNew(half);
    mix = MixFrames(44100 / 4);
    // 440 Hz: 110 periods in a quarter second, two zero crossings each.
    int crossings = 0;
    // Frames are interleaved, so even indices are the left side: frame i is compared with the
    // frame before it, which is why the loop starts at 1.
    for (size_t i = 1; i < Frames(mix); ++i)
        crossings += (mix[2 * i - 2] < 0.0f) != (mix[2 * i] < 0.0f) ? 1 : 0;
    // The 3 allowed either way cover crossings at the edges of the window. Played at half or
    // double speed the tone would give about 110 or 440.
    EXPECT_NEAR(crossings, 220, 3);
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), kToneRms, kTolerance);
}

TEST_F(cAudioFixture, ChannelVolumeAndTheGlobalVolumeOfItsKindMultiply) {
    const plat::AudioHandle sample = PlayNew(LoadSample("tone440.ogg"));
    const plat::AudioHandle stream = CreateStream("music.ogg");
    std::vector<uint8_t> moduleBytes = qim_test::Fixture("music.ogg");
    const plat::AudioHandle module = plat::AudioModuleLoad(moduleBytes.data(), moduleBytes.size(), 0, 0);
    moduleBytes.assign(moduleBytes.size(), 0); // a module keeps a copy of its own
    ASSERT_TRUE(module);

    // Each row pairs a channel with the global volume of its own kind and with that of another
    // kind, which is set to 0 to show that it has no effect here.
    struct sCase {
        plat::AudioHandle channel;
        uint32_t option;
        uint32_t otherOption;
    } cases[] = {
        {sample, plat::AUDIO_CONFIG_SAMPLE_VOLUME, plat::AUDIO_CONFIG_STREAM_VOLUME},
        {stream, plat::AUDIO_CONFIG_STREAM_VOLUME, plat::AUDIO_CONFIG_MODULE_VOLUME},
        {module, plat::AUDIO_CONFIG_MODULE_VOLUME, plat::AUDIO_CONFIG_SAMPLE_VOLUME},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option);
        // The results are ignored: a channel that has not been started yet, such as the stream in
        // the first case, cannot be paused, and only its silence matters.
        for (plat::AudioHandle h : {sample, stream, module})
            if (h != c.channel)
                plat::AudioChannelPause(h);
        // Restarting puts the channel back at its beginning, so what earlier cases played does not
        // count.
        ASSERT_TRUE(plat::AudioChannelPlay(c.channel, true));
        ASSERT_TRUE(plat::AudioChannelSetAttribute(c.channel, plat::AUDIO_ATTRIB_VOLUME, 0.5f));
        float volume = 0.0f;
        ASSERT_TRUE(plat::AudioChannelGetAttribute(c.channel, plat::AUDIO_ATTRIB_VOLUME, volume));
        EXPECT_EQ(volume, 0.5f);
        // 5000 acts as one half, and with the channel's own 0.5 the tone comes out at 0.5 * 0.5 =
        // 0.25 of its level.
        ASSERT_TRUE(plat::AudioSetConfig(c.option, 5000));
        ASSERT_TRUE(plat::AudioSetConfig(c.otherOption, 0)); // another kind's volume does not matter
        const double expected = kToneRms * 0.25;
        std::vector<float> mix = MixMs(100);
        // The tolerance is scaled by the same 0.25, or it would be four times as loose in
        // proportion to the quieter tone.
        EXPECT_NEAR(Rms(mix, 0, Frames(mix)), expected, kTolerance * 0.25);
        // The channel keeps playing at its own 0.5 and the global 0 applies to it from the next
        // mix on, so the peak is exactly 0.
        ASSERT_TRUE(plat::AudioSetConfig(c.option, 0));
        mix = MixMs(20);
        EXPECT_EQ(Peak(mix), 0.0f);
        // Both volumes go back to the maximum, so that the next case starts from full levels.
        for (uint32_t option : {c.option, c.otherOption})
            plat::AudioSetConfig(option, plat::kAudioMaxGlobalVolume);
        plat::AudioChannelPause(c.channel);
    }
}

TEST_F(cAudioFixture, ChannelsAddUpAndTheMixIsClipped) {
    const plat::AudioHandle sample = LoadSample("tone440.ogg", 3);
    // Nothing is mixed between the three plays, so all start on the same frame and stay in phase;
    // the crest of 1.5 depends on that.
    for (int i = 0; i < 3; ++i)
        PlayNew(sample);
    const std::vector<float> mix = MixMs(100);
    // Three sines of 0.5 in phase: 1.5 at the crest, cut to 1.
    EXPECT_EQ(Peak(mix), 1.0f);
    // Unclipped the RMS would be three times that of one tone. Cutting 1.5 to 1 leaves about 0.84,
    // still above the bound of about 0.71.
    EXPECT_GT(Rms(mix, 0, Frames(mix)), 2.0 * kToneRms);
}

TEST_F(cAudioFixture, SampleChannelsUpToTheMaximumThenTheFurthestPlayedIsOverridden) {
    const plat::AudioHandle sample = LoadSample("tone440.ogg", 3);
    std::vector<plat::AudioHandle> channels;
    // 10 ms are 441 frames, so the starts are staggered: after the loop the channels stand at
    // 1323, 882 and 441 frames, and the first is clearly the furthest.
    for (int i = 0; i < 3; ++i) {
        channels.push_back(PlayNew(sample));
        MixMs(10);
    }
    const plat::AudioHandle fourth = plat::AudioSampleGetChannel(sample, false);
    ASSERT_NE(fourth, 0u);
    // The first played furthest: its handle died; the others go on.
    EXPECT_FALSE(plat::AudioChannelPlay(channels[0], false));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_HANDLE);
    EXPECT_EQ(plat::AudioChannelIsActive(channels[1]), plat::AUDIO_PLAYING);
    EXPECT_EQ(plat::AudioChannelIsActive(channels[2]), plat::AUDIO_PLAYING);
    EXPECT_EQ(plat::AudioChannelIsActive(fourth), plat::AUDIO_STOPPED);
    EXPECT_EQ(plat::AudioChannelGetPosition(fourth, plat::AUDIO_POS_BYTE), 0u);

    // Only new channels were asked for: at the maximum there are none.
    EXPECT_TRUE(plat::AudioChannelPlay(fourth, false));
    // The same request with false has just overridden a playing channel; with true it must fail
    // instead, as all three are playing.
    EXPECT_EQ(plat::AudioSampleGetChannel(sample, true), 0u);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_NO_CHANNEL);

    // A channel that is not playing is taken before any override.
    // Positions now: 882 and 441 frames, the fourth at 0; the second ends.
    MixFrames(21300);
    // The second channel would be at 882 + 21300 = 22182 frames, past the sample's end, while the
    // third is at 441 + 21300 = 21741 and still inside. The mix length has to fall in this gap.
    EXPECT_EQ(plat::AudioChannelIsActive(channels[1]), plat::AUDIO_STOPPED);
    // The request that failed at the maximum now succeeds, because the ended channel gives up its
    // place.
    const plat::AudioHandle fifth = plat::AudioSampleGetChannel(sample, true);
    ASSERT_NE(fifth, 0u);
    // Its old handle dies with that, even though the channel had merely ended and could have been
    // played again until then.
    EXPECT_FALSE(plat::AudioChannelStop(channels[1]));
    EXPECT_EQ(plat::AudioChannelIsActive(channels[2]), plat::AUDIO_PLAYING);
    EXPECT_EQ(plat::AudioChannelIsActive(fourth), plat::AUDIO_PLAYING);

    // Without the override flag a full sample gives no channel.
    const plat::AudioHandle plain = LoadSample("tone440.ogg", 1, 0);
    PlayNew(plain);
    EXPECT_EQ(plat::AudioSampleGetChannel(plain, false), 0u);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_NO_CHANNEL);
}

TEST_F(cAudioFixture, AStoppedSampleChannelIsFreedAndMakesRoom) {
    const plat::AudioHandle sample = LoadSample("tone440.ogg", 1, 0);
    const plat::AudioHandle channel = PlayNew(sample);
    // Stopping is not the same as reaching the end: a sample channel that ends keeps its handle,
    // one that is stopped loses it.
    ASSERT_TRUE(plat::AudioChannelStop(channel));
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_STOPPED);
    // A dead handle also reports as stopped, so only the error code tells the two apart. It has to
    // be read before another call can change it.
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_HANDLE);
    EXPECT_EQ(Peak(MixMs(20)), 0.0f);
    // With a maximum of 1 and no override flag, a new channel is possible only if the stopped one
    // really left its place.
    EXPECT_NE(PlayNew(sample), 0u);
}

TEST_F(cAudioFixture, AVolumeSlideIsLinearInTheMixersTime) {
    const plat::AudioHandle channel = PlayNew(LoadSample("tone440.ogg"));
    ASSERT_TRUE(plat::AudioChannelSlideAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, 0.0f, 200));
    EXPECT_TRUE(plat::AudioChannelIsSliding(channel, plat::AUDIO_ATTRIB_VOLUME));
    // 200 ms = 8820 frames from 1 to 0: the level of each tenth follows.
    const std::vector<float> mix = MixFrames(8820 + 2000);
    // The level falls within each window too, so it is compared with the level at the window's
    // middle: 0.95 of the tone in the first tenth, 0.05 in the last.
    for (int tenth = 0; tenth < 10; ++tenth) {
        SCOPED_TRACE(tenth);
        const double middle = (tenth + 0.5) / 10.0;
        EXPECT_NEAR(Rms(mix, static_cast<size_t>(tenth) * 882, 882), kToneRms * (1.0 - middle), 0.02);
    }
    // After its 8820 frames the slide rests at exactly 0, with no remainder from adding up steps.
    EXPECT_EQ(Rms(mix, 8820, 2000), 0.0);
    float volume = 1.0f;
    ASSERT_TRUE(plat::AudioChannelGetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, volume));
    EXPECT_EQ(volume, 0.0f);
    EXPECT_FALSE(plat::AudioChannelIsSliding(channel, 0));
    // A slide to 0 leaves the channel playing, silently.
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_PLAYING);

    // A slide up from there, replaced half-way by one back down.
    ASSERT_TRUE(plat::AudioChannelSlideAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, 1.0f, 100));
    // Half of the 100 ms slide from 0 to 1, so the volume must read about 0.5 while the slide is
    // still running.
    MixMs(50);
    ASSERT_TRUE(plat::AudioChannelGetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, volume));
    EXPECT_NEAR(volume, 0.5f, 0.001f);
    ASSERT_TRUE(plat::AudioChannelSlideAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, 0.25f, 100));
    // The second slide gets its full 100 ms and must end exactly on 0.25; the first one's target
    // of 1 no longer has any say.
    MixMs(100);
    ASSERT_TRUE(plat::AudioChannelGetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, volume));
    EXPECT_EQ(volume, 0.25f);
    // Setting the volume ends a slide at once.
    ASSERT_TRUE(plat::AudioChannelSlideAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, 1.0f, 100));
    ASSERT_TRUE(plat::AudioChannelSetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, 0.75f));
    EXPECT_FALSE(plat::AudioChannelIsSliding(channel, 0));
    // Mixes through the whole time the ended slide would have taken, to show that it does not move
    // the volume afterwards.
    MixMs(100);
    ASSERT_TRUE(plat::AudioChannelGetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, volume));
    EXPECT_EQ(volume, 0.75f);
}

TEST_F(cAudioFixture, ASlideToMinusOneFadesOutAndThenStops) {
    const plat::AudioHandle channel = PlayNew(LoadSample("tone440.ogg"));
    const plat::AudioHandle stream = CreateStream("music.ogg");
    ASSERT_TRUE(plat::AudioChannelPlay(stream, false));
    // The target -1 is no level: the volume fades to 0 over the given time and the channel then
    // stops, unlike a slide to 0, which leaves it playing.
    for (plat::AudioHandle h : {channel, stream})
        ASSERT_TRUE(plat::AudioChannelSlideAttribute(h, plat::AUDIO_ATTRIB_VOLUME, -1.0f, 100));

    // 50 ms are 2205 frames. The window from 1700 to 2200 has its middle at 1950, where the level
    // is 1 - 1950 / 4410, about 0.56, giving an RMS near 0.28.
    std::vector<float> mix = MixMs(50);
    // Two sines of 0.5 (440 and 220 Hz) together have an RMS of 0.5, here at
    // the level of frame 1950 of 4410.
    EXPECT_NEAR(Rms(mix, 1700, 500), 0.5 * (1.0 - 1950.0 / 4410.0), 0.03);
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_PLAYING);
    EXPECT_EQ(plat::AudioChannelIsActive(stream), plat::AUDIO_PLAYING);
    // The fade ends 2205 frames into these 2646, which leaves 441 silent ones; the last 300 are
    // checked.
    mix = MixMs(60);
    EXPECT_EQ(Rms(mix, Frames(mix) - 300, 300), 0.0);
    // The sample channel is freed; the stream is stopped where it was.
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_STOPPED);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_HANDLE);
    EXPECT_EQ(plat::AudioChannelIsActive(stream), plat::AUDIO_STOPPED);
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_OK);
    // The stream's position stops counting with the fade, at 100 ms or 4410 frames, although 110
    // ms were mixed.
    EXPECT_EQ(plat::AudioChannelGetPosition(stream, plat::AUDIO_POS_BYTE), 4410u * 2);

    // A slide without time happens at once.
    ASSERT_TRUE(plat::AudioChannelPlay(stream, true));
    ASSERT_TRUE(plat::AudioChannelSlideAttribute(stream, plat::AUDIO_ATTRIB_VOLUME, -1.0f, 0));
    // Checked without mixing anything: with a time of 0 the stop does not wait for the mixer.
    EXPECT_EQ(plat::AudioChannelIsActive(stream), plat::AUDIO_STOPPED);
}

TEST_F(cAudioFixture, TheGlobalPauseKeepsChannelStatesAndTime) {
    const plat::AudioHandle sample = LoadSample("tone440.ogg");
    const plat::AudioHandle before = PlayNew(sample);
    MixMs(100);
    const uint64_t position = plat::AudioChannelGetPosition(before, plat::AUDIO_POS_BYTE);
    // The slide takes 200 ms and the pause below lasts 1000, so it can only still be running
    // afterwards if the pause holds it as well.
    ASSERT_TRUE(plat::AudioChannelSlideAttribute(before, plat::AUDIO_ATTRIB_VOLUME, 0.0f, 200));

    ASSERT_TRUE(plat::AudioPause());
    EXPECT_FALSE(plat::AudioGetOutputInfo().m_bRunning);
    // A play during the pause is accepted and counts as playing at once, but is not heard until
    // the output starts again.
    const plat::AudioHandle during = PlayNew(sample);
    EXPECT_EQ(plat::AudioChannelIsActive(during), plat::AUDIO_PLAYING);
    std::vector<float> mix = MixMs(1000);
    EXPECT_EQ(Frames(mix), 44100u); // time passes, in silence
    EXPECT_EQ(Peak(mix), 0.0f);
    EXPECT_EQ(plat::AudioChannelIsActive(before), plat::AUDIO_PLAYING);
    EXPECT_EQ(plat::AudioChannelGetPosition(before, plat::AUDIO_POS_BYTE), position);
    EXPECT_TRUE(plat::AudioChannelIsSliding(before, 0));

    ASSERT_TRUE(plat::AudioStart());
    const plat::AudioOutputInfo info = plat::AudioGetOutputInfo();
    EXPECT_TRUE(info.m_bRunning);
    EXPECT_EQ(info.m_uPauses, 1u);
    EXPECT_EQ(info.m_uStarts, 1u);
    // Both plays are counted, also the one made during the pause.
    EXPECT_EQ(info.m_uPlays, 2u);
    // 100 ms are 44 whole periods of 440 Hz, so the old tone is in phase with the new one and
    // their levels add. The slide takes off about 5 per cent on average here, which gives roughly
    // 1.95 tones.
    mix = MixMs(20);
    // Both sound: the new one in full, the old one near the start of its slide.
    EXPECT_GT(Rms(mix, 0, Frames(mix)), 1.8 * kToneRms);
    EXPECT_GT(plat::AudioChannelGetPosition(before, plat::AUDIO_POS_BYTE), position);
}

TEST_F(cAudioFixture, APausedChannelResumesWhereItWas) {
    const plat::AudioHandle channel = PlayNew(LoadSample("tone440.ogg"));
    MixMs(100);
    ASSERT_TRUE(plat::AudioChannelPause(channel));
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_PAUSED);
    // A second pause is an error of its own and changes nothing: the channel still resumes below.
    EXPECT_FALSE(plat::AudioChannelPause(channel));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_ALREADY);
    const uint64_t position = plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE);
    EXPECT_EQ(position, 4410u * 2);
    EXPECT_EQ(Peak(MixMs(100)), 0.0f);
    EXPECT_EQ(plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE), position);
    ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
    MixMs(100);
    // 100 ms before the pause and 100 after it; the 100 ms mixed while paused do not count.
    EXPECT_EQ(plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE), 2 * position);
    // Restart goes back to the start.
    ASSERT_TRUE(plat::AudioChannelPlay(channel, true));
    EXPECT_EQ(plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE), 0u);

    const plat::AudioHandle stopped = plat::AudioSampleGetChannel(LoadSample("short.ogg"), false);
    // A channel that never played cannot be paused, and the error differs from that for one
    // already paused.
    EXPECT_FALSE(plat::AudioChannelPause(stopped));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_NOT_PLAYING);
}

TEST_F(cAudioFixture, LoopingChannelsGoOnPastTheirEnd) {
    const plat::AudioHandle channel = plat::AudioSampleGetChannel(LoadSample("short.ogg"), false);
    // The second argument holds the new values and the third the bits to change; the flags come
    // back as they are afterwards. That is why 0 with the same mask clears the loop further down.
    ASSERT_EQ(plat::AudioChannelFlags(channel, plat::AUDIO_LOOP, plat::AUDIO_LOOP) & plat::AUDIO_LOOP,
              plat::AUDIO_LOOP);
    const plat::AudioHandle stream = CreateStream("music.ogg");
    ASSERT_NE(plat::AudioChannelFlags(stream, plat::AUDIO_LOOP, plat::AUDIO_LOOP), plat::kAudioBadValue);
    // At volume 0 the stream is not heard but still advances, so its position can be checked
    // later.
    plat::AudioChannelSetAttribute(stream, plat::AUDIO_ATTRIB_VOLUME, 0.0f); // measure the sample alone
    ASSERT_TRUE(plat::AudioChannelPlay(channel, false));
    ASSERT_TRUE(plat::AudioChannelPlay(stream, false));

    // Ten and a half loops of the short one, a loop and a quarter of the stream.
    const std::vector<float> mix = MixFrames(qim_test::kShortFrames * 10 + qim_test::kShortFrames / 2);
    // The window reaches 2000 frames to either side of the tenth wrap, so a gap at the seam would
    // lower the level.
    EXPECT_NEAR(Rms(mix, qim_test::kShortFrames * 10 - 2000, 4000), kToneRms, kTolerance);
    EXPECT_EQ(plat::AudioChannelIsActive(channel), plat::AUDIO_PLAYING);
    // The position counts within the current loop, not since the start. The half is taken in whole
    // frames before the 2 bytes, so it stays on a frame boundary.
    EXPECT_EQ(plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE), qim_test::kShortFrames / 2 * 2);
    // Exactly one more length of the stream: it wraps once and must stand where the first mix left
    // it.
    MixFrames(qim_test::kMusicFrames);
    EXPECT_EQ(plat::AudioChannelIsActive(stream), plat::AUDIO_PLAYING);
    EXPECT_EQ(plat::AudioChannelGetPosition(stream, plat::AUDIO_POS_BYTE),
              (qim_test::kShortFrames * 10 + qim_test::kShortFrames / 2) * 2);

    // Without the flag the stream ends.
    ASSERT_NE(plat::AudioChannelFlags(stream, 0, plat::AUDIO_LOOP), plat::kAudioBadValue);
    // Starting part of the way in, one full length is more than enough to reach the end.
    MixFrames(qim_test::kMusicFrames);
    EXPECT_EQ(plat::AudioChannelIsActive(stream), plat::AUDIO_STOPPED);
}

TEST_F(cAudioFixture, StreamsPlayFromTheCallersMemoryAndSeek) {
    const plat::AudioHandle stream = CreateStream("music.ogg");
    // Starts 441 frames, or 10 ms, before the end; the 20 ms mixed next are therefore half sound
    // and half silence.
    ASSERT_TRUE(plat::AudioChannelSetPosition(stream, qim_test::kMusicFrames * 2 - 441 * 2, plat::AUDIO_POS_BYTE));
    ASSERT_TRUE(plat::AudioChannelPlay(stream, false));
    std::vector<float> mix = MixMs(20);
    EXPECT_NEAR(Rms(mix, 0, 400), kToneRms, kTolerance);
    EXPECT_EQ(Rms(mix, 441, Frames(mix) - 441), 0.0);
    EXPECT_EQ(plat::AudioChannelIsActive(stream), plat::AUDIO_STOPPED);
    // Played again after its end, it starts over.
    ASSERT_TRUE(plat::AudioChannelPlay(stream, false));
    mix = MixMs(100);
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), kToneRms, kTolerance);
    EXPECT_EQ(plat::AudioChannelGetPosition(stream, plat::AUDIO_POS_BYTE), 4410u * 2);
    // One frame past the end is refused, and the error is that of a bad position, while a kind of
    // position the channel does not have gives another error.
    EXPECT_FALSE(plat::AudioChannelSetPosition(stream, qim_test::kMusicFrames * 2 + 2, plat::AUDIO_POS_BYTE));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_POSITION);
    // A stream has no orders.
    EXPECT_FALSE(plat::AudioChannelSetPosition(stream, 0, plat::AUDIO_POS_MODULE_ORDER));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_NOT_AVAILABLE);
}

TEST_F(cAudioFixture, AModuleOfVorbisDataHasOneOrder) {
    const std::vector<uint8_t> bytes = qim_test::Fixture("music.ogg");
    const plat::AudioHandle module =
        plat::AudioModuleLoad(bytes.data(), bytes.size(),
                              plat::AUDIO_MODULE_PRESCAN | plat::AUDIO_MODULE_SURROUND2 | plat::AUDIO_MODULE_RAMPS, 0);
    ASSERT_NE(module, 0u);
    plat::AudioChannelInfo info;
    ASSERT_TRUE(plat::AudioChannelGetInfo(module, info));
    EXPECT_EQ(info.m_uType, plat::AUDIO_TYPE_MODULE_VORBIS);
    EXPECT_EQ(plat::AudioChannelGetLength(module, plat::AUDIO_POS_MODULE_ORDER), 1u);
    ASSERT_TRUE(plat::AudioChannelPlay(module, false));
    MixMs(500);
    // The only order begins at the first frame, so seeking to it from 500 ms in resets the byte
    // position to 0.
    ASSERT_TRUE(plat::AudioChannelSetPosition(module, 0, plat::AUDIO_POS_MODULE_ORDER));
    EXPECT_EQ(plat::AudioChannelGetPosition(module, plat::AUDIO_POS_BYTE), 0u);
    EXPECT_FALSE(plat::AudioChannelSetPosition(module, 1, plat::AUDIO_POS_MODULE_ORDER));
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_POSITION);
    // The refused seek left the module playing, so this measures the tone from the start again.
    const std::vector<float> mix = MixMs(100);
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), kToneRms, kTolerance);
}

} // namespace
