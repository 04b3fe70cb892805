// The pictures for the levels' contact sheets: every level opened from its
// map on the software device, its frame written after its first seconds
// (NAME_opening.png) and after a minute of its scripted play, or at its end
// when it ends sooner (NAME_minute.png), into the folder that
// FAIRHAVEN_LEVEL_FRAMES names. Run by the "level_contact_sheets" target,
// which lays them out with contactsheet; not part of the test suite.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"
#include "tests/rules/level_pictures.h"
#include "tests/support/golden.h"

namespace {

// One tick a frame, as in the campaign's plays.
const int kFrameMs = 34;
const int kOpeningFrames = 45;
const int kMinuteFrames = 30 * 60;

class LevelFrames : public qim_test::cCampaignPlay {
protected:
    void Write(const std::string& name) {
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(qim_test::ReadFrameTopDown(rgb, w, h));
        ASSERT_TRUE(qim_test::SaveRgbPng(m_sOut + "/" + name + ".png", w, h, rgb)) << name;
    }

    qim_test::sPlayResult PlayFor(const qim_test::tClickScript& clicks, int frames) {
        qim_test::cScriptedPlayer player(m_Host, [this] { Frame(kFrameMs); });
        return player.Play(clicks, frames);
    }

    void WriteLevels(const std::string& from, const std::string& to) {
        const char* out = std::getenv("FAIRHAVEN_LEVEL_FRAMES");
        if (!out || !*out)
            GTEST_SKIP() << "FAIRHAVEN_LEVEL_FRAMES names no folder";
        m_sOut = out;
        std::filesystem::create_directories(m_sOut);
        // FAIRHAVEN_LEVEL_FRAMES_RANGE="623-646" writes only those levels,
        // for looking at a few without waiting for all seventy.
        std::string lo = from, hi = to;
        if (const char* range = std::getenv("FAIRHAVEN_LEVEL_FRAMES_RANGE")) {
            const std::string r = range;
            const size_t dash = r.find('-');
            lo = std::max(lo, r.substr(0, dash));
            hi = std::min(hi, dash == std::string::npos ? r : r.substr(dash + 1));
        }
        std::vector<qim_test::sPictureLevel> levels;
        for (const qim_test::sPictureLevel& level : qim_test::PictureLevels())
            if (level.m_sName >= lo && level.m_sName <= hi)
                levels.push_back(level);
        if (levels.empty())
            GTEST_SKIP() << "no level in " << lo << "-" << hi;
        ASSERT_NO_FATAL_FAILURE(StartOnMapOf(levels.back().m_sName));
        Write(from < "650" ? "map" : "map_extra");
        for (const qim_test::sPictureLevel& level : levels) {
            SCOPED_TRACE(level.m_sName);
            ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
            PlayFor({}, kOpeningFrames);
            ASSERT_NO_FATAL_FAILURE(Write(level.m_sName + "_opening"));
            const qim_test::sPlayResult result = PlayFor(level.m_vClicks, kMinuteFrames);
            ASSERT_NO_FATAL_FAILURE(Write(level.m_sName + "_minute"));
            // The last level's end rolls the credits: nothing follows it.
            if (&level == &levels.back())
                break;
            if (result.m_bEnded && !result.m_bFailed) {
                ASSERT_NO_FATAL_FAILURE(LeaveFinish());
            } else {
                Garden().SwitchWidget("map", "level");
                ASSERT_NO_FATAL_FAILURE(WaitForMap());
            }
        }
    }

    std::string m_sOut;
};

TEST_F(LevelFrames, TheMainLevels) { WriteLevels("600", "649"); }
TEST_F(LevelFrames, TheExtraLevels) { WriteLevels("650", "669"); }

} // namespace
