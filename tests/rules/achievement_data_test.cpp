// The achievements as a player reads them in the built data set: each of
// the table's badges stands in it once, has a name and a description of its
// own (no number standing in for a name, no line shared by several), and a
// scripted play of the campaign earns it: the first play whose script says
// it earns the badge is played from the map, and the badge is in the
// player's data afterwards. The plays come in runs of levels, played side
// by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/middle.h"
#include "app/player.h"
#include "engine/text_dictionary.h"
#include "rules/magic_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/rules/playthrough_scripts_610.h"
#include "tests/rules/playthrough_scripts_611_619.h"
#include "tests/rules/playthrough_scripts_620_624.h"
#include "tests/rules/playthrough_scripts_625_629.h"
#include "tests/rules/playthrough_scripts_630_639.h"
#include "tests/rules/playthrough_scripts_640_644.h"
#include "tests/rules/playthrough_scripts_645_649.h"
#include "tests/rules/playthrough_scripts_650_659.h"
#include "tests/rules/playthrough_scripts_660_669.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::tClickScript;

// A losing play ends in the game-over window, which earns this badge.
const char kLostLevelBadge[] = "achieve_023";

// A scripted play of a level and the badges its script says it earns.
struct sBadgePlay {
    std::string m_sLevel;
    tClickScript m_vClicks;
    bool m_bLoses;
    std::vector<std::string> m_vBadges;
};

// Every play of the campaign's scripts that says it earns a badge, in level
// order, each level's winning play before its plays of their own.
std::vector<sBadgePlay> BadgePlays() {
    std::vector<sBadgePlay> plays;
    std::map<std::string, size_t> wins;
    const auto win = [&](const std::string& level, const tClickScript& clicks, const std::vector<std::string>& badges) {
        wins[level] = plays.size();
        plays.push_back(sBadgePlay{level, clicks, false, badges});
    };
    for (const auto* list : {&qim_test::FirstLevelScripts(), &qim_test::LaterLevelScripts()})
        for (const qim_test::sLevelScript& script : *list)
            win(script.m_sName, script.m_vClicks, script.m_vAchievements);
    bool lost = false;
    for (const auto* list : {&qim_test::Level610(), &qim_test::Levels611To619(), &qim_test::Levels620To624(),
                             &qim_test::Levels625To629(), &qim_test::Levels630To639(), &qim_test::Levels640To644(),
                             &qim_test::Levels645To649(), &qim_test::Levels650To659(), &qim_test::Levels660To669()})
        for (const qim_test::sCampaignLevel& level : *list) {
            win(level.m_sName, level.m_vWin, level.m_vAchievements);
            if (!lost && !level.m_vLose.empty()) {
                plays.push_back(sBadgePlay{level.m_sName, level.m_vLose, true, {kLostLevelBadge}});
                lost = true;
            }
        }
    // Badges of the tables that a level's winning play earns on the way.
    for (const auto* table : {&qim_test::AchievementsOf630To639(), &qim_test::AchievementsOf640To644()})
        for (const qim_test::sLevelAchievement& row : *table)
            if (wins.count(row.m_sLevel))
                plays[wins[row.m_sLevel]].m_vBadges.push_back(row.m_sId);
    for (const auto* list : {&qim_test::AchievementPlays625To629(), &qim_test::AchievementPlays630To639(),
                             &qim_test::WithheldAchievementPlays645To649()})
        for (const qim_test::sAchievementPlay& play : *list)
            if (!play.m_vIds.empty())
                plays.push_back(sBadgePlay{play.m_sLevel, play.m_vClicks, false, play.m_vIds});
    std::stable_sort(plays.begin(), plays.end(),
                     [](const sBadgePlay& a, const sBadgePlay& b) { return a.m_sLevel < b.m_sLevel; });
    return plays;
}

// The first play that says it earns the badge, or null.
const sBadgePlay* FirstPlayEarning(const std::vector<sBadgePlay>& plays, const std::string& id) {
    for (const sBadgePlay& play : plays)
        if (std::find(play.m_vBadges.begin(), play.m_vBadges.end(), id) != play.m_vBadges.end())
            return &play;
    return nullptr;
}

class AchievementData : public qim_test::cCampaignPlay {
protected:
    // The badges of the table, read once loading is complete.
    std::vector<std::string> RegisteredBadges() {
        std::vector<std::string> ids;
        for (int i = 0; g_pMiddle && i < g_pMiddle->GetAchievementCount(); ++i)
            if (const Achievement* achievement = g_pMiddle->GetAchievement(i))
                ids.push_back(achievement->m_sId);
        return ids;
    }

    // Each badge of the table whose first earning play lies in from..to:
    // that play, played from the map with the ones before it, earns it.
    void EarnInTurn(const std::string& from, const std::string& to) {
        const std::vector<sBadgePlay> plays = BadgePlays();
        // The first play of every badge the scripts name, those of the range
        // in turn.
        std::map<std::string, const sBadgePlay*> first;
        for (const sBadgePlay& play : plays)
            for (const std::string& id : play.m_vBadges)
                first.emplace(id, &play);
        std::vector<const sBadgePlay*> inTurn;
        for (const sBadgePlay& play : plays)
            for (const auto& badge : first)
                if (badge.second == &play && play.m_sLevel >= from && play.m_sLevel <= to &&
                    std::find(inTurn.begin(), inTurn.end(), &play) == inTurn.end())
                    inTurn.push_back(&play);
        ASSERT_FALSE(inTurn.empty()) << "no badge is first earned on " << from << " to " << to;
        ASSERT_NO_FATAL_FAILURE(StartOnMapOf(inTurn.back()->m_sLevel));
        const std::vector<std::string> ids = RegisteredBadges();
        ASSERT_FALSE(ids.empty());
        for (const sBadgePlay* play : inTurn) {
            SCOPED_TRACE(play->m_sLevel + (play->m_bLoses ? " lost" : " won"));
            ASSERT_NO_FATAL_FAILURE(OpenOnMap(play->m_sLevel));
            const qim_test::sPlayResult result = Play(play->m_vClicks);
            ASSERT_TRUE(result.m_bEnded);
            EXPECT_EQ(result.m_bFailed, play->m_bLoses);
            // The level's end records its badges before its window opens.
            const char* window = play->m_bLoses ? "game_over" : "finish";
            for (int i = 0; i < 400 && !Shown(window); ++i)
                Frame(34);
            ASSERT_TRUE(Shown(window));
            for (const std::string& id : ids) {
                if (first.count(id) && first[id] == play) {
                    EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 1) << id << " not earned";
                }
            }
            if (play == inTurn.back())
                break;
            if (play->m_bLoses) {
                ASSERT_NO_FATAL_FAILURE(RestartFromGameOver());
                Garden().SwitchWidget("map", "level");
                ASSERT_NO_FATAL_FAILURE(WaitForMap());
            } else {
                ASSERT_NO_FATAL_FAILURE(LeaveFinish());
            }
        }
    }
};

TEST_F(AchievementData, EveryBadgeStandsOnceWithItsOwnNameAndDescriptionAndAPlaySaysItEarnsIt) {
    // The texts are read once loading is complete.
    StartToMenu();
    ASSERT_NE(g_pMiddle, nullptr);
    const std::vector<std::string> ids = RegisteredBadges();
    ASSERT_FALSE(ids.empty());
    const std::vector<sBadgePlay> plays = BadgePlays();

    std::map<std::string, std::string> names;
    std::map<std::string, std::string> descriptions;
    for (int i = 0; i < g_pMiddle->GetAchievementCount(); ++i) {
        const Achievement* achievement = g_pMiddle->GetAchievement(i);
        ASSERT_NE(achievement, nullptr) << i;
        const std::string& id = achievement->m_sId;
        const std::string name = qim::GetLocalizedText(id);
        const std::string description = qim::GetLocalizedText(achievement->m_sDescription);
        SCOPED_TRACE(id + ": \"" + name + "\", \"" + description + "\"");

        // A badge registered twice shows twice in the list and is found
        // at its first place only.
        EXPECT_EQ(g_pMiddle->FindAchievement(id), i) << "registered twice";
        // A text without an entry reads as its key.
        EXPECT_FALSE(name.empty() || name == id) << "no name";
        EXPECT_FALSE(description.empty() || description == achievement->m_sDescription) << "no description";
        EXPECT_NE(name.rfind("Badge", 0), 0u) << "a number for a name";
        EXPECT_NE(description.rfind("Badge", 0), 0u);
        EXPECT_NE(name, description);
        // Says what earns it: a sentence, not a label.
        EXPECT_GE(description.size(), 20u);
        EXPECT_TRUE(!description.empty() && description.back() == '.');

        const auto sameName = names.emplace(name, id);
        EXPECT_TRUE(sameName.second) << "the name of " << sameName.first->second;
        const auto sameDescription = descriptions.emplace(description, id);
        EXPECT_TRUE(sameDescription.second) << "the description of " << sameDescription.first->second;

        const sBadgePlay* play = FirstPlayEarning(plays, id);
        EXPECT_NE(play, nullptr) << "no scripted play says it earns it";
        // A badge of a level's own is earned by that level's play.
        if (play && id.size() >= 11 && id[8] == '6') {
            EXPECT_EQ(play->m_sLevel, id.substr(8, 3)) << "earned on another level";
        }
    }
    // The plays name no badge that the table does not have.
    for (const sBadgePlay& play : plays)
        for (const std::string& id : play.m_vBadges)
            EXPECT_LT(g_pMiddle->FindAchievement(id), g_pMiddle->GetAchievementCount()) << play.m_sLevel << ": " << id;
}

TEST_F(AchievementData, TheBadgesFirstEarnedOn600To609AreEarnedByTheirPlays) { EarnInTurn("600", "609"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn610To619AreEarnedByTheirPlays) { EarnInTurn("610", "619"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn620To624AreEarnedByTheirPlays) { EarnInTurn("620", "624"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn625To629AreEarnedByTheirPlays) { EarnInTurn("625", "629"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn630To634AreEarnedByTheirPlays) { EarnInTurn("630", "634"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn635To639AreEarnedByTheirPlays) { EarnInTurn("635", "639"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn640To649AreEarnedByTheirPlays) { EarnInTurn("640", "649"); }
TEST_F(AchievementData, TheBadgesFirstEarnedOn650To669AreEarnedByTheirPlays) { EarnInTurn("650", "669"); }

} // namespace
