// A save that fails at any step (the open of its new file, a write, the flush
// to the disk, the rename into place) leaves the file it would replace as it
// was, readable, and says so in the log.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/player.h"
#include "io_faults.h"
#include "players_fixture.h"

namespace {

using io_faults::Stage;
using qim_test::cPlayersFixture;

class CrashSafetyTest : public cPlayersFixture {
protected:
    void SetUp() override {
        cPlayersFixture::SetUp();
        Middle().NewPlayer("Ann", "");
        Middle().LogonPlayer("plr000");
        Data()["gold"] = 100;
        ASSERT_TRUE(Middle().GetPlayer()->Save());
        ASSERT_EQ(Middle().SaveProfileIndex(), 0);
        Middle().SaveSettings();
    }

    // The folder's entries, so that no temporary file is left behind.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CrashSafetyTest, AFailedSaveLeavesThePreviousFileReadable) {
    struct sFile {
        const char* what;
        std::string relative;
        std::function<bool()> save; // true when the save reported success
    };
    // The settings first: their save also saves the player and the list.
    const sFile files[] = {
        {"settings", "conf/settings.lua",
         [this] {
             m_pGame->m_bShowTips = !m_pGame->m_bShowTips;
             m_pGame->m_sLocale = "xx";
             Middle().SaveSettings();
             return false;
         }},
        {"player list", "profile/info.dat",
         [this] {
             Middle().m_PlayerList["plr000"] = "Changed";
             return Middle().SaveProfileIndex() == 0;
         }},
        {"player data", "profile/plr000/middle0.dat",
         [this] {
             Data()["gold"] = 999;
             return Middle().GetPlayer()->Save();
         }},
    };
    for (const sFile& file : files) {
        for (Stage stage : {Stage::Open, Stage::Write, Stage::Flush, Stage::Rename}) {
            SCOPED_TRACE(std::string(file.what) + ", " + io_faults::StageName(stage));
            const std::string path = AppFile(file.relative);
            const std::string folder = std::filesystem::path(path).parent_path().string();
            const std::string before = Read(path);
            const std::vector<std::string> namesBefore = Names(folder);
            ASSERT_FALSE(before.empty());
            const size_t lines = LineCount();
            bool saved;
            int fired;
            {
                io_faults::cScopedFault fault(stage, folder);
                saved = file.save();
                fired = fault.Fired();
            }
            EXPECT_GT(fired, 0) << "the step was never reached";
            EXPECT_FALSE(saved);
            EXPECT_EQ(Read(path), before);
            EXPECT_EQ(Names(folder), namesBefore);
            EXPECT_TRUE(LoggedSince(lines, "Cannot write"));
            EXPECT_TRUE(LoggedSince(lines, std::filesystem::path(path).filename().string() + ": it is left as it was"));
        }
    }

    // What is left reads as it did before.
    Restart();
    EXPECT_EQ(Middle().m_PlayerList["plr000"], "Ann");
    EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr000");
    EXPECT_EQ(Data()["gold"].asInt(), 100);
}

} // namespace
