// The sound file readers against the audio stand-in on its silent output:
// files from disk and from an archive, the clamp of simultaneous playbacks,
// and the failures with their codes and log lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/log.h"
#include "engine/sound_readers.h"
#include "platform/host/folders.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"
#include "tests/support/zip_builder.h"

namespace {

// Reads sound files through the three readers, which fill a sample, music or stream record and
// return a result code, and then checks the record against the audio library and the log. Put
// writes a file and gives back its path in the engine's form, while Mark and LinesSince cut out
// the log lines a step added. No game is built here, so SetUp opens the library itself before any
// read and TearDown closes it. The log and the engine core are members, made before SetUp runs.
class SoundReadersTest : public ::testing::Test {
protected:
    SoundReadersTest() : m_Log(1366.0f, 768.0f) {}
    void SetUp() override {
        ASSERT_TRUE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
        qim_test::ResetGlobalVolumes();
    }
    void TearDown() override { plat::AudioFree(); }

    // Returns the converted path and not the native one that WriteFile gives, as the readers take
    // engine paths.
    std::string Put(const std::string& relative, const std::vector<uint8_t>& bytes) {
        return plat::FromNativePath(m_Temp.WriteFile(relative, std::string(bytes.begin(), bytes.end())));
    }
    std::string P(const std::string& relative) const { return plat::FromNativePath(m_Temp.Root() + "/" + relative); }
    size_t Mark() const { return m_Log.GetConsole()->GetLines().size(); }
    std::vector<std::string> LinesSince(size_t mark) const {
        // A reference, so only the lines after the mark are copied. The mark is a line count and
        // has to be taken before the step under test.
        const std::vector<std::string>& all = m_Log.GetConsole()->GetLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(mark), all.end());
    }
    // The whole line with its markers, because the expected lines are compared for equality.
    static std::string Warning(const std::string& text) { return "^7cDataManager^6: ^5" + text; }

    qim_test::cTempFolders m_Temp;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log;
};

TEST_F(SoundReadersTest, ASampleLoadsWithItsPlaybacksClampedToOneToTwenty) {
    const std::string path = Put("sound/tone440.ogg", qim_test::Fixture("tone440.ogg"));
    const struct {
        int asked;
        uint32_t used;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {7, 7}, {19, 19}, {20, 20}, {50, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        qim::sSampleRecord record;
        // This field is an input: it has to be set before the read, which passes the clamped
        // number on to the library. Asking for 0 or -3 gives 1, 19 and 20 pass unchanged, and 50
        // gives 20.
        record.m_iMaxPlaybacks = c.asked;
        ASSERT_EQ(qim::ReadSoundBuffer(&record, qim::cPath(path)), qim::SOUND_FILE_OK);
        plat::AudioSampleInfo info;
        ASSERT_TRUE(plat::AudioSampleGetInfo(record.m_hSample, info));
        EXPECT_EQ(info.m_uMaxPlaybacks, c.used);
        EXPECT_EQ(info.m_uFlags, plat::AUDIO_SAMPLE_OVERRIDE_POS);
        // The length is in bytes, two for each frame of 16-bit mono.
        EXPECT_EQ(info.m_uLength, qim_test::kTone440Frames * 2);
    }
}

TEST_F(SoundReadersTest, FailuresGiveTheirCodesAndTheLogNamesEachFileOnce) {
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'o', 'g', 'g'};
    const std::string bad = Put("sound/bad.ogg", garbage);
    const std::string empty = Put("sound/empty.ogg", {});
    const std::string missing = P("sound/missing.ogg");

    struct sCase {
        const char* name;
        std::string path;
        int result;
    } cases[] = {
        {"missing", missing, qim::SOUND_FILE_CANNOT_OPEN},
        {"empty", empty, qim::SOUND_FILE_EMPTY},
        {"not vorbis", bad, qim::SOUND_FILE_FAILED},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so the lines of one file are not counted for the next.
        const size_t mark = Mark();
        qim::sSampleRecord sample;
        qim::sMusicRecord music;
        qim::sStreamRecord stream;
        // The sample reader has to go first: the expected warnings carry its name, and the other
        // two readers then stay silent about the same file.
        EXPECT_EQ(qim::ReadSoundBuffer(&sample, qim::cPath(c.path)), c.result);
        EXPECT_EQ(qim::ReadMusicBuffer(&music, qim::cPath(c.path)), c.result);
        EXPECT_EQ(qim::ReadStreamBuffer(&stream, qim::cPath(c.path)), c.result);
        // After a failure the handles are still 0 and the stream has no bytes, so there is nothing
        // for the caller to free.
        EXPECT_EQ(sample.m_hSample, 0u);
        EXPECT_EQ(music.m_hMusic, 0u);
        EXPECT_EQ(stream.m_hStream, 0u);
        EXPECT_EQ(stream.m_pBytes, nullptr);
        // The first read names the file; the two after it meet the same
        // fault and add nothing.
        std::vector<std::string> expected;
        // For a missing file the expected list stays empty: the readers add no warning of their
        // own, and the one line naming it comes from elsewhere in the engine.
        if (c.result == qim::SOUND_FILE_FAILED)
            expected = {Warning("ReadSoundBuffer: BASS_SampleLoad " + qim::LoggedPath(c.path))};
        if (c.result == qim::SOUND_FILE_EMPTY)
            expected = {Warning("ReadSoundBuffer: the file is empty: " + qim::LoggedPath(c.path))};
        std::vector<std::string> lines;
        size_t naming = 0;
        for (const std::string& line : LinesSince(mark)) {
            if (line.find("cDataManager") != std::string::npos)
                lines.push_back(line);
            // The comparison adds 1 for each line that contains the path, whatever its source.
            naming += line.find(qim::LoggedPath(c.path)) != std::string::npos;
        }
        EXPECT_EQ(lines, expected);
        // Whoever writes it, one line names the file.
        EXPECT_EQ(naming, 1u);
    }
    // Without a record to fill, the readers return the general failure code.
    EXPECT_EQ(qim::ReadSoundBuffer(nullptr, qim::cPath(bad)), qim::SOUND_FILE_FAILED);
    EXPECT_EQ(qim::ReadMusicBuffer(nullptr, qim::cPath(bad)), qim::SOUND_FILE_FAILED);
    EXPECT_EQ(qim::ReadStreamBuffer(nullptr, qim::cPath(bad)), qim::SOUND_FILE_FAILED);
}

TEST_F(SoundReadersTest, AStreamKeepsTheBytesItPlaysFromAndAModuleItsOwnCopy) {
    const std::string path = Put("music/music.ogg", qim_test::Fixture("music.ogg"));
    qim::sStreamRecord stream;
    ASSERT_EQ(qim::ReadStreamBuffer(&stream, qim::cPath(path)), qim::SOUND_FILE_OK);
    ASSERT_NE(stream.m_pBytes, nullptr);
    // The size is that of the file as stored, not of the decoded sound.
    EXPECT_EQ(stream.m_uSize, qim_test::Fixture("music.ogg").size());
    qim::sMusicRecord music;
    ASSERT_EQ(qim::ReadMusicBuffer(&music, qim::cPath(path)), qim::SOUND_FILE_OK);

    // Stream and module decode the same file, so length and loudness must agree. Each is stopped
    // before the next starts, or the second mix would hold two tones.
    for (plat::AudioHandle h : {stream.m_hStream, music.m_hMusic}) {
        EXPECT_EQ(plat::AudioChannelGetLength(h, plat::AUDIO_POS_BYTE), qim_test::kMusicFrames * 2);
        ASSERT_TRUE(plat::AudioChannelPlay(h, true));
        const std::vector<float> mix = qim_test::MixMs(100);
        EXPECT_NEAR(qim_test::Rms(mix, 0, qim_test::Frames(mix)), qim_test::kToneRms, 0.03);
        plat::AudioChannelStop(h);
    }
    // The stream is freed while its record still holds the bytes it plays from; the record lets go
    // of them at the end of the test.
    plat::AudioStreamFree(stream.m_hStream);
    plat::AudioModuleFree(music.m_hMusic);
}

TEST_F(SoundReadersTest, SoundsAreReadFromArchivesToo) {
    const std::vector<uint8_t> ogg = qim_test::Fixture("short.ogg");
    ASSERT_TRUE(qim_test::WriteZip(m_Temp.Root() + "/sounds.zip",
                                   {{"sound/short.ogg", std::string(ogg.begin(), ogg.end()), true}}));
    qim::sSampleRecord record;
    record.m_iMaxPlaybacks = 2;
    // The path runs through the archive as if it were a folder: first the zip file, then the
    // entry's name inside it, here with backslashes although the entry was stored with a forward
    // slash.
    ASSERT_EQ(qim::ReadSoundBuffer(&record, qim::cPath(P("sounds.zip") + "\\sound\\short.ogg")), qim::SOUND_FILE_OK);
    plat::AudioSampleInfo info;
    ASSERT_TRUE(plat::AudioSampleGetInfo(record.m_hSample, info));
    EXPECT_EQ(info.m_uLength, qim_test::kShortFrames * 2);
}

} // namespace
