/*
 * Plays campaign levels from their scripts, won and lost, and runs a set of checks over a sample
 * of the frames drawn on the way. PlaySampled picks the levels and sets the sampler as frame
 * observer; BeginPlay names each play, and OnFrame decides which of its frames the checks see.
 * What the checks find is gathered over all plays and reported once at the end. The rectangle
 * helpers at the bottom measure overlaps and distances and put places into words.
 */
#include "tests/rules/frame_sampling.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "rules/magic_widget.h"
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

namespace qim_test {

namespace {

const char* const kResultWindows[] = {"finish", "finish_game", "game_over"};

// The names come in the order the GUI lists its windows, so a change of that order also counts as
// a change of windows. Without a game or GUI the list is empty.
std::vector<std::string> ShownWindowNames() {
    std::vector<std::string> names;
    if (!qim::g_pGame || !qim::g_pGame->m_pGUI)
        return names;
    for (const auto& window : qim::g_pGame->m_pGUI->GetShownWindows())
        if (window)
            names.push_back(window->m_sName);
    return names;
}

} // namespace

// A finding is known by level, play and key together. The first sighting fixes its text and its
// place in the report; later ones only raise the count, so a fault seen in 50 frames gives one
// line.
void cFrameFindings::Add(const sSampledFrame& frame, const std::string& key, const std::string& text) {
    const std::string full = frame.m_sLevel + " " + frame.m_sPlay + ": " + key;
    sFinding& found = m_Found[full];
    if (found.m_iSeen++ == 0) {
        found.m_sFirst = frame.m_sLevel + " (" + frame.m_sPlay + ", frame " + std::to_string(frame.m_iFrame) +
                         "): " + text;
        m_vOrder.push_back(full);
    }
}

std::string cFrameFindings::Report() const {
    std::string report;
    for (const std::string& key : m_vOrder) {
        const sFinding& found = m_Found.at(key);
        report += found.m_sFirst + " [" + std::to_string(found.m_iSeen) + " sampled frames]\n";
    }
    return report;
}

void cFrameSampler::BeginPlay(const std::string& level, const std::string& play) {
    // The whole frame record starts over, so the frame number, the talk and the windows of the
    // last play do not carry into this one. Findings and totals stay.
    m_Frame = sSampledFrame{};
    m_Frame.m_sLevel = level;
    m_Frame.m_sPlay = play;
}

void cFrameSampler::OnFrame(cMagicWidget& level) {
    sSampledFrame& frame = m_Frame;
    frame.m_pLevel = &level;
    ++frame.m_iFrame;
    const bool talk = level.IsTalkRunning();
    // Beginnings and changes are found against the frame before, so these fields are brought up to
    // date on every frame, also on those not sampled, and each comparison comes before its
    // overwrite.
    frame.m_bTalkBegan = talk && !frame.m_bTalk;
    frame.m_bTalk = talk;
    std::vector<std::string> shown = ShownWindowNames();
    frame.m_bWindowsChanged = shown != frame.m_vShown;
    frame.m_vShown = std::move(shown);
    // With m_iEvery at 10, frames 1, 10, 20 and so on are checked, and besides them any frame
    // where a talk begins or the windows change. m_iEvery must not be 0, as it divides here.
    if (frame.m_iFrame % m_iEvery != 0 && frame.m_iFrame != 1 && !frame.m_bWindowsChanged && !frame.m_bTalkBegan)
        return;
    ++m_iSampled;
    for (const char* name : kResultWindows)
        if (std::find(frame.m_vShown.begin(), frame.m_vShown.end(), name) != frame.m_vShown.end()) {
            ++m_iResultFrames;
            // A frame counts once, however many result windows it shows.
            break;
        }
    for (const tFrameCheck& check : m_vChecks)
        check(frame, m_Findings);
}

const std::vector<sCampaignLevel>& SampledLevels() {
    static const std::vector<sCampaignLevel> levels = [] {
        std::vector<sCampaignLevel> all;
        // These scripts hold only winning clicks, so their levels get no losing play.
        for (const auto* list : {&FirstLevelScripts(), &LaterLevelScripts()})
            for (const sLevelScript& script : *list)
                all.push_back(sCampaignLevel{script.m_sName, script.m_vClicks, script.m_iStars});
        for (const auto* list : {&Level610(), &Levels611To619(), &Levels620To624(), &Levels625To629(),
                                 &Levels630To639(), &Levels640To644(), &Levels645To649(), &Levels650To659(),
                                 &Levels660To669()})
            all.insert(all.end(), list->begin(), list->end());
        return all;
    }();
    return levels;
}

// Starts from the map and returns to it, so it can stand before or after a winning play.
void cSampledCampaign::PlayLoss(const sCampaignLevel& level) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
    m_Sampler.BeginPlay(level.m_sName, "loss");
    const sPlayResult lost = Play(level.m_vLose);
    ASSERT_TRUE(lost.m_bEnded && lost.m_bFailed) << "the losing play lost";
    ASSERT_NO_FATAL_FAILURE(LeaveGameOverToMap(kReadFrames));
}

void cSampledCampaign::ReadFinish() {
    for (int i = 0; i < 400 && !Shown("finish"); ++i)
        LevelFrame();
    ASSERT_TRUE(Shown("finish"));
    for (int i = 0; i < kReadFrames; ++i)
        LevelFrame();
}

void cSampledCampaign::PlaySampled(const std::string& from, const std::string& to) {
    std::vector<sCampaignLevel> levels;
    for (const sCampaignLevel& level : SampledLevels())
        if (level.m_sName >= from && level.m_sName <= to)
            levels.push_back(level);
    ASSERT_FALSE(levels.empty()) << from << " to " << to;
    ASSERT_NO_FATAL_FAILURE(StartOnMapOf(levels.front().m_sName));
    SetFrameObserver(&m_Sampler);
    for (const sCampaignLevel& level : levels) {
        SCOPED_TRACE(level.m_sName);
        // Won first, as a player goes on, then lost from the map; the last
        // level the other way round, its finish window only read: after the
        // last level of a game the finish window leads elsewhere than the
        // map.
        const bool last = &level == &levels.back();
        if (last && !level.m_vLose.empty()) {
            ASSERT_NO_FATAL_FAILURE(PlayLoss(level));
        }
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
        m_Sampler.BeginPlay(level.m_sName, "win");
        const sPlayResult won = Play(level.m_vWin);
        ASSERT_TRUE(won.m_bEnded && !won.m_bFailed) << "the winning play won";
        if (last) {
            ASSERT_NO_FATAL_FAILURE(ReadFinish());
        } else {
            ASSERT_NO_FATAL_FAILURE(LeaveFinish(kReadFrames));
            if (!level.m_vLose.empty()) {
                ASSERT_NO_FATAL_FAILURE(PlayLoss(level));
            }
        }
    }
    SetFrameObserver(nullptr);
    // Without this, a run that never showed a result window would pass with no findings.
    EXPECT_GT(m_Sampler.GetResultWindowFrames(), 0) << "the result windows were looked at";
    EXPECT_TRUE(m_Sampler.GetFindings().IsEmpty()) << m_Sampler.GetFindings().Report();
    RecordProperty("sampled_frames", m_Sampler.GetSampledFrames());
}

bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
    // Rectangles that only share an edge do not overlap: x 0 with width 10 against x 10 fails at
    // 10 < 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Zero when they touch or overlap. Two 10 x 10 squares at (0, 0) and (13, 14) are 3 and 4 apart, a
// distance of 5.
float Gap(const qim::sRectF& a, const qim::sRectF& b) {
    const float dx = std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
    const float dy = std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    return std::sqrt(dx * dx + dy * dy);
}

qim::sRectF ToVirtual(const cBaseWidget& scene, const qim::sRectF& world) {
    const qim::vec2 a = scene.WorldToVirtual(qim::vec2{world.x, world.y});
    const qim::vec2 b = scene.WorldToVirtual(qim::vec2{world.x + world.width, world.y + world.height});
    // The smaller corner and absolute sizes keep the rectangle upright even if the mapping turns
    // an axis round.
    return qim::sRectF{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::string Describe(const qim::sRectF& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

} // namespace qim_test
