// The level screen as the level editor's screen, and the developer's keys in
// play: the overlay that marks the part of the screen a 4:3 display shows
// and names the level, the game's editor keys, the links the editor makes
// (an item placed on a building, a node placed inside a crowd's area, the
// nodes a new crowd is made of), and the play keys that move, fill, light,
// shake or end the level. All of it needs the developer flag.

#include "rules/magic_widget.h"

#include <memory>

#include "app/format_string.h"
#include "app/middle.h"
#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/render_batch.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/units/crowd.h"
#include "scene/editor/editor_input.h"
#include "scene/particle_effect.h"
#include "scene/road.h"

namespace {

const uint32_t kFrameColor = 0xFF00FF00u;
const float kFrameWidth = 2.0f;
// The 1024 units a 4:3 display shows of the 1366-unit screen.
const float kFrameLeft = 171.0f;
const float kFrameRight = 1195.0f;
const float kScreenTop = 768.0f;
const uint32_t kInfoColor = 0xFF00C0FFu;
const qim::sRectF kNoTexture{0.0f, 0.0f, 1.0f, 1.0f};

enum : int {
    KEY_TAB = 9,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
};

const float kBaseStep = 10.0f;
const int32_t kResourceStep = 10;
const float kFogStage = 2.0f;
const int32_t kTrembleTicks = 20;

// Strictly inside: a point on the edge belongs to no rectangle.
bool StrictlyInside(const qim::sRectF& r, const qim::vec2& p) {
    return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

} // namespace

void cMagicWidget::RenderEditor(qim::cRenderBatch* batch) {
    cLevelWidget::RenderEditor(batch);
    if (!batch)
        return;
    batch->Clear();
    batch->AddLine(kNoTexture, qim::vec2{kFrameLeft, 0.0f}, qim::vec2{kFrameLeft, kScreenTop}, kFrameWidth,
                   kFrameColor);
    batch->AddLine(kNoTexture, qim::vec2{kFrameRight, kScreenTop}, qim::vec2{kFrameRight, 0.0f}, kFrameWidth,
                   kFrameColor);
    batch->Flush();
    std::shared_ptr<qim::cFont> font = qim::FindFont("system9");
    if (!(m_iEditorFlags & EDITOR_FLAG_INFO) || !font)
        return;
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    batch->Clear();
    const int index = g_pMiddle ? g_pMiddle->GetCurLevelIndex() : 0;
    batch->AddText(font.get(), FormatString("Level: %i", index), qim::vec2{940.0f, 638.0f}, kInfoColor);
    batch->AddText(font.get(), FormatString("Name: '%s'", GetLevelName()), qim::vec2{940.0f, 630.0f}, kInfoColor);
    batch->Flush();
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

int cMagicWidget::OnEditorKey(int key) {
    switch (key) {
    case KEY_TAB:
        // The editor goes back to play mode; the edited level is stored and
        // played from its start.
        cLevelWidget::OnEditorKey(key);
        SaveCurrentLevel();
        StartLevel();
        return 0;
    case 'B':
        for (cObject* object : FindObjectsByType(OBJECT_TYPE_BARRIER, -1))
            if (auto* barrier = dynamic_cast<cBarrier*>(object))
                if (barrier->IsParticleBarrier())
                    for (int i = 0; i < 2; ++i)
                        if (cParticleEffect* effect = barrier->GetEffect(i))
                            effect->StopEmission();
        break;
    case 'P':
        for (cObject* object : FindObjectsByType(OBJECT_TYPE_ROAD, -1))
            if (auto* road = dynamic_cast<cRoad*>(object))
                road->ShowMarks(!road->AreMarksShown());
        break;
    case 'Q':
        if (!m_vSelection.empty())
            m_vSelection.front()->SetAngle(0.0f);
        break;
    case 'R':
        SaveCurrentLevel();
        StartLevel();
        break;
    default:
        break;
    }
    return cLevelWidget::OnEditorKey(key);
}

bool cMagicWidget::OnDeveloperKey(int key) {
    const bool shift = editor_input::IsKeyHeld(plat::VK_LSHIFT);
    cObject* base = FindWorkerBase();
    switch (key) {
    case KEY_TAB:
        // The editor opens on the level as its buffer holds it.
        cLevelWidget::OnPlayEvent(qim::WIDGET_EVENT_KEY_DOWN, key);
        StartLevel();
        return true;
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
        if (base) {
            const qim::vec2 steps[4] = {{-kBaseStep, 0.0f}, {0.0f, kBaseStep}, {kBaseStep, 0.0f}, {0.0f, -kBaseStep}};
            base->MoveBy(steps[key - KEY_LEFT]);
        }
        break;
    case '1':
    case '2':
    case '3':
    case '4': {
        ResourceAmounts amounts;
        amounts.Set(static_cast<ResourceKind>(key - '1'), shift ? -kResourceStep : kResourceStep);
        AddResources(amounts);
        break;
    }
    case 'B':
        StartStagedSwitch("fog0", kFogStage, !shift);
        break;
    case 'D':
        for (cObject* barrier : FindObjectsByType(OBJECT_TYPE_BARRIER, -1))
            if (barrier->GetKind().compare(0, 3, "fog") == 0)
                RemoveObject(barrier);
        break;
    case 'E':
        if (base && base->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
            AttachToRoad(static_cast<cGameObject*>(base));
        InvalidateReachability();
        break;
    case 'F':
        PostEvent(SCENE_EVENT_LEVEL_END, 0);
        break;
    case 'G':
        for (cObject* object : FindObjectsByType(OBJECT_TYPE_BUILD, -1))
            if (cBuild* building = AsBuild(object))
                if (building->IsReadyForOrderB())
                    building->SetOnFire();
        break;
    case 'P':
        if (cRoad* road = GetRoad())
            road->ShowMarks(!road->AreMarksShown());
        break;
    case 'T':
        StartTremble(kTrembleTicks);
        break;
    default:
        break;
    }
    return false;
}

int cMagicWidget::OnEditorMouseDown(int button) {
    const int result = cLevelWidget::OnEditorMouseDown(button);
    if (m_vSelection.empty())
        return result;
    cObject* placed = m_vSelection.back();
    if (GetArmedType() == OBJECT_TYPE_ITEM && placed->IsKindOf(OBJECT_TYPE_ITEM)) {
        static const int32_t kOwners[] = {OBJECT_TYPE_BUILD, OBJECT_TYPE_TERMINAL, OBJECT_TYPE_BUILD_PLACE,
                                          OBJECT_TYPE_DELIVER_PLACE_PLANE, 0};
        auto* item = dynamic_cast<cGameObject*>(placed);
        for (cObject* owner : FindObjectsByTypes(kOwners, -1)) {
            if (!StrictlyInside(owner->GetRect(-1), placed->GetPosition()))
                continue;
            placed->SetData(owner->GetId());
            if (item) {
                if (owner->GetType() == OBJECT_TYPE_BUILD_PLACE) {
                    if (auto* place = dynamic_cast<cBuildPlace*>(owner))
                        place->AddLinkedItem(item);
                } else if (auto* build = dynamic_cast<cBuild*>(owner)) {
                    build->AddProducedItem(item);
                }
            }
            break;
        }
    } else if (GetArmedType() == OBJECT_TYPE_NODE && placed->IsKindOf(OBJECT_TYPE_NODE)) {
        // Every crowd whose area holds the node refers to it; with
        // overlapping crowds the last one gives the node its datum.
        for (cObject* object : FindObjectsByType(OBJECT_TYPE_CROWD, -1)) {
            cCrowd* crowd = dynamic_cast<cCrowd*>(object);
            if (!crowd || !crowd->Contains(placed->GetPosition()))
                continue;
            placed->SetTag("crowd_center");
            placed->SetData(crowd->GetData());
            crowd->SetCentreNode(placed);
        }
    }
    return result;
}

void cMagicWidget::BindCrowdNode(cObject* crowd, cObject* node, int index) {
    // A crowd of the level keeps its nodes at once: no restart is needed for
    // it to know its area.
    if (cCrowd* levelCrowd = dynamic_cast<cCrowd*>(crowd))
        levelCrowd->AddBoundNode(node);
    else
        cLevelWidget::BindCrowdNode(crowd, node, index);
}

int cMagicWidget::OnEditorCommand(int32_t type, const std::string& name, int32_t index) {
    return RunLevelPaletteCommand(type, name, index);
}
