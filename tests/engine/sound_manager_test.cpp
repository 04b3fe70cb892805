// The sound manager over the audio stand-in on its silent output with the
// test clock: effects once and looped, music cross-fades, volumes, the pause
// of an inactive window, the placeholders' warnings and the dump.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/sound_manager.h"
#include "engine/sound_readers.h"
#include "platform/host/folders.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/core_fixture.h"

namespace {

using qim_test::ConsoleLines;
using qim_test::CountLines;
using qim_test::Frames;
using qim_test::HasLine;
using qim_test::kToneRms;
using qim_test::MixMs;
using qim_test::Rms;

// Runs the global sound manager against real mixing: a test enters fixtures as named buffers,
// starts them through PlaySoundOnce, PlayMusic or cSound and cMusic objects, advances time with
// MixMs, and then checks loudness, channel state and console lines. SetUp builds a game, which
// leaves g_pSoundManager set, and the free functions of the engine work on that one manager. A
// buffer has to be entered before a sound or music of its name is made. Time moves for fades and
// playback as the test mixes, so checks placed before a MixMs see the state right after the call.
class SoundManagerTest : public ::testing::Test {
protected:
    // The game comes first because the manager exists only after it is built; the asserts end the
    // test before a null manager is used or another output is opened by mistake. The volumes are
    // library settings rather than part of a sound, so they are put back for each test.
    void SetUp() override {
        m_pGame = std::make_unique<qim::cGame>();
        ASSERT_NE(qim::g_pSoundManager, nullptr);
        ASSERT_EQ(plat::AudioGetOutputInfo().m_sName, "null");
        qim_test::ResetGlobalVolumes();
    }
    // The game goes here, before the folders, the graphics override and the audio members are
    // destroyed, so its own teardown still finds them in place.
    void TearDown() override { m_pGame.reset(); }

    // A sound buffer of a fixture; its index.
    int AddSound(const std::string& name, const std::string& fixture, uint32_t playbacks = 4,
                 uint32_t flags = plat::AUDIO_SAMPLE_OVERRIDE_POS) {
        const std::vector<uint8_t> bytes = qim_test::Fixture(fixture);
        // The pointer is dropped on purpose: the constructor enters the buffer in the manager,
        // which is why the lookup by name on the next line finds it.
        new qim::cSoundManager::cSoundBuffer(name, plat::AudioSampleLoad(bytes.data(), bytes.size(), playbacks, flags));
        return qim::g_pSoundManager->FindSoundBuffer(name);
    }
    // A streamed music of a fixture, read as the load task reads it.
    qim::cMusic* AddStreamMusic(const std::string& name, const std::string& fixture) {
        const std::vector<uint8_t> bytes = qim_test::Fixture(fixture);
        const std::string path = plat::FromNativePath(
            m_Folders.WriteFile("static/music/" + name + ".ogg", std::string(bytes.begin(), bytes.end())));
        qim::sStreamRecord record;
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_EQ(qim::ReadStreamBuffer(&record, qim::cPath(path)), qim::SOUND_FILE_OK);
        // The bytes move along with the handle because the stream goes on reading from them while
        // it plays; if they stayed in the local record they would be gone when this helper
        // returns.
        new qim::cSoundManager::cStreamBuffer(name, record.m_hStream, std::move(record.m_pBytes), record.m_uSize);
        return new qim::cMusic(name);
    }
    static float Volume(plat::AudioHandle channel) {
        // Minus one is a volume no test expects, so a read that writes nothing fails the
        // comparison instead of passing as silence.
        float v = -1.0f;
        plat::AudioChannelGetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, v);
        return v;
    }
    static bool Loops(plat::AudioHandle channel) {
        plat::AudioChannelInfo info;
        // False covers two cases, a channel without the loop flag and a handle whose info cannot
        // be read.
        return plat::AudioChannelGetInfo(channel, info) && (info.m_uFlags & plat::AUDIO_LOOP);
    }

    // These are declared ahead of m_pGame, so they are built before it and outlive it.
    qim_test::cTempFolders m_Folders;
    qim_test::cRecordingGfxOverride m_Gfx;
    plat::cScopedNullAudio m_Audio;
    std::unique_ptr<qim::cGame> m_pGame;
};

// CreateSoundManager returns false in two different situations: a manager exists already, or the
// new one could not open the audio library. In both the global pointer is set afterwards, so
// callers cannot read false as "no manager".
TEST_F(SoundManagerTest, TheManagerIsMadeOnceAndAFailedInitLeavesItInPlace) {
    EXPECT_TRUE(HasLine(ConsoleLines(), "CreateSoundManager: Ok"));
    EXPECT_FALSE(qim::CreateSoundManager());
    EXPECT_TRUE(HasLine(ConsoleLines(), "CreateSoundManager: Manager already exists"));
    EXPECT_TRUE(qim::DestroySoundManager());
    EXPECT_EQ(qim::g_pSoundManager, nullptr);
    // Destroying the manager also closes the library, which is what allows the test to open it by
    // itself further down.
    EXPECT_FALSE(plat::AudioGetOutputInfo().m_bOpen);
    EXPECT_FALSE(qim::DestroySoundManager());
    EXPECT_TRUE(HasLine(ConsoleLines(), "DestroySoundManager: Manager does not exist"));

    // The library is taken already: Init fails with its code.
    ASSERT_TRUE(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
    EXPECT_FALSE(qim::CreateSoundManager());
    ASSERT_NE(qim::g_pSoundManager, nullptr);
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_TRUE(HasLine(lines, "cSoundManager: Init: BASS_Init, code: 14"));
    EXPECT_TRUE(HasLine(lines, "CreateSoundManager: Init"));
    // Its placeholders are there all the same.
    EXPECT_EQ(qim::g_pSoundManager->m_SoundBuffers.size(), 1u);
    EXPECT_EQ(qim::g_pSoundManager->m_Musics.size(), 1u);
}

// The log names the sound or music asked for, once per name: a control's
// sound is made afresh at each click.
TEST_F(SoundManagerTest, UnknownNamesFallBackToThePlaceholdersAndTheLogNamesEachOnce) {
    qim::cSoundManager& m = *qim::g_pSoundManager;
    // Index 0 belongs to the placeholder and is also the answer for a miss, so an unknown name,
    // the placeholder's own name and the empty name look the same to a caller.
    for (const char* name : {"missing", "unnamed", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m.FindSoundBuffer(name), 0);
        EXPECT_EQ(m.FindMusicBuffer(name), 0);
        EXPECT_EQ(m.FindStreamBuffer(name), 0);
        EXPECT_EQ(m.FindMusic(name), 0);
    }
    // Six plays over two names. The count of 1 below shows that the warnings are remembered by
    // name and not by sound object, as each call makes a new one.
    for (int click = 0; click < 3; ++click) {
        qim::PlaySoundOnce("missing");
        qim::PlaySoundOnce("");
    }
    std::vector<std::string> lines = ConsoleLines();
    EXPECT_EQ(CountLines(lines, "cSound: constructor: sound buffer not found 'missing'"), 1);
    EXPECT_EQ(CountLines(lines, "cSound: Play: invalid sound 'missing' (id = 0)"), 1);
    EXPECT_EQ(CountLines(lines, "cSound: Play: invalid sound with an empty name (id = 0)"), 1);
    EXPECT_FALSE(HasLine(lines, "cSound: Play: invalid sound (id = 0)"));

    // The placeholder's own name warns only at the first play.
    {
        // A sound on the placeholder can be used without harm: Play and Fade return false, and
        // volume and channel read 0. Its two Play calls add one warning between them.
        qim::cSound sound("unnamed");
        EXPECT_FALSE(sound.Play(false));
        EXPECT_FALSE(sound.Play(true));
        EXPECT_FALSE(sound.Fade(1.0f, true));
        EXPECT_EQ(sound.GetVolume(), 0.0f);
        EXPECT_EQ(sound.GetChannel(), 0u);
    }
    lines = ConsoleLines();
    EXPECT_EQ(CountLines(lines, "cSound: Play: invalid sound 'unnamed' (id = 0)"), 1);
    EXPECT_FALSE(HasLine(lines, "cSound: constructor: sound buffer not found 'unnamed'"));

    // A sample with no channel left.
    AddSound("single", "tone440.ogg", 1, 0);
    // The sample has one playback and no override flag, so while the first sound holds its channel
    // the second cannot take it over and is left with handle 0.
    qim::cSound first("single");
    ASSERT_TRUE(first.Play(false));
    qim::cSound second("single");
    EXPECT_EQ(second.GetChannel(), 0u);
    EXPECT_TRUE(HasLine(ConsoleLines(), "cSound: Init: BASS_SampleGetChannel 'single'"));

    // Here the music object exists but its buffer does not. The PlayMusic calls below are the
    // other case, a name with no music object at all, and their warning says so with "no such
    // music".
    qim::cMusic* silent = new qim::cMusic("nowhere");
    EXPECT_FALSE(silent->Play());
    EXPECT_TRUE(HasLine(ConsoleLines(), "cMusic: Play: invalid music 'nowhere'"));
    // A music that is not there: the name asked for, not the placeholder's;
    // nothing plays.
    qim::PlayMusic("nowhere-either");
    qim::PlayMusic("nowhere-either");
    lines = ConsoleLines();
    EXPECT_EQ(CountLines(lines, "cMusic: Play: invalid music 'nowhere-either' (no such music)"), 1);
    EXPECT_FALSE(HasLine(lines, "cMusic: Play: invalid music 'unnamed'"));
}

TEST_F(SoundManagerTest, AOneShotPlaysOnAfterItsSoundIsGoneAndALoopStopsWithIt) {
    AddSound("tone", "tone440.ogg");
    AddSound("short", "short.ogg");
    qim::PlaySoundOnce("tone");
    plat::AudioHandle once = 0;
    {
        // The inner scope destroys the sound object while its channel plays. Its handle is kept
        // outside so that the channel can still be asked about afterwards.
        qim::cSound sound("tone");
        ASSERT_TRUE(sound.Play(false));
        once = sound.GetChannel();
    }
    EXPECT_EQ(plat::AudioChannelIsActive(once), plat::AUDIO_PLAYING);
    std::vector<float> mix = MixMs(100);
    // Both one-shots started before any mixing, so their samples line up and the amplitudes add to
    // exactly twice one tone; a lost one-shot would give 1.0 times kToneRms.
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), 2.0 * kToneRms, 0.06); // the two in phase
    // With the 100 ms above this makes 550 ms, past the end of the tone, so the channel stops by
    // itself with no object left to stop it.
    MixMs(450);
    EXPECT_EQ(plat::AudioChannelIsActive(once), plat::AUDIO_STOPPED);

    qim::cSound* looped = qim::PlaySoundLooped("short");
    const plat::AudioHandle loop = looped->GetChannel();
    EXPECT_TRUE(Loops(loop));
    mix = MixMs(350); // three and a half times its length
    // Only the tail is measured: a single pass would have ended after 100 ms and left silence
    // there.
    EXPECT_NEAR(Rms(mix, Frames(mix) - 2000, 2000), kToneRms, 0.03);
    delete looped;
    EXPECT_EQ(plat::AudioChannelIsActive(loop), plat::AUDIO_STOPPED);
    EXPECT_EQ(qim_test::Peak(MixMs(50)), 0.0f);

    qim::cSound* other = qim::PlaySoundLooped("short");
    const plat::AudioHandle second = other->GetChannel();
    // StopAndDelete frees the object, so other must not be used after this line; the channel
    // handle was saved for that reason.
    other->StopAndDelete();
    EXPECT_EQ(plat::AudioChannelIsActive(second), plat::AUDIO_STOPPED);
    // AUDIO_STOPPED alone could also mean a channel that ran to its end. The handle error shows
    // that the channel itself no longer exists.
    EXPECT_EQ(plat::AudioErrorCode(), plat::AUDIO_ERROR_HANDLE);
}

TEST_F(SoundManagerTest, ASoundFadesInToTheSampleVolumeAndOutToSilence) {
    AddSound("tone", "tone440.ogg");
    qim::g_pSoundManager->SetVolume(0.5f, qim::VOLUME_KIND_SOUND);
    qim::cSound sound("tone");
    // Looping keeps the channel alive through all the mixing below, so its state after the fade
    // out says something about the fade and not about the length of the tone.
    sound.SetLoop();
    // A fade in asked for before Play drops the volume to 0 at once. The target is the manager's
    // 0.5, so 100 of 200 ms give 0.25, and after 250 ms the volume rests at 0.5.
    ASSERT_TRUE(sound.Fade(0.2f, true));
    EXPECT_EQ(sound.GetVolume(), 0.0f);
    ASSERT_TRUE(sound.Play(false));
    MixMs(100);
    EXPECT_NEAR(sound.GetVolume(), 0.25f, 0.001f);
    MixMs(150);
    EXPECT_EQ(sound.GetVolume(), 0.5f);
    // A volume set on the sound itself replaces the one it faded to and may exceed the manager's
    // 0.5.
    sound.SetVolume(0.8f);
    EXPECT_EQ(sound.GetVolume(), 0.8f);
    ASSERT_TRUE(sound.Fade(0.1f, false));
    MixMs(150);
    EXPECT_EQ(sound.GetVolume(), 0.0f);
    // Fading a sound out only silences it: the channel keeps playing and holds its place until it
    // is stopped.
    EXPECT_EQ(plat::AudioChannelIsActive(sound.GetChannel()), plat::AUDIO_PLAYING);

    // A time beyond the library's milliseconds slides for as long as they go.
    sound.SetVolume(0.8f);
    ASSERT_TRUE(sound.Fade(std::numeric_limits<float>::infinity(), false));
    MixMs(100);
    // Staying within 0.001 of 0.8 after 100 ms means the slide lasts at least 80 seconds, since
    // 0.8 * 0.1 / 80 = 0.001. An infinite time must therefore not turn into zero or a short one.
    EXPECT_NEAR(sound.GetVolume(), 0.8f, 0.001f);
    EXPECT_TRUE(plat::AudioChannelIsSliding(sound.GetChannel(), plat::AUDIO_ATTRIB_VOLUME));
}

TEST_F(SoundManagerTest, VolumesAreCheckedAndSetPerKind) {
    qim::cSoundManager& m = *qim::g_pSoundManager;
    qim::cMusic* music = AddStreamMusic("theme", "music.ogg");
    qim::PlayMusic("theme");
    // 1100 ms carry the music past its one-second fade in, so no slide is left to change the
    // volumes checked below.
    MixMs(1100);
    ASSERT_TRUE(music->IsPlaying());

    // The rows build on each other: each expects what the rows before it left behind. The library
    // counts in ten-thousandths, so 0.5 reads as 5000. An invalid volume is refused and not
    // clamped, and the unknown kind 3 changes nothing and gives no warning.
    struct sCase {
        float volume;
        int kind;
        uint32_t sample, music;
        bool invalid;
    } cases[] = {
        {1.5f, qim::VOLUME_KIND_SOUND, 10000, 10000, true},
        {-0.1f, qim::VOLUME_KIND_MUSIC, 10000, 10000, true},
        {0.5f, qim::VOLUME_KIND_SOUND, 5000, 10000, false},
        {0.25f, qim::VOLUME_KIND_MUSIC, 5000, 2500, false},
        {0.75f, 3, 5000, 2500, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " kind " << c.kind);
        // Lines of earlier rows stay in the console, so the count is taken just before the call
        // and the difference is compared.
        const int warnings = CountLines(ConsoleLines(), "cSoundManager: SetVolume: volume invalid");
        m.SetVolume(c.volume, c.kind);
        EXPECT_EQ(CountLines(ConsoleLines(), "cSoundManager: SetVolume: volume invalid"),
                  warnings + (c.invalid ? 1 : 0));
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME), c.sample);
        // Music may be a module or a stream, so one music volume has to reach both settings.
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME), c.music);
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME), c.music);
    }
    EXPECT_FLOAT_EQ(qim::GetSoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(qim::GetMusicVolume(), 0.25f);
    // The playing music takes the number as its channel volume as well.
    EXPECT_EQ(Volume(music->GetChannel()), 0.25f);
    const std::vector<float> mix = MixMs(100);
    // The stream setting and the channel volume multiply: 0.25 * 0.25 leaves 0.0625 of the full
    // tone.
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), kToneRms * 0.25 * 0.25, 0.005);
}

TEST_F(SoundManagerTest, PlayMusicCrossFadesOverOneSecond) {
    qim::cMusic* a = AddStreamMusic("a", "music.ogg");
    qim::cMusic* b = AddStreamMusic("b", "tone440.ogg");
    qim::PlayMusic("a");
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(Loops(a->GetChannel()));
    std::vector<float> mix = MixMs(1000);
    // The fade runs linearly over 1000 ms, so the first tenth stays below 0.1 of full volume and
    // the last tenth climbs from 0.9 to 1.0, about 0.95 on average.
    EXPECT_LT(Rms(mix, 0, 4410), 0.1 * kToneRms);
    EXPECT_NEAR(Rms(mix, Frames(mix) - 4410, 4410), 0.95 * kToneRms, 0.03);
    EXPECT_EQ(Volume(a->GetChannel()), 1.0f);

    // The same name again changes nothing, neither volume nor position.
    const uint64_t position = plat::AudioChannelGetPosition(a->GetChannel(), plat::AUDIO_POS_BYTE);
    qim::PlayMusic("a");
    EXPECT_EQ(plat::AudioChannelGetPosition(a->GetChannel(), plat::AUDIO_POS_BYTE), position);
    // Attribute 0 asks about a slide of any attribute, as in BASS.
    EXPECT_FALSE(plat::AudioChannelIsSliding(a->GetChannel(), 0));
    EXPECT_EQ(Volume(a->GetChannel()), 1.0f);

    // A new name: the old fades out and stops while the new fades in.
    qim::PlayMusic("b");
    EXPECT_TRUE(a->IsFadingOut());
    MixMs(500);
    EXPECT_NEAR(Volume(a->GetChannel()), 0.5f, 0.001f);
    EXPECT_NEAR(Volume(b->GetChannel()), 0.5f, 0.001f);
    // 500 + 600 ms pass the end of the cross-fade. The tone is shorter than that, so its loud tail
    // also depends on the loop flag.
    mix = MixMs(600);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_TRUE(Loops(b->GetChannel()));
    EXPECT_NEAR(Rms(mix, Frames(mix) - 4410, 4410), kToneRms, 0.03);
}

TEST_F(SoundManagerTest, AMusicAskedForWhileItFadesOutComesBack) {
    qim::cMusic* a = AddStreamMusic("a", "music.ogg");
    qim::cMusic* b = AddStreamMusic("b", "tone440.ogg");
    qim::PlayMusic("a");
    MixMs(1000);
    qim::PlayMusic("b");
    MixMs(500);
    // Both are at half volume here. The call has to turn both slides round and also cancel the
    // stop that was due at the end of the first fade out, otherwise a would fall silent within the
    // next 1200 ms.
    qim::PlayMusic("a");
    EXPECT_FALSE(a->IsFadingOut());
    EXPECT_TRUE(b->IsFadingOut());
    MixMs(1200);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(Volume(a->GetChannel()), 1.0f);
    EXPECT_TRUE(Loops(a->GetChannel()));
    EXPECT_FALSE(b->IsPlaying());

    // So does a music after StopAllMusic.
    qim::StopAllMusic();
    EXPECT_TRUE(a->IsFadingOut());
    MixMs(300);
    // PlayMusic ignores the name that is already current, so StopAllMusic must make the manager
    // forget it; if not, this call would do nothing and a would fade out to its stop.
    qim::PlayMusic("a");
    MixMs(1500);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(Volume(a->GetChannel()), 1.0f);
    const std::vector<float> mix = MixMs(100);
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), kToneRms, 0.03);

    qim::StopAllMusic();
    // StopAllMusic fades like a change of music, so the channels are checked only after more than
    // a second.
    MixMs(1100);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(SoundManagerTest, AModuleMusicStartsAtItsOrderAndAPartOfItThatIsNotThereFails) {
    const std::vector<uint8_t> bytes = qim_test::Fixture("music.ogg");
    const std::string path =
        plat::FromNativePath(m_Folders.WriteFile("static/music/suite.ogg", std::string(bytes.begin(), bytes.end())));
    qim::sMusicRecord record;
    ASSERT_EQ(qim::ReadMusicBuffer(&record, qim::cPath(path)), qim::SOUND_FILE_OK);
    new qim::cSoundManager::cMusicBuffer("suite", record.m_hMusic);
    qim::cMusic* whole = new qim::cMusic("suite", "suite");
    // Both musics share one buffer and so one channel. This part asks for a position the Ogg
    // fixture does not have.
    qim::cMusic* part = new qim::cMusic("suite_b", "suite", 1, 3);
    EXPECT_EQ(whole->GetChannel(), record.m_hMusic);
    EXPECT_EQ(part->GetChannel(), record.m_hMusic);

    EXPECT_FALSE(part->Play());
    EXPECT_TRUE(HasLine(ConsoleLines(), "cMusic: Play: BASS_ChannelSetPosition"));
    // The failed Play must leave the shared channel usable, as the whole music now starts on it.
    ASSERT_TRUE(whole->Play());
    EXPECT_TRUE(whole->IsPlaying());
    const std::vector<float> mix = MixMs(100);
    EXPECT_NEAR(Rms(mix, 0, Frames(mix)), kToneRms, 0.03);
}

TEST_F(SoundManagerTest, AnInactiveWindowPausesTheOutputAndMusicStartedMeanwhileWaits) {
    qim::cSoundManager& m = *qim::g_pSoundManager;
    qim::cMusic* a = AddStreamMusic("a", "music.ogg");
    // The counters are compared with this snapshot because opening the output may have moved them
    // already.
    const plat::AudioOutputInfo before = plat::AudioGetOutputInfo();
    m.Pause();
    EXPECT_TRUE(m.IsPaused());
    EXPECT_FALSE(plat::AudioGetOutputInfo().m_bRunning);

    qim::PlayMusic("a");
    // A music counts as playing although the output stands still; its channel has started and
    // waits.
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(m.IsPaused());
    const plat::AudioOutputInfo during = plat::AudioGetOutputInfo();
    EXPECT_FALSE(during.m_bRunning);
    // Started for the call and paused again at once.
    EXPECT_EQ(during.m_uStarts, before.m_uStarts + 1);
    // One pause is from m.Pause() above, the other from PlayMusic putting the output back to rest.
    EXPECT_EQ(during.m_uPauses, before.m_uPauses + 2);
    // 2000 ms is twice the fade, so if time ran on during the pause, the position would have moved
    // and the fade would be over before Resume.
    EXPECT_EQ(qim_test::Peak(MixMs(2000)), 0.0f);
    EXPECT_EQ(plat::AudioChannelGetPosition(a->GetChannel(), plat::AUDIO_POS_BYTE), 0u);

    m.Resume();
    EXPECT_FALSE(m.IsPaused());
    EXPECT_TRUE(plat::AudioGetOutputInfo().m_bRunning);
    const std::vector<float> mix = MixMs(1000);
    // The fade in starts only now.
    EXPECT_LT(Rms(mix, 0, 4410), 0.1 * kToneRms);
    EXPECT_NEAR(Rms(mix, Frames(mix) - 4410, 4410), 0.95 * kToneRms, 0.03);
}

TEST_F(SoundManagerTest, TheDumpListsBuffersAndMusicsWithoutThePlaceholders) {
    AddSound("click", "short.ogg");
    AddStreamMusic("theme", "music.ogg");
    qim::g_pSoundManager->SetVolume(0.5f, qim::VOLUME_KIND_MUSIC);
    // The mark leaves out what was logged before, so the comparison covers the lines of Dump
    // alone.
    const size_t mark = ConsoleLines().size();
    EXPECT_TRUE(qim::g_pSoundManager->Dump());
    const std::vector<std::string> all = ConsoleLines();
    const std::vector<std::string> lines(all.begin() + static_cast<long>(mark), all.end());
    // 0.1 s of mono: 8820 bytes; 2 s: 176400 bytes (the formatter cuts, it
    // does not round).
    const std::vector<std::string> expected = {
        "Sound Buffers. Blue Buffers - mono for using 3D.",
        "  +----+------------------------+------------+",
        "  |  N |      Buffer name       |   size (Kb)|",
        "  +----+------------------------+------------+",
        "  |  1 |                  click |       8.6  |",
        "  +----+------------------------+------------+",
        "Sound buffers count: 1. All buffers size (Kb): 8.6",
        "Music Buffers.",
        "  +----+-----------------------------------------------------------------+------------+",
        "  |  N |                           Buffer file                           |  size (Kb) |",
        "  +----+-----------------------------------------------------------------+------------+",
        "  +----+-----------------------------------------------------------------+------------+",
        "Music buffers count: 0. All music buffers size: 0.0",
        "Musics.",
        "  +----+------------------------+--------------+--------------+",
        "  |  N |       music name       |    Offset    |    Length    |",
        "  +----+------------------------+--------------+--------------+",
        "  |  1 |                  theme |           0  |           0  |",
        "  +----+------------------------+--------------+--------------+",
        "Musics count: 1",
        "Stream Buffers.",
        "  +----+-----------------------------------------------------------------+------------+",
        "  |  N |                           Buffer file                           |  size (Kb) |",
        "  +----+-----------------------------------------------------------------+------------+",
        "  |  1 |                                                           theme |     172.2  |",
        "  +----+-----------------------------------------------------------------+------------+",
        "Stream buffers count: 1. All Stream buffers size: 172.2",
        "Sound manager occuped 180.8 Kb of memory.",
        "Settings:",
        "Volumes: sound 1.000, music 0.500",
    };
    // Sizes are the decoded ones divided by 1024: 8820 gives 8.61, 176400 gives 172.27 and their
    // sum 180.88, cut to 8.6, 172.2 and 180.8. Rounding would print 172.3 and 180.9. The streamed
    // theme appears under Musics and Stream Buffers but not under Music Buffers, and numbering
    // starts at 1 because the placeholders are skipped.
    EXPECT_EQ(lines, expected);
}

} // namespace
