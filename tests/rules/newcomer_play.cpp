#include "tests/rules/newcomer_play.h"

#include <cstdio>
#include <cstdlib>

#include "app/player.h"
#include "rules/magic_widget.h"

namespace qim_test {

namespace {

const int kFrameMs = 34;
// Longer than any level's limit with its talks read.
const int kMaxPlayFrames = 30 * 600;

// What the newcomer read and did, for a play that went wrong.
std::string Trace(const sPlayResult& result) {
    std::string text;
    for (const std::string& line : result.m_vTrace)
        text += "\n  " + line;
    return text;
}

} // namespace

sPlayResult cNewcomerPlay::PlayAsNewcomer(const tClickScript& orders) {
    cScriptedPlayer player(m_Host, [this] { Frame(kFrameMs); });
    player.SetPace(NewcomerPace());
    const sPlayResult result = player.Play(orders, kMaxPlayFrames);
    m_fPlayedSeconds += static_cast<float>(result.m_iFrames) / 30.0f;
    return result;
}

void cNewcomerPlay::OpenNextAfterLoss(const std::string& next) {
    ASSERT_TRUE(ClickControl("game_over", "map"));
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
    // The map opened up to the next level, as if the lost one were won.
    const bool extra = std::stoi(next) >= 650;
    GetProfileValue(extra ? "extra_max_level" : "max_level").SetString(next);
    GetProfileValue(extra ? "extra_cur_level" : "cur_level").SetString(next);
    Garden().SwitchWidget("menu", "map");
    ASSERT_TRUE(RunUntilFocused("menu", 100));
    Garden().SwitchWidget("map", "menu");
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
}

void cNewcomerPlay::WinInTurnAsNewcomer(const std::vector<sNewcomerLevel>& list, const std::string& from,
                                        const std::string& to) {
    std::vector<sNewcomerLevel> levels;
    for (const sNewcomerLevel& level : list)
        if (level.m_sName >= from && level.m_sName <= to)
            levels.push_back(level);
    ASSERT_FALSE(levels.empty()) << from << " to " << to;
    ASSERT_NO_FATAL_FAILURE(StartOnMapOf(levels.front().m_sName));
    for (size_t i = 0; i < levels.size(); ++i) {
        const sNewcomerLevel& level = levels[i];
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
        const sPlayResult result = PlayAsNewcomer(level.m_vOrders);
        cMagicWidget* played = GetMagicWidget();
        ASSERT_TRUE(result.m_bEnded) << "not ended at " << played->GetElapsedTime() << " s" << Trace(result);
        if (result.m_bFailed) {
            ADD_FAILURE() << "lost: \"" << played->GetFailText() << "\" at " << result.m_fElapsed << " s"
                          << Trace(result);
            std::printf("newcomer %s: lost at %d s\n", level.m_sName.c_str(), static_cast<int>(result.m_fElapsed));
            // The rest of the run is played all the same.
            if (i + 1 < levels.size()) {
                ASSERT_NO_FATAL_FAILURE(OpenNextAfterLoss(levels[i + 1].m_sName));
            }
            continue;
        }
        EXPECT_TRUE(result.m_vMissed.empty()) << "an order never taken: " << result.m_vMissed.front() << Trace(result);
        EXPECT_EQ(result.m_iStars, level.m_iStars) << "after " << result.m_fElapsed << " s; three stars up to "
                                                   << played->GetTimeLimit() * 0.6666667f << " s" << Trace(result);
        const std::string summary = std::to_string(result.m_iStars) + " stars in " +
                                    std::to_string(static_cast<int>(result.m_fElapsed)) + " s (three up to " +
                                    std::to_string(static_cast<int>(played->GetTimeLimit() * 0.6666667f)) +
                                    " s), read for " + std::to_string(result.m_iTalkFrames / 30) + " s of talks and " +
                                    std::to_string(result.m_iTutorialFrames / 30) + " s of tutorial";
        RecordProperty("newcomer_" + level.m_sName, summary);
        std::printf("newcomer %s: %s\n", level.m_sName.c_str(), summary.c_str());
        // What the newcomer did on a level he won, when asked for.
        if (std::getenv("FAIRHAVEN_NEWCOMER_TRACE"))
            std::printf("%s\n", Trace(result).c_str());
        EXPECT_EQ(GetProfileValue("levels", level.m_sName, "stars").AsInt(), level.m_iStars);
        // The last main level and the last extra one end their game rather
        // than go back to the map.
        if (level.m_sName != "649" && level.m_sName != "669") {
            ASSERT_NO_FATAL_FAILURE(LeaveFinish());
        }
    }
    RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
}

} // namespace qim_test
