// The loading screen with its tasks read and decoded ahead on worker
// threads against the same start with no workers: the same frames, labels,
// progress and log lines in the same order, the same texture bytes and
// samples, and the faults (missing, damaged, foreign files, a name already
// registered, lazy textures) reported at their own turn. And a program
// closed in the middle of the loading, with decodes running, or stopped
// there by a signal.

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "app/load_ahead.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_progress.h"
#include "engine/sound_manager.h"
#include "engine/texture.h"
#include "platform/audio/audio.h"
#include "scene/loading_widget.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::cStartupFixture;

// What one start shows of its loading.
struct sLoadRun {
    // Per frame on the loading screen: the label, the progress and the log
    // lines that frame added.
    std::vector<std::string> m_vFrames;
    // Per texture name: its device bytes, or what it is instead.
    std::map<std::string, std::vector<uint8_t>> m_Textures;
    // Per sound name: channels and length.
    std::map<std::string, std::pair<uint32_t, uint32_t>> m_Sounds;
};

std::vector<uint8_t> DeviceBytes(const qim::cTexture& texture) {
    if (!texture.GetDeviceTexture())
        return std::vector<uint8_t>{'n', 'o', 'n', 'e'};
    plat::ITexture* t = texture.GetDeviceTexture()->m_pTexture;
    plat::SurfaceDesc desc;
    plat::LockedRect locked;
    if (plat::Failed(t->GetLevelDesc(0, &desc)) || plat::Failed(t->LockRect(0, &locked, nullptr, plat::LOCK_READONLY)))
        return std::vector<uint8_t>();
    const uint8_t* p = static_cast<const uint8_t*>(locked.pBits);
    std::vector<uint8_t> bytes(p, p + desc.Size);
    t->UnlockRect(0);
    return bytes;
}

qim_test::cImage Picture(int width, int height, uint32_t seed) {
    qim_test::cImage image;
    image.m_iWidth = width;
    image.m_iHeight = height;
    for (int i = 0; i < width * height; ++i)
        image.m_vPixels.push_back(0xFF000000u | (seed * 0x9E3779B1u + static_cast<uint32_t>(i) * 2654435761u) >> 8);
    return image;
}

class LoadAhead : public cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        WriteStatic("gui/game_loading.lua", "function FillWindow(w)\n"
                                            "  local p = createProgressBarSysCtrl(w, 'progress')\n"
                                            "  setCtrlRect(p, {x = 0, y = 0, w = 100, h = 10}, 0)\n"
                                            "  createLabelCtrl(w, 'label')\n"
                                            "end\n");
        WritePicture("texture/queued/a.png", Picture(3, 2, 1));
        WritePicture("texture/queued/b.png", Picture(64, 48, 2));
        // A PNG signature with nothing sound after it, and no PNG at all.
        WriteStatic("texture/queued/c.png", std::string("\x89PNG\r\n\x1a\n", 8) + "broken after the signature");
        WriteStatic("texture/queued/d.png", "not a picture");
        WritePicture("texture/queued/e.png", Picture(5, 7, 3));
        // The same name again from another folder: the first one stays.
        WritePicture("texture/other/a.png", Picture(3, 2, 9));
        WritePicture("texture/lazy/f.png", Picture(4, 4, 4));
        for (const char* name : {"tone440.ogg", "short.ogg"}) {
            const std::vector<uint8_t> bytes = qim_test::Fixture(name);
            WriteStatic(std::string("sound/") + name, std::string(bytes.begin(), bytes.end()));
        }
        WriteStatic("sound/broken.ogg", "OggS and nothing more");
        WriteStatic("conf/loading_extra.lua", "loadTextures('{StaticPath}/texture/queued/', false)\n"
                                              "loadTextures('{StaticPath}/texture/other/', false)\n"
                                              "loadTextures('{StaticPath}/texture/lazy/', true)\n"
                                              "loadSounds('{StaticPath}/sound/')\n"
                                              "loadSound('{StaticPath}/sound/missing.ogg', 2)\n");
    }
    void TearDown() override {
        cStartupFixture::TearDown();
        SetLoadAheadWorkers(-1);
    }

    void WritePicture(const std::string& relative, const qim_test::cImage& image) {
        ASSERT_TRUE(qim_test::WritePng(m_Folders.WriteFile("static/" + relative, ""), image));
    }

    // A start stopped a few frames into the loading of 24 pictures big
    // enough that four workers are still decoding them.
    void StartInTheMiddleOfBigPictures() {
        for (int i = 0; i < 24; ++i)
            WritePicture("texture/big/p" + std::to_string(i) + ".png", Picture(512, 512, 10 + i));
        WriteStatic("conf/loading_extra.lua", "loadTextures('{StaticPath}/texture/big/', false)\n");
        SetLoadAheadWorkers(4);
        Start();
        ASSERT_TRUE(RunUntilFocused("loading", 40));
        Frames(5);
        ASSERT_TRUE(qim::FindTexture("p0"));
    }

    // One start to the menu with that many workers, then the program ends.
    sLoadRun RunToMenu(int workers) {
        SetLoadAheadWorkers(workers);
        sLoadRun run;
        Start();
        size_t seen = Log().size();
        for (int i = 0; i < 200 && FocusedName() != "menu"; ++i) {
            Frame();
            const std::vector<std::string> log = Log();
            std::string frame = FocusedName();
            if (FocusedName() == "loading") {
                qim::cWindow* window = Gui().FindWindow("loading");
                auto* bar = dynamic_cast<qim::cProgressBarSysCtrl*>(window->FindControl("progress"));
                auto* label = dynamic_cast<qim::cLabelCtrl*>(window->FindControl("label"));
                frame += " | " + (label ? label->GetShownText() : std::string("?")) + " | " +
                         std::to_string(bar ? bar->GetProgress() : -1.0f);
            }
            for (size_t k = seen; k < log.size(); ++k)
                frame += "\n  " + log[k];
            seen = log.size();
            run.m_vFrames.push_back(frame);
        }
        EXPECT_EQ(FocusedName(), "menu");
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            qim::cTexturePtr texture = qim::FindTexture(name);
            run.m_Textures[name] = texture ? DeviceBytes(*texture) : std::vector<uint8_t>{'-'};
        }
        for (const qim::cSoundManager::cSoundBuffer* buffer : qim::g_pSoundManager->m_SoundBuffers) {
            plat::AudioSampleInfo info;
            if (plat::AudioSampleGetInfo(buffer->m_hSample, info))
                run.m_Sounds[buffer->m_sName] = {info.m_uChannels, info.m_uLength};
        }
        qim::PlatformReleaseAll();
        m_bStarted = false;
        return run;
    }
};

// The frame on which the line was logged; -1.
int FrameOf(const sLoadRun& run, const std::string& text) {
    for (size_t i = 0; i < run.m_vFrames.size(); ++i)
        if (run.m_vFrames[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

TEST_F(LoadAhead, EveryFrameLogAndResultIsWhatTheLoadWithoutWorkersGives) {
    const sLoadRun serial = RunToMenu(0);
    // The timing counts every task and the two frames each takes, and the
    // parts add up to no more than the whole.
    const sLoadingTimes& times = GetLastLoadingTimes();
    EXPECT_EQ(times.m_iTasks, 11);
    EXPECT_EQ(times.m_iFrames, 2 * times.m_iTasks + 1);
    EXPECT_LE(times.m_dScript + times.m_dWait + times.m_dLoad + times.m_dFrames + times.m_dComplete,
              times.m_dTotal + 0.01);

    // The reference itself shows each fault at its own task's turn.
    const int damaged = FrameOf(serial, "Internal error in PNG file");
    const int foreign = FrameOf(serial, "Invalid PNG format: Unknown signature");
    const int broken = FrameOf(serial, "ReadSoundBuffer: BASS_SampleLoad");
    const int missing = FrameOf(serial, "missing.ogg not found on disk");
    ASSERT_GE(damaged, 0);
    EXPECT_LT(damaged, foreign);
    EXPECT_LT(foreign, broken);
    EXPECT_LT(broken, missing);
    EXPECT_NE(serial.m_vFrames[damaged].find("c.png | "), std::string::npos) << serial.m_vFrames[damaged];
    EXPECT_EQ(serial.m_Textures.at("c"), std::vector<uint8_t>{'-'});
    EXPECT_EQ(serial.m_Textures.at("d"), std::vector<uint8_t>{'-'});
    EXPECT_EQ(serial.m_Textures.at("f"), (std::vector<uint8_t>{'n', 'o', 'n', 'e'}));
    EXPECT_EQ(serial.m_Textures.at("a").size(), 3u * 2u * 4u);
    EXPECT_EQ(serial.m_Textures.at("b").size(), 64u * 48u * 4u);
    EXPECT_EQ(serial.m_Sounds.count("tone440"), 1u);
    EXPECT_EQ(serial.m_Sounds.count("short"), 1u);
    EXPECT_EQ(serial.m_Sounds.count("broken"), 0u);

    for (int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        const sLoadRun ahead = RunToMenu(workers);
        // The first frames differ only where the earlier run left files.
        ASSERT_EQ(ahead.m_vFrames.size(), serial.m_vFrames.size());
        const int from = FrameOf(serial, "Start loading...");
        const int to = FrameOf(serial, "Loading complete.");
        ASSERT_GE(from, 0);
        ASSERT_GT(to, from);
        for (int i = from; i < to; ++i)
            EXPECT_EQ(ahead.m_vFrames[i], serial.m_vFrames[i]) << "frame " << i;
        // The last frame goes on with what the earlier run left behind.
        const size_t end = serial.m_vFrames[to].find("Loading complete.");
        EXPECT_EQ(ahead.m_vFrames[to].substr(0, end), serial.m_vFrames[to].substr(0, end));
        EXPECT_EQ(ahead.m_Textures, serial.m_Textures);
        EXPECT_EQ(ahead.m_Sounds, serial.m_Sounds);
    }
}

TEST_F(LoadAhead, TheProgramClosedInTheMiddleOfTheLoadingWaitsForNoDecodeItDoesNotNeed) {
    ASSERT_NO_FATAL_FAILURE(StartInTheMiddleOfBigPictures());
    EXPECT_FALSE(qim::FindTexture("p23"));
    qim::PlatformReleaseAll();
    m_bStarted = false;
    // A new start loads everything as usual.
    Start();
    ASSERT_TRUE(RunUntilFocused("menu", 200));
    EXPECT_TRUE(qim::FindTexture("p23"));
}

TEST_F(LoadAhead, AStopSignalInTheMiddleOfTheLoadingEndsTheLoopAfterTheTaskThatRuns) {
    ASSERT_NO_FATAL_FAILURE(StartInTheMiddleOfBigPictures());
    // As TERM from outside: the handler the start installed only marks it.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    bool ended = false;
    for (int pass = 0; pass < 4 && !ended; ++pass)
        ended = !qim::MainLoopPass();
    EXPECT_TRUE(ended);
    EXPECT_EQ(FocusedName(), "loading");
    EXPECT_FALSE(qim::FindTexture("p23"));
    // The normal shutdown follows, as in the program's own loop.
    EXPECT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
}

} // namespace
