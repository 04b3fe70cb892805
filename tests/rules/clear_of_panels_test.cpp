// What the player must click or watch is never hidden: across the scripted
// plays of every level, won and lost, at sampled frames, every object that
// takes an order now or burns lies clear of the heads-up display's panels
// while the level plays, of the talk's frames and portraits while a talk
// runs, and the object a tutorial step points at lies clear of the
// tutorial's box, its arrow clear of the panels and of the box. The
// opening talk shows the level as it starts: every object burning when
// the talk is over burned, flames drawn, when it began.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/goaf.h"
#include "objects/effects/fire_effects.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/training.h"
#include "tests/rules/frame_sampling.h"
#include "tests/rules/screen_covers.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/scripted_player.h"

namespace {

using qim_test::cFrameFindings;
using qim_test::sSampledFrame;
using qim_test::sScreenCover;

// GUI units an object's picture may reach under a cover: the frames of
// the sprites have a margin of their own around what they show.
const float kMargin = 12.0f;
const int kLayers = 10;

std::string NameOf(const cObject& object) {
    const std::string name = object.GetName().empty() ? "#" + std::to_string(object.GetId()) : object.GetName();
    return name + " (type " + std::to_string(object.GetType()) + ")";
}

// The effect draws quads of some size where the level shows it.
bool Lives(cParticleEffect* effect, const cBaseWidget* level) {
    if (!effect || !effect->HasLiveParticles() || !level)
        return false;
    qim::cRenderBatch* batch = level->GetSpriteBatch();
    if (!batch)
        return false;
    batch->Clear();
    effect->Render(level->GetViewMatrix());
    bool drawn = false;
    for (int first = 0; first + 6 <= batch->GetVertexCount() && !drawn; first += 6) {
        const qim::sRectF quad = qim_test::VertexBounds(*batch, first, 6);
        drawn = quad.width >= 1.0f && quad.height >= 1.0f;
    }
    batch->Clear();
    return drawn;
}

bool FlamesDrawn(cObject* object);

bool IsBurning(cObject* object) {
    if (auto* barrier = dynamic_cast<cBarrier*>(object))
        return barrier->IsBurning();
    // A ruin's fire is its flames alone: nobody is called to it.
    if (dynamic_cast<cGoaf*>(object))
        return FlamesDrawn(object);
    if (auto* build = dynamic_cast<cBuild*>(object))
        return build->IsBurning();
    if (auto* place = dynamic_cast<cBuildPlace*>(object))
        return place->IsBurning();
    return false;
}

// A flame of the object is out where the player sees it.
bool FlamesDrawn(cObject* object) {
    if (auto* barrier = dynamic_cast<cBarrier*>(object))
        return Lives(barrier->GetEffect(0), object->GetOwner()) || Lives(barrier->GetEffect(1), object->GetOwner());
    const cFlames* flames = nullptr;
    if (auto* build = dynamic_cast<cBuild*>(object))
        flames = &build->GetFlames();
    else if (auto* place = dynamic_cast<cBuildPlace*>(object))
        flames = &place->GetFlames();
    if (!flames)
        return false;
    for (int i = 0; i < cFlames::kCount; ++i)
        if (Lives(flames->Get(i), object->GetOwner()))
            return true;
    return false;
}

// The level would take an order on it now.
bool TakesOrder(cObject* object) {
    if (!object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) || !object->IsAvailable())
        return false;
    auto* game = static_cast<cGameObject*>(object);
    return game->GetNeededUnitType() != 0 && game->GetActionStatus() == ACTION_POSSIBLE;
}

// How far the rectangle lies under the cover: the smaller side of their
// overlap, 0 when apart.
float Depth(const qim::sRectF& a, const qim::sRectF& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? std::min(w, h) : 0.0f;
}

const sScreenCover* Under(const qim::sRectF& drawn, const std::vector<sScreenCover>& covers) {
    for (const sScreenCover& cover : covers)
        if (Depth(drawn, cover.m_Rect) > kMargin)
            return &cover;
    return nullptr;
}

bool IsShown(const sSampledFrame& frame, const std::string& window) {
    return std::find(frame.m_vShown.begin(), frame.m_vShown.end(), window) != frame.m_vShown.end();
}

// The level is over: a closing talk or a result window stands over it,
// and nothing on it is to be done.
bool IsOver(const sSampledFrame& frame) {
    const cMagicWidget& level = *frame.m_pLevel;
    return frame.m_bTalk ? level.GetTalkSelector() != 0 : qim_test::cScriptedPlayer::HasEnded(level);
}

// The talk's two places: as its script lays it out, along the foot of
// the screen, and raised along its top (the display is hidden while it
// runs).
const float kTalkPlaces[] = {0.0f, 466.0f};

// Everything the talk stands over while it runs: each speaker's frame,
// text and portrait, shown or not, since its lines come and go; moved by
// dy from where it stands now.
std::vector<sScreenCover> TalkCovers(float dy) {
    std::vector<sScreenCover> covers;
    const qim::cWindow* talk = qim::g_pGame->m_pGUI->FindWindow("talk");
    for (const char* name : {"left_face", "right_face", "left_frame", "right_frame"})
        if (const qim::cCtrl* ctrl = talk ? talk->FindControl(name) : nullptr) {
            qim::sRectF r = ctrl->GetRect();
            r.y += dy;
            covers.push_back(sScreenCover{std::string("talk.") + name, r});
        }
    return covers;
}

// The objects the player is to act on or watch: what takes an order now
// and what burns.
std::vector<cObject*> ToWatch(cMagicWidget& level) {
    std::vector<cObject*> objects;
    for (int layer = 0; layer < kLayers; ++layer)
        for (cObject* object : level.GetLayer(layer))
            if (IsBurning(object) || TakesOrder(object))
                objects.push_back(object);
    return objects;
}

void Report(const sSampledFrame& frame, cObject& object, const sScreenCover& cover, cFrameFindings& findings) {
    const qim::sRectF drawn = qim_test::ToVirtual(*frame.m_pLevel, object.GetRect(-1));
    findings.Add(frame, NameOf(object) + " under " + cover.m_sName,
                 std::string(IsBurning(&object) ? "burning " : "clickable ") + NameOf(object) + " at " +
                     qim_test::Describe(drawn) + " under " + cover.m_sName + " " + qim_test::Describe(cover.m_Rect));
}

// While the level plays: nothing to watch under a panel of the display.
void ExpectClearOfTheDisplay(const sSampledFrame& frame, cFrameFindings& findings) {
    if (frame.m_bTalk || IsOver(frame))
        return;
    const std::vector<sScreenCover> panels = qim_test::WindowCovers("level");
    for (cObject* object : ToWatch(*frame.m_pLevel))
        if (const sScreenCover* cover = Under(qim_test::ToVirtual(*frame.m_pLevel, object->GetRect(-1)), panels))
            Report(frame, *object, *cover, findings);
}

// While the opening talk runs: no fire under it, and it hides no more of
// what takes an order than its other place would (a talk over a full
// level must stand somewhere; it stands where it hides least).
void ExpectClearOfTheTalk(const sSampledFrame& frame, cFrameFindings& findings) {
    if (!frame.m_bTalk || IsOver(frame))
        return;
    cMagicWidget& level = *frame.m_pLevel;
    const qim::cWindow* talk = qim::g_pGame->m_pGUI->FindWindow("talk");
    ASSERT_NE(talk, nullptr);
    const std::vector<cObject*> objects = ToWatch(level);
    const auto hidden = [&](float dy, bool report) {
        int count = 0;
        const std::vector<sScreenCover> covers = TalkCovers(dy);
        for (cObject* object : objects)
            if (const sScreenCover* cover = Under(qim_test::ToVirtual(level, object->GetRect(-1)), covers)) {
                if (IsBurning(object) && report)
                    Report(frame, *object, *cover, findings);
                ++count;
            }
        return count;
    };
    const int here = hidden(0.0f, true);
    for (float place : kTalkPlaces)
        if (hidden(place - talk->m_fY, false) < here)
            findings.Add(frame, "talk hides more than it must",
                         "the talk at y " + std::to_string(static_cast<int>(talk->m_fY)) + " hides " +
                             std::to_string(here) + " objects to watch; at y " +
                             std::to_string(static_cast<int>(place)) + " it would hide " +
                             std::to_string(hidden(place - talk->m_fY, false)));
}

// The tutorial's box and arrow: what the shown step points at stays in
// sight.
void ExpectTutorialClear(const sSampledFrame& frame, cFrameFindings& findings) {
    cMagicWidget& level = *frame.m_pLevel;
    if (!IsShown(frame, cTraining::kWindow) || frame.m_bTalk || IsOver(frame))
        return;
    TrainingStep* step = level.GetTraining().GetCurrent();
    if (!step || step->m_iState != TrainingStep::SHOWN)
        return;
    const std::vector<sScreenCover> box = qim_test::WindowCovers(cTraining::kWindow);
    if (step->m_pTargetObject) {
        const qim::sRectF target = qim_test::ToVirtual(level, step->m_pTargetObject->GetRect(-1));
        if (const sScreenCover* cover = Under(target, box))
            findings.Add(frame, "box over " + NameOf(*step->m_pTargetObject),
                         "the tutorial's " + cover->m_sName + " " + qim_test::Describe(cover->m_Rect) +
                             " over its target " + NameOf(*step->m_pTargetObject) + " at " +
                             qim_test::Describe(target));
    }
    qim::cRenderBatch* batch = level.GetSpriteBatch();
    if (!batch)
        return;
    batch->Clear();
    level.GetTraining().RenderArrow(batch);
    if (batch->GetVertexCount() > 0) {
        const qim::sRectF arrow = qim_test::VertexBounds(*batch, 0, batch->GetVertexCount());
        std::vector<sScreenCover> covers = qim_test::WindowCovers("level");
        covers.insert(covers.end(), box.begin(), box.end());
        if (const sScreenCover* cover = Under(arrow, covers))
            findings.Add(frame, "arrow under " + cover->m_sName,
                         "the tutorial's arrow at " + qim_test::Describe(arrow) + " under " + cover->m_sName + " " +
                             qim_test::Describe(cover->m_Rect));
    }
    batch->Clear();
}

// The fires of the opening talk against those the level has once the talk
// is over (nothing spreads before the first order).
class cOpeningFires {
public:
    void Check(const sSampledFrame& frame, cFrameFindings& findings) {
        if (frame.m_iFrame == 1 || frame.m_sLevel != m_sLevel || frame.m_sPlay != m_sPlay) {
            m_sLevel = frame.m_sLevel;
            m_sPlay = frame.m_sPlay;
            m_bTalkSeen = false;
            m_bDone = false;
            m_ShownBurning.clear();
        }
        if (m_bDone)
            return;
        cMagicWidget& level = *frame.m_pLevel;
        if (frame.m_bTalk) {
            if (!m_bTalkSeen) {
                m_bTalkSeen = true;
                for (int layer = 0; layer < kLayers; ++layer)
                    for (cObject* object : level.GetLayer(layer))
                        if (IsBurning(object) && FlamesDrawn(object))
                            m_ShownBurning.insert(object->GetId());
            }
            return;
        }
        if (!m_bTalkSeen)
            return;
        m_bDone = true;
        for (int layer = 0; layer < kLayers; ++layer)
            for (cObject* object : level.GetLayer(layer))
                if (IsBurning(object) && !m_ShownBurning.count(object->GetId()))
                    findings.Add(frame, "no flame in the talk on " + NameOf(*object),
                                 NameOf(*object) + " burns as the level starts but not while its opening talk shows");
    }

private:
    std::string m_sLevel, m_sPlay;
    bool m_bTalkSeen = false;
    bool m_bDone = false;
    std::set<int> m_ShownBurning;
};

class ClearOfPanels : public qim_test::cSampledCampaign {
protected:
    void SetUp() override {
        qim_test::cSampledCampaign::SetUp();
        AddFrameCheck(ExpectClearOfTheDisplay);
        AddFrameCheck(ExpectClearOfTheTalk);
        AddFrameCheck(ExpectTutorialClear);
        AddFrameCheck([this](const sSampledFrame& frame, cFrameFindings& findings) { m_Fires.Check(frame, findings); });
    }
    cOpeningFires m_Fires;
};

// In runs of levels, which the test runner plays side by side.
TEST_F(ClearOfPanels, TheLevels600To609) { PlaySampled("600", "609"); }
TEST_F(ClearOfPanels, TheLevels610To619) { PlaySampled("610", "619"); }
TEST_F(ClearOfPanels, TheLevels620To629) { PlaySampled("620", "629"); }
TEST_F(ClearOfPanels, TheLevels630To639) { PlaySampled("630", "639"); }
TEST_F(ClearOfPanels, TheLevels640To649) { PlaySampled("640", "649"); }
TEST_F(ClearOfPanels, TheLevels650To659) { PlaySampled("650", "659"); }
TEST_F(ClearOfPanels, TheLevels660To669) { PlaySampled("660", "669"); }

} // namespace
