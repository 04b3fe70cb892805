// The finish and game-over windows are never covered: across the scripted
// plays of every level, won and lost, at sampled frames (and at every
// frame on which a window opens or closes), no achievement banner and no
// tutorial box overlaps a result window's title or its stars, and no
// banner lies over a tutorial box. Above or below, it is one fault: over
// the window it hides what the player reads, under it its own text is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/rules/frame_sampling.h"
#include "tests/rules/screen_covers.h"

namespace {

using qim_test::cFrameFindings;
using qim_test::sSampledFrame;

struct sResultWindow {
    const char* m_sName;
    // What the player must read of it.
    std::vector<std::string> m_vParts;
};

const std::vector<std::string> kFinishParts = {"ribbon", "title",      "star_slot0", "star_slot1",
                                               "star_slot2", "star0", "star1",      "star2"};
const sResultWindow kResultWindows[] = {
    {"finish", kFinishParts},
    {"finish_game", kFinishParts},
    {"game_over", {"ribbon", "title"}},
};
const char* const kBanner = "level_achieve";
const char* const kTutorialBox = "training";

bool IsShown(const sSampledFrame& frame, const std::string& window) {
    return std::find(frame.m_vShown.begin(), frame.m_vShown.end(), window) != frame.m_vShown.end();
}

// Any shown control of the pop-up over any of the parts.
void ExpectUncovered(const sSampledFrame& frame, const std::string& popup,
                     const std::vector<qim_test::sScreenCover>& parts, cFrameFindings& findings) {
    for (const qim_test::sScreenCover& cover : qim_test::WindowCovers(popup))
        for (const qim_test::sScreenCover& part : parts)
            if (qim_test::Overlaps(cover.m_Rect, part.m_Rect)) {
                findings.Add(frame, popup + " over " + part.m_sName,
                             cover.m_sName + " " + qim_test::Describe(cover.m_Rect) + " over " + part.m_sName + " " +
                                 qim_test::Describe(part.m_Rect));
                return;
            }
}

void ExpectResultWindowsUncovered(const sSampledFrame& frame, cFrameFindings& findings) {
    for (const sResultWindow& result : kResultWindows) {
        if (!IsShown(frame, result.m_sName))
            continue;
        const std::vector<qim_test::sScreenCover> parts = qim_test::WindowCovers(result.m_sName, result.m_vParts);
        for (const char* popup : {kBanner, kTutorialBox})
            ExpectUncovered(frame, popup, parts, findings);
    }
    ExpectUncovered(frame, kBanner, qim_test::WindowCovers(kTutorialBox), findings);
}

class ResultWindowsOnTop : public qim_test::cSampledCampaign {
protected:
    void SetUp() override {
        qim_test::cSampledCampaign::SetUp();
        AddFrameCheck(ExpectResultWindowsUncovered);
    }
};

// In runs of levels, which the test runner plays side by side.
TEST_F(ResultWindowsOnTop, TheLevels600To609) { PlaySampled("600", "609"); }
TEST_F(ResultWindowsOnTop, TheLevels610To619) { PlaySampled("610", "619"); }
TEST_F(ResultWindowsOnTop, TheLevels620To629) { PlaySampled("620", "629"); }
TEST_F(ResultWindowsOnTop, TheLevels630To639) { PlaySampled("630", "639"); }
TEST_F(ResultWindowsOnTop, TheLevels640To649) { PlaySampled("640", "649"); }
TEST_F(ResultWindowsOnTop, TheLevels650To659) { PlaySampled("650", "659"); }
TEST_F(ResultWindowsOnTop, TheLevels660To669) { PlaySampled("660", "669"); }

} // namespace
