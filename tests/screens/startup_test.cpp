// The program's start from the splash through the loading screen to the
// main menu, on the fake host with the software device and the silent
// output, with a small data folder of its own: the screens in order, the
// loading progress, the log lines of the stages, the folders, and the rules
// of the settings, the seed and the locale.

#include <gtest/gtest.h>

#include <json/json.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_progress.h"
#include "engine/game.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "scene/loading_widget.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::cStartupFixture;

// A missing path or a plain file both give false. The mode is read only after stat succeeded,
// since a failed call leaves nothing useful in st.
bool FolderThere(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Replaces the wall clock so that the seed is the same in every run: 13:05:42 is 47142 seconds
// after midnight.
void FixedTime(int& hours, int& minutes, int& seconds) {
    hours = 13;
    minutes = 5;
    seconds = 42;
}

class Startup : public cStartupFixture {
protected:
    // A failed ASSERT in here makes gtest skip the test body, while TearDown still runs. The
    // scripts and pictures have to be on disk before a test calls Start().
    void SetUp() override {
        cStartupFixture::SetUp();
        // The clock is set through a static method and not on an object of this fixture, so
        // TearDown has to set it back to null or later tests would keep the fixed time.
        cMiddle::SetTimeOfDayClock(&FixedTime);
        // Three tiny pictures for the loading queue, a loading window with
        // its progress and label, and a locale of our own.
        qim_test::cImage image;
        image.m_iWidth = image.m_iHeight = 2;
        // The count must equal width times height, here 2 * 2 = 4.
        image.m_vPixels.assign(4, 0xFF336699u);
        // WriteFile supplies the path and WritePng then writes the real picture there. Three files
        // mean three loading tasks, which is where the thirds in the progress checks come from.
        for (const char* name : {"a.png", "b.png", "c.png"})
            ASSERT_TRUE(
                qim_test::WritePng(m_Folders.WriteFile("static/texture/queued/" + std::string(name), ""), image));
        // The names 'progress' and 'label' must match the FindControl calls of the test that
        // watches the loading.
        WriteStatic("gui/game_loading.lua", "function FillWindow(w)\n"
                                            "  local p = createProgressBarSysCtrl(w, 'progress')\n"
                                            "  setCtrlRect(p, {x = 0, y = 0, w = 100, h = 10}, 0)\n"
                                            "  createLabelCtrl(w, 'label')\n"
                                            "end\n");
        WriteStatic("conf/loading_extra.lua", "loadTextures('{StaticPath}/texture/queued/', false)\n");
        // The two locales differ only in the title, so the platform's title tells which one was
        // applied.
        WriteStatic("conf/locale_en.lua", "setLocale('GameTitleVX', 'Test Title')\n");
        WriteStatic("conf/locale_de.lua", "setLocale('GameTitleVX', 'Testtitel')\n");
    }
    void TearDown() override {
        cMiddle::SetTimeOfDayClock(nullptr);
        cStartupFixture::TearDown();
    }
};

TEST_F(Startup, FocusGoesFromTheSplashThroughLoadingToTheMenuWithTheProgressOfEveryTask) {
    Start();
    EXPECT_EQ(FocusedName(), "splash");
    std::vector<std::string> focus{FocusedName()};
    std::vector<float> progress;
    std::vector<std::string> labels;
    // The limit of 40 frames turns a start that hangs into a failed comparison of the screens
    // below, not an endless loop.
    for (int i = 0; i < 40 && FocusedName() != "menu"; ++i) {
        Frame();
        // Only changes are recorded, so a screen that stays for many frames counts once. The list
        // starts with the splash, so back() has an element from the first frame on.
        if (focus.back() != FocusedName())
            focus.push_back(FocusedName());
        if (FocusedName() != "loading")
            continue;
        qim::cWindow* window = Gui().FindWindow("loading");
        auto* bar = dynamic_cast<qim::cProgressBarSysCtrl*>(window->FindControl("progress"));
        ASSERT_NE(bar, nullptr);
        // Frames that show the same value are folded into one entry, leaving one entry for each
        // step of the bar.
        if (progress.empty() || progress.back() != bar->GetProgress())
            progress.push_back(bar->GetProgress());
        auto* labelCtrl = dynamic_cast<qim::cLabelCtrl*>(window->FindControl("label"));
        ASSERT_NE(labelCtrl, nullptr);
        const std::string label = labelCtrl->GetShownText();
        // An empty label, before a task has set its text, is not counted as a file.
        if (!label.empty() && (labels.empty() || labels.back() != label))
            labels.push_back(label);
    }
    EXPECT_EQ(focus, (std::vector<std::string>{"splash", "loading", "menu"}));
    // 0/3, 1/3, 2/3 as each task is shown; the label names each file.
    ASSERT_EQ(progress.size(), 3u);
    // The bar counts the tasks finished before the one being shown: with the third file on the
    // label it stands at 2/3, and a full bar is not among the three values seen.
    EXPECT_FLOAT_EQ(progress[1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(progress[2], 2.0f / 3.0f);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_NE(labels[0].find("a.png"), std::string::npos);
    EXPECT_NE(labels[2].find("c.png"), std::string::npos);
    for (const char* name : {"a", "b", "c"})
        EXPECT_NE(qim::FindTexture(name), nullptr) << name;

    // The stages in their order.
    int at = 0;
    // Each search starts from the previous hit, so a line logged too early is not found. The
    // assert stops at the first miss, before a negative index could be used as the next start.
    for (const char* line :
         {"cMiddle: Start game initialization...", "cGarden: Start game initialization...",
          "Set focus to widget with name 'splash'.", "cGarden: Show splash screen...", "cMiddle: End splash screen",
          "Set focus to widget with name 'loading'.", "cMiddle: Start loading...",
          "cMiddle: Loading complete. Finish game initialization...", "cMiddle: Found 0 Player profiles",
          "cMiddle: Switch to player ''", "Logon player with id 'plr000'", "Set focus to widget with name 'menu'."}) {
        at = FindLine(line, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << line;
    }
    EXPECT_TRUE(FolderThere(AppFile("conf")));
    EXPECT_TRUE(FolderThere(AppFile("profile")));
    // No profile was found, so the start made a first player with this id and its folder.
    EXPECT_TRUE(FolderThere(AppFile("profile/plr000")));
    // Loading is over: the engine's normal handling of an inactive window
    // applies, and the game has its title.
    EXPECT_FALSE(qim::g_pGame->m_bRunWhileInactive);
    EXPECT_FALSE(qim::g_pGame->m_bConsoleEnabled);
    EXPECT_EQ(Garden().GetDeveloperFlag(), 0);
    EXPECT_EQ(qim::g_Platform.m_sTitle, "Test Title");
}

TEST_F(Startup, TheSeedIsTheMillisecondsSinceMidnightOfTheClock) {
    Start();
    // 47142 seconds give 47142000.
    EXPECT_EQ(Garden().GetSeed(), (13u * 3600u + 5u * 60u + 42u) * 1000u);
    // The last second of a day gives the largest seed, which still fits in 32 bits; midnight gives
    // 0, so zero is an ordinary seed.
    EXPECT_EQ(cMiddle::SeedFromTimeOfDay(23, 59, 59), 86399000u);
    EXPECT_EQ(cMiddle::SeedFromTimeOfDay(0, 0, 0), 0u);
}

// What settings.lua may hold, as the start-up reads it.
struct sSettingsCase {
    // Lines put after the windowed setting; an empty text leaves the volumes and the hints at
    // their defaults.
    const char* m_pText;
    float m_fSound;
    float m_fMusic;
    bool m_bTips;
};

class StartupSettings : public Startup, public ::testing::WithParamInterface<sSettingsCase> {};

TEST_P(StartupSettings, VolumesAreNumbersOrNumericTextsAndTheHintsFlagOnlyABoolean) {
    WriteApp("conf/settings.lua", std::string("runWindowed = true\n") + GetParam().m_pText);
    Start();
    EXPECT_NEAR(qim::GetSoundVolume(), GetParam().m_fSound, 1e-4f);
    EXPECT_NEAR(qim::GetMusicVolume(), GetParam().m_fMusic, 1e-4f);
    EXPECT_EQ(qim::g_pGame->m_bShowTips, GetParam().m_bTips);
}

// The text '0.5' is taken as a number, while 'loud' is not one and leaves the music at 1. Only a
// real false turns the hints off: 0 and the text 'false' leave them on.
INSTANTIATE_TEST_SUITE_P(
    Types, StartupSettings,
    ::testing::Values(sSettingsCase{"", 1.0f, 1.0f, true},
                      sSettingsCase{"soundVolume = 0.25\nmusicVolume = 0.5\nshowTips = false\n", 0.25f, 0.5f, false},
                      sSettingsCase{"soundVolume = '0.5'\nmusicVolume = 'loud'\n", 0.5f, 1.0f, true},
                      sSettingsCase{"showTips = 0\n", 1.0f, 1.0f, true},
                      sSettingsCase{"showTips = 'false'\n", 1.0f, 1.0f, true}));

// An empty setting counts as none, so the system's "de" is used. An unknown setting, 'xx', goes
// straight to English even though the system language has a locale.
TEST_F(Startup, TheLocaleIsTheSettingElseTheSystemLanguageAndFallsBackToEnglish) {
    struct sCase {
        const char* m_pSetting; // null: no line
        const char* m_pSystem;
        const char* m_pTitle;
    } cases[] = {
        {nullptr, "de", "Testtitel"},
        {"currentLocale = ''\n", "de", "Testtitel"},
        {"currentLocale = 'de'\n", "en", "Testtitel"},
        {"currentLocale = 'xx'\n", "de", "Test Title"},
        {nullptr, "fr", "Test Title"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.m_pSetting ? c.m_pSetting : "(none)");
        // The file is written anew for each row so that no setting carries over. The null check is
        // needed because adding a null pointer to a std::string is undefined.
        WriteApp("conf/settings.lua", std::string("runWindowed = true\n") + (c.m_pSetting ? c.m_pSetting : ""));
        m_Host.SetPreferredLanguage(c.m_pSystem);
        Start();
        ASSERT_TRUE(RunUntilFocused("menu", 40));
        EXPECT_EQ(qim::g_Platform.m_sTitle, c.m_pTitle);
        // Each row is a whole start within one test, so the platform is released and the started
        // flag cleared by hand before the next Start().
        qim::PlatformReleaseAll();
        m_bStarted = false;
    }
}

TEST_F(Startup, ADamagedPlayerListIsKeptAsideAndANewPlayerStartsBesideTheOldFolders) {
    WriteApp("profile/info.dat", "damaged");
    // This folder holds no real save, so no player comes back from it: the new one gets plr000 and
    // the folder stays as it was.
    WriteApp("profile/plr007/middle0.dat", "kept");
    Start();
    ASSERT_TRUE(RunUntilFocused("menu", 40));
    EXPECT_TRUE(FolderThere(AppFile("profile/plr007")));
    EXPECT_EQ(qim_test::cTempFolders::ReadFile(AppFile("profile/info.dat.damaged.1")), "damaged");
    ASSERT_NE(Garden().GetPlayer(), nullptr);
    EXPECT_EQ(Garden().GetPlayer()->GetId(), "plr000");
}

TEST_F(Startup, APlayerListRebuiltFromTheFoldersIsToldInAMessageBoxOverTheMenu) {
    {
        // A properly saved player is what makes this case differ from the one above: the list can
        // be rebuilt from its folder.
        cPlayer saved("plr004");
        saved.GetData()["gold"] = 40;
        ASSERT_TRUE(saved.Save());
    }
    // Written after Save(), so that the start meets a damaged list whatever the save left there.
    WriteApp("profile/info.dat", "damaged");
    Start();
    ASSERT_TRUE(RunUntilFocused("menu", 40));
    Frames(20);
    ASSERT_NE(Garden().GetPlayer(), nullptr);
    EXPECT_EQ(Garden().GetPlayer()->GetId(), "plr004");
    // A fresh object reads the save from disk, so the 40 gold shows that the file survived and not
    // just the player in memory. Load reports success as 0, while Save returns true.
    cPlayer kept("plr004");
    ASSERT_EQ(kept.Load(0), 0);
    EXPECT_EQ(kept.GetData()["gold"].asInt(), 40);
    EXPECT_TRUE(Shown("messagebox"));
}

} // namespace
