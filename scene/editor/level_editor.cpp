// Road editing and the level screen's placement rules in the scene editor.

#include <algorithm>

#include "app/game_ctrl_factory.h"
#include "app/gui_lookup.h"
#include "engine/draw2d.h"
#include "engine/font.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "scene/editor/editor_input.h"
#include "scene/level_widget.h"
#include "scene/node.h"

using editor_input::IsKeyHeld;
using qim::sRectF;
using qim::vec2;

namespace {

// Identifies the road cell to SetToolbarItemState. FillEditorToolbar adds that cell after the base
// class's own, so this number depends on how many the base class puts there.
const int kRoadCell = 4;
const uint32_t kInfoColor = 0xFF00C0FFu;

} // namespace

// Both selections are dropped on either switch, so neither mode starts with picks from the other.
// A caller that wants a point selected has to assign it after this call.
void cLevelWidget::SetRoadEditing(bool on) {
    m_vSelection.clear();
    m_vRoadSelection.clear();
    if (on)
        m_iEditorFlags |= EDITOR_FLAG_ROAD;
    else
        m_iEditorFlags &= ~EDITOR_FLAG_ROAD;
    SetToolbarItemState("first", kRoadCell, on);
}

void cLevelWidget::OnRoadEdited() {
    if (!m_pRoad)
        return;
    // The graph is rebuilt from the changed points before reachability is invalidated, so whatever
    // is worked out afterwards rests on the new links.
    m_pRoad->BuildGraph();
    InvalidateReachability();
}

void cLevelWidget::RenderEditor(qim::cRenderBatch* batch) {
    cBaseWidget::RenderEditor(batch);
    std::shared_ptr<qim::cFont> font = qim::FindFont("system9");
    if (!batch || !font || !(m_iEditorFlags & EDITOR_FLAG_INFO) || !IsRoadEditing())
        return;
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    batch->Clear();
    batch->AddText(font.get(), "Road Editing. Some functional not working.", vec2{3.0f, 735.0f}, kInfoColor);
    // The text is flushed before the blend mode is put back, so it is drawn with alpha blending.
    batch->Flush();
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

void cLevelWidget::FillEditorToolbar() {
    cBaseWidget::FillEditorToolbar();
    if (qim::cCtrl* toolbar = FindControl("editor", "first", true))
        GetGameCtrlFactory()->AddToolbarItem(toolbar, "editor_road", 0, "_road", 0);
    SetToolbarItemState("first", kRoadCell, IsRoadEditing());
}

// In road mode the base class gets no keys at all: unhandled ones end here with 0 as well. Copy
// and paste need the left Ctrl key.
int cLevelWidget::OnEditorKey(int key) {
    if (!IsRoadEditing())
        return cBaseWidget::OnEditorKey(key);
    const bool ctrl = IsKeyHeld(plat::VK_LCONTROL);
    switch (key) {
    case plat::VK_ESCAPE:
        SetRoadEditing(false);
        break;
    case plat::VK_DELETE:
        m_pRoad->RemovePoints(m_vRoadSelection);
        // The selection holds point indices, which no longer fit once points are removed, so it is
        // emptied before the graph is rebuilt.
        m_vRoadSelection.clear();
        OnRoadEdited();
        break;
    case 'C':
        if (ctrl)
            m_pRoad->CopyPoints(m_vRoadClipboard, m_vRoadSelection);
        break;
    case 'V':
        if (ctrl) {
            m_pRoad->PastePoints(m_vRoadClipboard, m_vRoadSelection);
            OnRoadEdited();
        }
        break;
    case plat::VK_OEM_PLUS:
        BringToFront(m_pRoad);
        break;
    case plat::VK_OEM_MINUS:
        SendToBack(m_pRoad);
        break;
    default:
        if (key >= '0' && key <= '9')
            SetObjectLayer(m_pRoad, key - '0');
        break;
    }
    return 0;
}

// In road mode the left button adds a point, starts a drag or opens a selection band, and the base
// class is not called. Other presses go through the placement rules below before they reach the
// base class.
int cLevelWidget::OnEditorMouseDown(int button) {
    const vec2 cursor = GetCursorWorldPosition();
    if (IsRoadEditing() && button == 0) {
        // With a road armed, the new point becomes the sole selection and the drag flag is set, so
        // it can be moved on in the same press. Otherwise, a cursor near the selected points skips
        // PickPoint, and the group can be dragged together.
        if (m_iArmedType == OBJECT_TYPE_ROAD) {
            m_vRoadSelection.assign(1, m_pRoad->AddPoint(cursor));
            m_iEditorFlags |= EDITOR_FLAG_DRAG;
            OnRoadEdited();
        } else if (m_pRoad->IsNearPoints(m_vRoadSelection, cursor) ||
                   m_pRoad->PickPoint(m_vRoadSelection, cursor) > 0) {
            m_iEditorFlags |= EDITOR_FLAG_DRAG;
        } else {
            BeginEditorBand(cursor);
        }
        m_vLastCursor = cursor;
        return 0;
    }
    if (button == 2)
        m_vRoadSelection.clear();
    if (m_iArmedType == OBJECT_TYPE_ROAD && button == 0 && m_pRoad) {
        // Road mode goes on first because SetRoadEditing clears the road selection; the other way
        // round, the new point would be lost from it.
        SetRoadEditing(true);
        m_vRoadSelection.assign(1, m_pRoad->AddPoint(cursor));
        m_iEditorFlags |= EDITOR_FLAG_DRAG;
        m_vLastCursor = cursor;
        OnRoadEdited();
        return 0;
    }
    // A press with the back type armed is swallowed while the level already has such an object, so
    // this path adds no second one.
    if (m_iArmedType == OBJECT_TYPE_BACK && button == 0 && !FindObjectsKindOf(OBJECT_TYPE_BACK, -1).empty())
        return 0;
    cBaseWidget::OnEditorMouseDown(button);
    // The check looks at the last selected object after the base class has handled the press. A
    // node inside several game objects is attached to the first one found.
    if (m_iArmedType == OBJECT_TYPE_NODE && !m_vSelection.empty() && m_vSelection.back()->IsKindOf(OBJECT_TYPE_NODE)) {
        cNode* node = static_cast<cNode*>(m_vSelection.back());
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1))
            if (editor_input::RectContains(object->GetRect(-1), node->GetPosition())) {
                object->AttachChild(node);
                break;
            }
    }
    return 0;
}

int cLevelWidget::OnEditorMouseMove(intptr_t position) {
    if (!IsRoadEditing() || !editor_input::IsPrimaryButtonHeld())
        return cBaseWidget::OnEditorMouseMove(position);
    const vec2 cursor = GetCursorWorldPosition();
    // The step since the last event, not since the press: from (10, 5) to (14, 5) the points move
    // by (4, 0). The last cursor must be updated below, or the same distance would be added again.
    // The graph waits for the button's release.
    const vec2 d = vec2::Subtract(cursor, m_vLastCursor);
    if (!StretchEditorBand(cursor) && (m_iEditorFlags & EDITOR_FLAG_DRAG))
        for (int32_t index : m_vRoadSelection)
            m_pRoad->MovePoint(index, d);
    m_vLastCursor = cursor;
    return 0;
}

int cLevelWidget::OnEditorMouseUp(int button) {
    if (!IsRoadEditing())
        return cBaseWidget::OnEditorMouseUp(button);
    // The band may have been drawn backwards, and the point search needs positive sizes: x 100
    // with width -30 becomes x 70 with width 30. The band and drag flags are read before
    // EndEditorGesture closes the gesture.
    editor_input::NormaliseBand(m_EditorBand);
    if (m_iEditorFlags & EDITOR_FLAG_BAND)
        m_pRoad->GetPointsInRect(m_vRoadSelection, m_EditorBand);
    // The points dragged: links are found anew.
    if (m_iEditorFlags & EDITOR_FLAG_DRAG)
        OnRoadEdited();
    EndEditorGesture();
    return 0;
}

// The base class sees the command first and its result is returned, even when "_road" then toggles
// the mode.
int cLevelWidget::OnEditorCommand(int32_t type, const std::string& name, int32_t index) {
    const int result = cBaseWidget::OnEditorCommand(type, name, index);
    if (name == "_road")
        SetRoadEditing(!IsRoadEditing());
    return result;
}
