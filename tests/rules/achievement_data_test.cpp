// The achievements as a player reads them in the built data set: each of
// the table's badges has a name and a description of its own (no number
// standing in for a name, no line shared by several), and some scripted
// play of the campaign earns it, so that what the description promises can
// be done.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/middle.h"
#include "engine/text_dictionary.h"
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

// Badges that the winning plays cannot show: earned by the losing plays
// (each of them ends in the game-over window).
const char* const kEarnedByLosing[] = {"achieve_023"};

// Every achievement that a scripted play of the campaign checks in the
// player's data, with the level whose play earns it.
std::map<std::string, std::string> EarnedByPlays() {
    std::map<std::string, std::string> earned;
    const auto levels = [&](const std::vector<qim_test::sCampaignLevel>& list) {
        for (const qim_test::sCampaignLevel& level : list)
            for (const std::string& id : level.m_vAchievements)
                earned.emplace(id, level.m_sName);
    };
    const auto scripts = [&](const std::vector<qim_test::sLevelScript>& list) {
        for (const qim_test::sLevelScript& level : list)
            for (const std::string& id : level.m_vAchievements)
                earned.emplace(id, level.m_sName);
    };
    const auto table = [&](const std::vector<qim_test::sLevelAchievement>& list) {
        for (const qim_test::sLevelAchievement& row : list)
            earned.emplace(row.m_sId, row.m_sLevel);
    };
    const auto plays = [&](const std::vector<qim_test::sAchievementPlay>& list) {
        for (const qim_test::sAchievementPlay& play : list)
            for (const std::string& id : play.m_vIds)
                earned.emplace(id, play.m_sLevel);
    };
    scripts(qim_test::FirstLevelScripts());
    scripts(qim_test::LaterLevelScripts());
    levels(qim_test::Level610());
    levels(qim_test::Levels611To619());
    levels(qim_test::Levels620To624());
    levels(qim_test::Levels625To629());
    plays(qim_test::AchievementPlays625To629());
    levels(qim_test::Levels630To639());
    table(qim_test::AchievementsOf630To639());
    plays(qim_test::AchievementPlays630To639());
    levels(qim_test::Levels640To644());
    table(qim_test::AchievementsOf640To644());
    levels(qim_test::Levels645To649());
    plays(qim_test::WithheldAchievementPlays645To649());
    levels(qim_test::Levels650To659());
    levels(qim_test::Levels660To669());
    return earned;
}

class AchievementData : public qim_test::cStartupFixture {};

TEST_F(AchievementData, EveryBadgeHasItsOwnNameAndDescriptionAndAScriptedPlayEarnsIt) {
    // The texts are read once loading is complete.
    StartToMenu();
    ASSERT_NE(g_pMiddle, nullptr);
    ASSERT_EQ(g_pMiddle->GetAchievementCount(), 38);

    const std::map<std::string, std::string> earned = EarnedByPlays();
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> descriptions;
    for (int i = 0; i < g_pMiddle->GetAchievementCount(); ++i) {
        const Achievement* achievement = g_pMiddle->GetAchievement(i);
        ASSERT_NE(achievement, nullptr) << i;
        const std::string& id = achievement->m_sId;
        const std::string name = qim::GetLocalizedText(id);
        const std::string description = qim::GetLocalizedText(achievement->m_sDescription);
        SCOPED_TRACE(id + ": \"" + name + "\", \"" + description + "\"");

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

        const bool byLosing = std::find(std::begin(kEarnedByLosing), std::end(kEarnedByLosing), id) !=
                              std::end(kEarnedByLosing);
        EXPECT_TRUE(byLosing || earned.count(id) == 1) << "no scripted play earns it";
        // A badge of a level's own is earned by that level's play.
        if (id.size() >= 11 && id[8] == '6' && earned.count(id) == 1) {
            EXPECT_EQ(earned.at(id), id.substr(8, 3)) << "earned on another level";
        }
    }
    // The plays check no badge that the table does not have.
    for (const auto& row : earned)
        EXPECT_LT(g_pMiddle->FindAchievement(row.first), g_pMiddle->GetAchievementCount()) << row.first;
}

} // namespace
