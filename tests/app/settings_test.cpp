// The settings script written at the end of a run and read by the next one:
// window mode, hints, volumes, locale and the last game mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/player.h"
#include "app/settings_script.h"
#include "engine/format.h"
#include "engine/platform_layer.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "players_fixture.h"

namespace {

using qim_test::cPlayersFixture;

// The fullscreen flag and the volumes are global and outlive a test, so TearDown puts them back
// before the base class takes the engine down. Otherwise the values of one test would leak into
// the next.
class SettingsTest : public cPlayersFixture {
protected:
    void TearDown() override {
        qim::g_Platform.m_bFullscreen = false;
        plat::AudioSetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME, plat::kAudioMaxGlobalVolume);
        plat::AudioSetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME, plat::kAudioMaxGlobalVolume);
        plat::AudioSetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME, plat::kAudioMaxGlobalVolume);
        cPlayersFixture::TearDown();
    }
    std::string SettingsText() const { return Read(AppFile("conf/settings.lua")); }
    // A new engine core runs the settings script into a fresh script state.
    void NextStart() {
        // The old core is released before the new one is built. A plain assignment would construct
        // the second while the first still existed. Afterwards there is no application object, so
        // Middle() must not be called until one is made again.
        m_pMiddle.reset();
        m_pGame.reset();
        m_pGame = std::make_unique<qim::cGame>();
    }
};

TEST_F(SettingsTest, TheNextStartReadsBackWhatWasWritten) {
    struct sCase {
        bool fullscreen;
        bool tips;
        uint32_t sound;
        uint32_t music;
        std::string locale;
        int mode;
        const char* text;
    };
    // Fullscreen is stored inverted, as runWindowed. The volume 3333 becomes 0.333299 because its
    // binary fraction lies just below 0.3333 and the formatter cuts digits instead of rounding.
    const sCase cases[] = {
        {true, true, 2500, 10000, "de", 2,
         "runWindowed=false\nshowTips=true\nsoundVolume=0.250000\nmusicVolume=1.000000\ncurrentLocale='de'\n"
         "lastMode='2'\n"},
        {false, false, 3333, 0, "", 0,
         "runWindowed=true\nshowTips=false\nsoundVolume=0.333299\nmusicVolume=0.000000\ncurrentLocale=''\n"
         "lastMode='0'\n"},
        {false, true, 1, 9999, "pt_BR-x", 1,
         "runWindowed=true\nshowTips=true\nsoundVolume=0.000100\nmusicVolume=0.999900\ncurrentLocale='pt_BR-x'\n"
         "lastMode='1'\n"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.text);
        // From the second case on, NextStart has left the pointer empty.
        if (!m_pMiddle) {
            m_pMiddle = std::make_unique<qim_test::cTestMiddle>();
            m_pMiddle->Init();
        }
        qim::g_Platform.m_bFullscreen = c.fullscreen;
        m_pGame->m_bShowTips = c.tips;
        m_pGame->m_sLocale = c.locale;
        m_pGame->m_iLastGameMode = c.mode;
        ASSERT_TRUE(plat::AudioSetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME, c.sound));
        qim::g_pSoundManager->SetVolume(static_cast<float>(c.music) / 10000.0f, qim::VOLUME_KIND_MUSIC);
        // Music goes in as a fraction through the sound manager, so this first makes sure it
        // arrived as the exact number the expected text is based on.
        ASSERT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME), c.music);
        EXPECT_EQ(Middle().SaveSettings(), 0);
        EXPECT_EQ(SettingsText(), c.text);

        NextStart();
        // The defaults passed to these reads differ from the expected values, so a variable
        // missing from the script cannot pass unnoticed. The mode is written as quoted text, '2',
        // yet reads back as the integer 2.
        EXPECT_EQ(qim::GetScriptBool("runWindowed", c.fullscreen), !c.fullscreen);
        EXPECT_EQ(qim::GetScriptBool("showTips", !c.tips), c.tips);
        EXPECT_EQ(qim::GetScriptString("currentLocale", "?"), c.locale);
        EXPECT_EQ(qim::GetScriptInt("lastMode", -1), c.mode);
        // The volumes come back to the audio library's own numbers.
        qim::g_pSoundManager->SetVolume(qim::GetScriptFloat("soundVolume", -1.0f), qim::VOLUME_KIND_SOUND);
        qim::g_pSoundManager->SetVolume(qim::GetScriptFloat("musicVolume", -1.0f), qim::VOLUME_KIND_MUSIC);
        // The text 0.333299 times 10000 is 3332.99, so this holds only if the conversion back does
        // not simply drop the fraction.
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME), c.sound);
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME), c.music);
    }
}

TEST_F(SettingsTest, EveryVolumeSurvivesItsText) {
    // Written as "%f" of the fraction, read as a number, set again: no
    // volume drifts from one run to the next.
    for (uint32_t v = 0; v <= plat::kAudioMaxGlobalVolume; ++v) {
        // The division is done in double, and the text then goes through float, the type SetVolume
        // is given elsewhere in these tests.
        const std::string text = qim::Format("%f", static_cast<double>(v) / 10000.0);
        qim::g_pSoundManager->SetVolume(std::strtof(text.c_str(), nullptr), qim::VOLUME_KIND_SOUND);
        ASSERT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME), v) << text;
    }
    // The formatter cuts its digits; either text of a third comes back whole.
    for (const char* text : {"0.333300", "0.333299"}) {
        qim::g_pSoundManager->SetVolume(std::strtof(text, nullptr), qim::VOLUME_KIND_MUSIC);
        EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME), 3333u) << text;
    }
}

TEST_F(SettingsTest, AVolumeOutOfRangeIsWrittenAsZero) {
    sSettings settings;
    // 10001 is one step above the largest volume. The fields left untouched show the defaults of
    // the struct in the expected text.
    settings.m_uSoundVolume = 10001;
    settings.m_uMusicVolume = plat::kAudioBadValue;
    EXPECT_EQ(FormatSettingsScript(settings),
              "runWindowed=true\nshowTips=true\nsoundVolume=0.000000\nmusicVolume=0.000000\ncurrentLocale=''\n"
              "lastMode='0'\n");
    // The upper limit itself is still valid and gives exactly 1.
    settings.m_uSoundVolume = 10000;
    EXPECT_NE(FormatSettingsScript(settings).find("soundVolume=1.000000\n"), std::string::npos);
}

TEST_F(SettingsTest, NoLocaleTextBecomesCode) {
    // The first quote would end the Lua string, and the rest would run as statements: a call to
    // os.exit, then an assignment to y. The backslash, line break, control byte and closing
    // brackets test the other characters that matter inside Lua strings.
    const std::string hostile = "x'; os.exit(3); y='\\\n\x01]]";
    m_pGame->m_sLocale = hostile;
    Middle().SaveSettings();
    NextStart();
    EXPECT_EQ(qim::GetScriptString("currentLocale", "?"), hostile);
    // If the text had run as code, y would be set.
    EXPECT_EQ(qim::GetScriptString("y", "absent"), "absent");
}

TEST_F(SettingsTest, TheActivePlayerAndTheListAreSavedFirst) {
    Middle().LogonPlayer("");
    // The change is made only in memory, and no player save is called directly, so SaveSettings
    // has to write it.
    Data()["gold"] = 3;
    Middle().SaveSettings();
    EXPECT_TRUE(Exists(AppFile("profile/info.dat")));
    // A separate player object reads the file, so the 3 can only come from disk. The empty logon
    // name led to the player plr000.
    cPlayer saved("plr000");
    ASSERT_EQ(saved.Load(0), 0);
    EXPECT_EQ(saved.GetData()["gold"].asInt(), 3);
}

} // namespace
