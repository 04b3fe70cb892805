// The program's first start on the data set, from a clean {AppPath}: the
// main menu asks for the first player's name, the name typed becomes the
// player's, and the menu greets the player by it; starting a mode loads
// that mode's data and goes to the level map, or reports a damaged file.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "scene/menu_base_widget.h"
#include "screens/comics_widget.h"
#include "tests/support/core_fixture.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kEnter = 13;
const int kBackspace = 8;
const int kEscape = 27;

class FirstStart : public qim_test::cStartupFixture {
protected:
    std::string ShownText(const std::string& window, const std::string& control) {
        qim::cWindow* found = Gui().FindWindow(window);
        auto* label = found ? dynamic_cast<qim::cLabelCtrl*>(found->FindControl(control)) : nullptr;
        return label ? label->GetShownText() : std::string("<none>");
    }
    // Replaces the name entry's text with the name, as a player types it.
    void TypeName(const std::string& name) {
        for (int i = 0; i < 10; ++i)
            Key(kBackspace);
        Type(name);
    }
    // The story's opening that a mode's first play shows on the way to the
    // map, told to its end by Escape once it is up.
    void SkipStory() {
        if (FocusedName() != "comics")
            return;
        for (int i = 0; i < 600 && FindComics()->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        // The loading window's fade out first: it takes the keys while shown.
        Frames(20);
        Key(kEscape);
        Frames(5);
    }
    static cComicsWidget* FindComics() {
        for (qim::cWidget* widget : qim::g_pGame->GetWidgets())
            if (cComicsWidget* comics = dynamic_cast<cComicsWidget*>(widget))
                return comics;
        return nullptr;
    }
};

TEST_F(FirstStart, ACleanStartAsksForANameAndTheMenuGreetsThePlayerByIt) {
    StartToMenu();
    EXPECT_TRUE(Shown("profile_new"));
    EXPECT_FALSE(Shown("menu"));
    TypeName("Ann@e");
    Key(kEnter);
    Frames(30);
    // The at sign never reached the entry.
    EXPECT_EQ(Garden().GetPlayer()->GetName(), "Anne");
    EXPECT_EQ(Garden().m_PlayerList.size(), 1u);
    EXPECT_TRUE(Shown("menu"));
    EXPECT_FALSE(Shown("profile_new"));
    EXPECT_EQ(ShownText("menu", "lbProfile"), "Welcome, Anne!");
    // The list on disk has the name at once.
    EXPECT_FALSE(qim_test::cTempFolders::ReadFile(AppFile("profile/info.dat")).empty());
}

TEST_F(FirstStart, TheModeChosenForTheNewPlayerIsPlayedWhenTheGameStarts) {
    StartToMenu();
    StandInScreen("map");
    ASSERT_TRUE(ClickControl("profile_new", "relax"));
    Frames(2);
    TypeName("Bo");
    Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("menu"));
    EXPECT_EQ(qim::g_pGame->m_iLastGameMode, 2);
    EXPECT_TRUE(Gui().FindWindow("menu")->FindControl("mode_relax")->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_FALSE(Gui().FindWindow("menu")->FindControl("mode_multiclick")->TestFlags(qim::CTRL_VISIBLE));

    ASSERT_TRUE(ClickControl("menu", "btStartPlay"));
    Frames(5);
    // The first play of the mode opens with the story, then the map.
    ASSERT_EQ(FocusedName(), "comics");
    ASSERT_NE(FindComics(), nullptr);
    EXPECT_EQ(FindComics()->GetStory(), "start");
    EXPECT_EQ(FindComics()->GetNextScreen(), "map");
    SkipStory();
    EXPECT_EQ(FocusedName(), "map");
    EXPECT_EQ(Garden().GetActiveGameMode(), "relax");
    EXPECT_FALSE(Garden().m_bExtraLevels);
    EXPECT_EQ(Garden().GetCurrentMapBuffer(), Garden().GetMapBuffer());
}

TEST_F(FirstStart, ADamagedSaveOfAModeIsReportedOnceAndMovedAsideForTheNewOne) {
    StartToMenu();
    StandInScreen("map");
    TypeName("Cy");
    Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("menu"));
    const std::string id = Garden().GetPlayer()->GetId();
    // A damaged file and an empty one (which cannot be read to be copied).
    for (const std::string& damaged : {std::string("\x01\x02\x03 not a saved game"), std::string()}) {
        SCOPED_TRACE(damaged.size());
        std::remove(AppFile("profile/" + id + "/middle0.dat.bad").c_str());
        m_Folders.WriteFile("app/profile/" + id + "/middle0.dat", damaged);

        qim::g_pGame->m_iLastGameMode = 0;
        ASSERT_TRUE(ClickControl("menu", "btStartPlay"));
        Frames(20);
        ASSERT_TRUE(Shown("messagebox"));
        EXPECT_EQ(FocusedName(), "menu");
        const std::string text = ShownText("messagebox", "text");
        EXPECT_NE(text.find("damaged"), std::string::npos) << text;

        Key(kEnter);
        Frames(20);
        EXPECT_EQ(FocusedName(), "map");
        // The damaged file was moved aside whole and fresh data took its place.
        EXPECT_EQ(qim_test::cTempFolders::ReadFile(AppFile("profile/" + id + "/middle0.dat.bad")), damaged);
        EXPECT_EQ(Garden().GetPlayer()->Load(0), 0);

        // The next Play of the mode goes straight to the map.
        Garden().SwitchWidget("menu", "map");
        Frames(20);
        ASSERT_EQ(FocusedName(), "menu");
        ASSERT_TRUE(ClickControl("menu", "btStartPlay"));
        Frames(20);
        EXPECT_FALSE(Shown("messagebox"));
        SkipStory();
        EXPECT_EQ(FocusedName(), "map");
        Garden().SwitchWidget("menu", "map");
        Frames(20);
    }
}

} // namespace
