// The achievement table and unlocks: once per id and game mode, recorded
// before the save that keeps it.

#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <string>

#include "app/achievement_table.h"
#include "app/player.h"
#include "players_fixture.h"

namespace {

using qim_test::cPlayersFixture;

// Every test starts with the table registered and a player logged on and saved, so mode 0 has a
// data file before the first unlock. DataFile names one mode's file: mode 1 gives
// profile/plr000/middle1.dat.
class AchievementsTest : public cPlayersFixture {
protected:
    void SetUp() override {
        cPlayersFixture::SetUp();
        RegisterGameAchievements(Middle());
        Middle().LogonPlayer("");
        ASSERT_TRUE(Middle().GetPlayer()->Save());
    }
    std::string DataFile(int mode) const { return AppFile("profile/plr000/middle" + std::to_string(mode) + ".dat"); }
};

TEST_F(AchievementsTest, TheTableIsRegisteredInListOrder) {
    const char* const expected[][2] = {
        {"achieve_001", "achieve_epic"},   {"achieve_002", "achieve_boat"},    {"achieve_004", "achieve_bad"},
        {"achieve_005", "achieve_boat"},   {"achieve_006", "achieve_normal"},  {"achieve_007", "achieve_normal"},
        {"achieve_008", "achieve_epic"},   {"achieve_009", "achieve_epic"},    {"achieve_010", "achieve_epic"},
        {"achieve_011", "achieve_boat"},   {"achieve_012", "achieve_fire"},    {"achieve_019", "achieve_fire"},
        {"achieve_016", "achieve_normal"}, {"achieve_018", "achieve_boat"},    {"achieve_023", "achieve_normal"},
        {"achieve_028", "achieve_fire"},   {"achieve_604", "achieve_normal"},  {"achieve_605", "achieve_medic"},
        {"achieve_606", "achieve_cop"},    {"achieve_607", "achieve_pilot"},   {"achieve_609", "achieve_bad"},
        {"achieve_610", "achieve_bad"},    {"achieve_614", "achieve_epic"},    {"achieve_615", "achieve_pilot"},
        {"achieve_620", "achieve_pilot"},  {"achieve_621", "achieve_pilot"},   {"achieve_624", "achieve_epic"},
        {"achieve_625", "achieve_bad"},    {"achieve_627", "achieve_bad"},     {"achieve_628", "achieve_normal"},
        {"achieve_632", "achieve_boat"},   {"achieve_632a", "achieve_normal"}, {"achieve_635", "achieve_normal"},
        {"achieve_645", "achieve_fire"},   {"achieve_646", "achieve_normal"},  {"achieve_650", "achieve_pilot"},
        {"achieve_664", "achieve_bad"},    {"achieve_669", "achieve_pilot"},
    };
    // 38 is the table's size and also what FindAchievement gives for an id it lacks, so a new
    // entry changes this number here, below and in the unknown id's test.
    ASSERT_EQ(Middle().GetAchievementCount(), 38);
    for (int i = 0; i < 38; ++i) {
        SCOPED_TRACE(i);
        const Achievement* a = Middle().GetAchievement(i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->m_sId, expected[i][0]);
        EXPECT_EQ(a->m_sIcon, expected[i][1]);
        // The description is the id with a d added, such as achieve_001d.
        EXPECT_EQ(a->m_sDescription, std::string(expected[i][0]) + "d");
        EXPECT_EQ(a->m_iValue, 10);
        EXPECT_EQ(Middle().FindAchievement(expected[i][0]), i);
    }
    EXPECT_EQ(Middle().GetAchievement(38), nullptr);
    EXPECT_EQ(Middle().FindAchievement("achieve_003"), 38);
    // Ids are matched by case: achieve_632a is in the table, this one is not.
    EXPECT_EQ(Middle().FindAchievement("achieve_632A"), 38);
}

TEST_F(AchievementsTest, AnUnlockIsSavedShownAndPlayedOnce) {
    Middle().UnlockAchievement("achieve_620");
    EXPECT_EQ(Data()["achieves"]["achieve_620"], Json::Value(1));
    EXPECT_EQ(Data()["achieves_new"]["achieve_620"], Json::Value(1));
    EXPECT_EQ(Middle().m_vPopups, std::vector<std::string>{"achieve_620"});
    EXPECT_EQ(Middle().m_iSounds, 1);
    // Already in the file, with no later save.
    cPlayer onDisk("plr000");
    // A second player object reads the file, so this sees what reached the disk and not the values
    // in memory.
    ASSERT_EQ(onDisk.Load(0), 0);
    EXPECT_EQ(onDisk.GetData()["achieves"]["achieve_620"].asInt(), 1);
    EXPECT_EQ(onDisk.GetData()["achieves_new"]["achieve_620"].asInt(), 1);

    // With the file gone, a repeated unlock that saved would bring it back; its absence shows that
    // nothing was written.
    std::filesystem::remove(DataFile(0));
    Middle().UnlockAchievement("achieve_620");
    EXPECT_FALSE(Exists(DataFile(0)));
    EXPECT_EQ(Middle().m_vPopups.size(), 1u);
    EXPECT_EQ(Middle().m_iSounds, 1);

    // Stored as true by another writer, it counts as unlocked too.
    Data()["achieves"]["achieve_001"] = true;
    // The test put this id into the data itself, so a count still at 1 shows that no new unlock
    // took place.
    Middle().UnlockAchievement("achieve_001");
    EXPECT_EQ(Middle().m_iSounds, 1);
}

TEST_F(AchievementsTest, EachGameModeUnlocksOnItsOwn) {
    Middle().UnlockAchievement("achieve_604");
    cPlayer& player = *Middle().GetPlayer();
    // Load also switches the mode that later unlocks are stored in. 2 is expected for a mode with
    // no file yet, 0 below for one that was saved.
    EXPECT_EQ(player.Load(1), 2);
    EXPECT_TRUE(GetProfileValue("achieves", "achieve_604").IsEmpty());
    Middle().UnlockAchievement("achieve_604");
    // Mode 1 has no record of the id, so the same unlock sounds a second time.
    EXPECT_EQ(Middle().m_iSounds, 2);
    EXPECT_TRUE(Exists(DataFile(1)));
    ASSERT_EQ(player.Load(2), 2);
    EXPECT_TRUE(GetProfileValue("achieves").IsEmpty());
    // Going back to mode 0 reads its own file, which the other two modes left alone.
    ASSERT_EQ(player.Load(0), 0);
    EXPECT_EQ(GetProfileValue("achieves", "achieve_604").AsInt(), 1);
}

TEST_F(AchievementsTest, AnUnknownIdIsStoredAndPoppedUpAsIs) {
    // The popup finds no entry and shows nothing; the unlock is kept.
    Middle().UnlockAchievement("achieve_777");
    EXPECT_EQ(GetProfileValue("achieves", "achieve_777").AsInt(), 1);
    EXPECT_EQ(Middle().m_vPopups, std::vector<std::string>{"achieve_777"});
    // 38 is the count, so the unlock did not add the id to the table.
    EXPECT_EQ(Middle().FindAchievement("achieve_777"), 38);
}

TEST_F(AchievementsTest, WithoutAnActivePlayerNothingHappens) {
    // The old object is destroyed first: assigned in one step, the new one would be made while it
    // still exists. Nobody is logged on to the new one, so the unlock must return without a popup
    // or a sound.
    m_pMiddle.reset();
    m_pMiddle = std::make_unique<qim_test::cTestMiddle>();
    Middle().UnlockAchievement("achieve_001");
    EXPECT_TRUE(Middle().m_vPopups.empty());
    EXPECT_EQ(Middle().m_iSounds, 0);
}

} // namespace
