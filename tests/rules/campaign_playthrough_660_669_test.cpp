// The extra game's last levels, 660 to 669, played through as a player
// plays them, from the extra map: each won by its script with the stars it
// claims, through the finish window back to the map, which shows the
// stars and opens the next level, with the achievements its play earns in
// the player's data; each level that can be lost lost by its own clicks,
// its game-over window's restart playing it from the start to a win. The
// win of "669" ends the extra game: its finish window rolls the credits.

#include <gtest/gtest.h>

#include "app/garden.h"
#include "app/player.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/generator.h"
#include "rules/magic_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_660_669.h"

namespace {

using qim_test::sCampaignLevel;

const sCampaignLevel& LevelOfList(const std::string& name) {
    for (const sCampaignLevel& level : qim_test::Levels660To669())
        if (level.m_sName == name)
            return level;
    static const sCampaignLevel none{};
    return none;
}

class CampaignPlaythrough660 : public qim_test::cCampaignPlay {};

// In two halves, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough660, TheLevels660To664AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels660To669(), "660", "664");
}

TEST_F(CampaignPlaythrough660, TheLevels665To668AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels660To669(), "665", "668");
}

// The last evacuation won from the map: the radar's badge, the
// end-of-extra-game flag set by the finish, and the finish window closed
// onto the credits, which name the team and the free software the game is
// made with; leaving them goes back to the main menu.
TEST_F(CampaignPlaythrough660, TheWinOf669EndsTheExtraGameWithTheCredits) {
    const sCampaignLevel& level = LevelOfList("669");
    ASSERT_EQ(level.m_sName, "669");
    ASSERT_NO_FATAL_FAILURE(StartExtraAt("669"));
    ASSERT_EQ(GetProfileValue("achieves", "achieve_669").AsInt(), 0);
    ASSERT_NO_FATAL_FAILURE(OpenOnMap("669"));
    // Before the radar works the generator takes no order and says why.
    cGenerator* generator = nullptr;
    for (cObject* object : GetMagicWidget()->FindObjectsByName("gen1", -1))
        if (!generator)
            generator = dynamic_cast<cGenerator*>(object);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->GetHintText(), qim::GetLocalizedText("FirstRepairRadar"));
    EXPECT_NE(generator->GetActionStatus(), 0);
    const qim_test::sPlayResult result = Play(level.m_vWin);
    ASSERT_TRUE(result.m_bEnded);
    EXPECT_FALSE(result.m_bFailed);
    EXPECT_TRUE(result.m_vMissed.empty()) << result.m_vMissed.front();
    EXPECT_EQ(result.m_iStars, level.m_iStars) << "after " << result.m_fElapsed << " s";
    ExpectStarTimeFitsAPerson(level.m_sName, result.m_fElapsed);
    EXPECT_EQ(GetProfileValue("achieves", "achieve_669").AsInt(), 1);

    for (int i = 0; i < 400 && !Shown("finish"); ++i)
        Frame(34);
    ASSERT_TRUE(Shown("finish"));
    EXPECT_TRUE(Garden().m_bEndOfExtraGame) << "set by the end of 669";
    for (int click = 0; click < 3 && !Shown("credits"); ++click) {
        Frames(10, 34);
        ASSERT_TRUE(ClickControl("finish", "close"));
        Frames(3, 34);
    }
    ASSERT_TRUE(Shown("credits")) << "the credits roll after the last level";
    EXPECT_EQ(GetProfileValue("levels", "669", "stars").AsInt(), level.m_iStars);

    // What the credits list holds, line by line up to the end mark.
    std::string lines;
    for (int i = 0; i < 200; ++i) {
        const std::string line = qim::GetLocalizedText("credits" + std::to_string(i));
        if (line == "<.>")
            break;
        lines += line + "\n";
    }
    for (const char* name : {"Fairhaven", "SDL2", "Lua 5.2", "zlib", "libpng", "DejaVu"})
        EXPECT_NE(lines.find(name), std::string::npos) << name;

    Frames(30, 34);
    ASSERT_TRUE(ClickControl("credits", "back"));
    EXPECT_TRUE(RunUntilFocused("menu", 200)) << "back to the main menu";
    EXPECT_FALSE(Garden().m_bEndOfExtraGame);
}

TEST_F(CampaignPlaythrough660, TheLevels660To669ThatCanBeLostAreLostAndRestartedToAWin) {
    LoseAndRestartEach(qim_test::Levels660To669());
}

} // namespace
