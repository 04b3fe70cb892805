#pragma once

// Checks of what the player sees, run over the scripted plays of the
// campaign's levels at sampled frames. A suite derives its fixture from
// cSampledCampaign, adds its checks in SetUp (AddFrameCheck) and plays runs
// of levels with PlaySampled, one test per run, so that the test runner
// plays the runs side by side. Each level is won by its winning clicks,
// through its parade and its finish window, which is read for a while, and
// back to the map; a level that can be lost is then lost by its losing
// clicks, its game-over window read, and back to the map for the next
// level. Every frame of those
// goes to the sampler, which hands every tenth one, and every frame on
// which a window opened or closed or a talk began, to the checks; a check
// notes what is wrong in the findings, and the test fails with them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render_batch.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/screen_covers.h"
#include "tests/support/scripted_player.h"

class cBaseWidget;
class cMagicWidget;

namespace qim_test {

// One frame as the checks see it.
struct sSampledFrame {
    // The level in play (it has the focus; a result window may be up).
    cMagicWidget* m_pLevel = nullptr;
    std::string m_sLevel;
    // "win" or "loss": which of the level's plays runs.
    std::string m_sPlay;
    // Frames since the play opened the level, from 1.
    int m_iFrame = 0;
    // A talk runs; and it began since the frame before.
    bool m_bTalk = false;
    bool m_bTalkBegan = false;
    // The shown windows, bottom first (the drawing order).
    std::vector<std::string> m_vShown;
    // A window opened or closed since the frame before.
    bool m_bWindowsChanged = false;
};

// What the checks found. One kind of fault, named by its key, is kept once
// with the frame it was first seen at; seen again it is only counted.
class cFrameFindings {
public:
    void Add(const sSampledFrame& frame, const std::string& key, const std::string& text);
    bool IsEmpty() const { return m_vOrder.empty(); }
    // A line per fault: level, play, first frame, text, and how many
    // sampled frames showed it.
    std::string Report() const;

private:
    struct sFinding {
        std::string m_sFirst;
        int m_iSeen = 0;
    };
    std::map<std::string, sFinding> m_Found;
    std::vector<std::string> m_vOrder;
};

using tFrameCheck = std::function<void(const sSampledFrame& frame, cFrameFindings& findings)>;

class cFrameSampler : public cFrameObserver {
public:
    static constexpr int kEveryFrames = 10;

    explicit cFrameSampler(int everyFrames = kEveryFrames) : m_iEvery(everyFrames) {}

    void AddCheck(tFrameCheck check) { m_vChecks.push_back(std::move(check)); }
    // The frames from now on belong to this play of the level.
    void BeginPlay(const std::string& level, const std::string& play);
    void OnFrame(cMagicWidget& level) override;

    const cFrameFindings& GetFindings() const { return m_Findings; }
    int GetSampledFrames() const { return m_iSampled; }
    // Sampled frames on which a result window ("finish", "game_over") was
    // shown, so that a suite can tell the windows were looked at.
    int GetResultWindowFrames() const { return m_iResultFrames; }

private:
    int m_iEvery;
    std::vector<tFrameCheck> m_vChecks;
    cFrameFindings m_Findings;
    sSampledFrame m_Frame;
    int m_iSampled = 0;
    int m_iResultFrames = 0;
};

// The levels of the data set, in play order, each with its winning clicks
// and, when it can be lost, its losing ones.
const std::vector<sCampaignLevel>& SampledLevels();

class cSampledCampaign : public cCampaignPlay {
protected:
    // The checks read rectangles, not pixels: a sixteenth of the full
    // screen's pixels to draw halves the plays' time, and a pixel of 4 GUI
    // units still puts the pointer on every object the scripts click.
    cSampledCampaign() {
        m_iScreenWidth = 342;
        m_iScreenHeight = 192;
    }
    // Frames a result window is read before it is left: the stars fly in
    // and anything that would come up over the window has come.
    static constexpr int kReadFrames = 90;

    void AddFrameCheck(tFrameCheck check) { m_Sampler.AddCheck(std::move(check)); }
    cFrameSampler& Sampler() { return m_Sampler; }

    // The levels from..to, each won and (when it can be) lost as above,
    // every frame watched; the test fails with what the checks found.
    void PlaySampled(const std::string& from, const std::string& to);

private:
    // The level lost from the map, its game-over window read, and back to
    // the map.
    void PlayLoss(const sCampaignLevel& level);
    // The finish window up and read.
    void ReadFinish();

    cFrameSampler m_Sampler;
};

// --- rectangles in GUI units (x right, y up) -------------------------------------

bool Overlaps(const qim::sRectF& a, const qim::sRectF& b);
// How far apart two rectangles are: 0 when they touch or overlap, else the
// length of the shortest line between them.
float Gap(const qim::sRectF& a, const qim::sRectF& b);
// A rectangle of the level (world units) where the scene's camera shows it.
qim::sRectF ToVirtual(const cBaseWidget& scene, const qim::sRectF& world);
std::string Describe(const qim::sRectF& r);

} // namespace qim_test
