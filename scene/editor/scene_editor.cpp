// The scene editor: what a scene screen does in editor mode. The cursor is
// read from the host at each event, as are the left Ctrl and left Shift keys
// and the held mouse button, so that the editor sees the state at the moment
// it handles the event.

#include <algorithm>
#include <cmath>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/render.h"
#include "engine/widget.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "scene/editor/editor_input.h"
#include "scene/node.h"
#include "scene/object.h"
#include "scene/scene_widget.h"
#include "scene/weather_particles.h"

using editor_input::IsKeyHeld;
using editor_input::RectContains;
using editor_input::RectsOverlap;
using qim::sRectF;
using qim::vec2;

namespace {

const uint32_t kBackdropColor = 0xFFC0C0C0u;
const uint32_t kBandColor = 0x40000080u;
const uint32_t kInfoColor = 0xFF00C0FFu;
const sRectF kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};
// Within this many units of a screen edge the view scrolls.
const float kEdgeMargin = 2.0f;
const float kEdgeScrollSpeed = 1000.0f;
// Panning with the secondary button: velocity per unit of cursor step.
const float kPanFactor = 50.0f;
const float kNudge = 1.0f;
const float kNudgeFar = 10.0f;
// Added to the scale, not multiplied: an object at 1.0 goes to 1.2 and one at 2.0 to 2.2.
const float kScaleStep = 0.2f;
const float kAngleStep = 0.2617994f;    // 15 degrees
const float kAngleStepFar = 1.5707964f; // 90 degrees
const float kPasteStep = 10.0f;

// Letters and digits need no entry here: their key codes equal their character codes, so
// OnEditorKey matches them as 'A' or '0'.
enum EditorKey : int {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_DELETE = 46,
    KEY_PLUS = 187,
    KEY_COMMA = 188,
    KEY_MINUS = 189,
    KEY_PERIOD = 190,
};

// The host's cursor in the scene's virtual-screen units.
vec2 CursorVirtual(const cBaseWidget& scene) {
    plat::POINT client{0, 0};
    plat::GetCursorPos(client);
    plat::ScreenToClient(qim::g_Platform.m_hWnd, client);
    return scene.ScreenToVirtual(vec2{static_cast<float>(client.x), static_cast<float>(client.y)});
}

qim::Matrix4 IdentityMatrix() {
    qim::Matrix4 m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

qim::cGUI* Gui() { return qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr; }

void ShowGuiWindow(const std::string& name) {
    if (qim::cGUI* gui = Gui())
        gui->ShowWindow(name);
}

// Flips one axis per call, so that repeated calls step through all four mirrorings: (1, 1) becomes
// (-1, 1), then (-1, -1), then (1, -1), then (1, 1) again. A scale with a zero in it takes the
// second branch and has its y flipped.
void MirrorScale(cObject* object) {
    vec2 s = object->GetScale();
    if ((s.x > 0.0f && s.y > 0.0f) || (s.x < 0.0f && s.y < 0.0f))
        s.x = -s.x;
    else
        s.y = -s.y;
    object->SetScale(s);
}

} // namespace

// An index outside the layers gives false, so callers may pass one unchecked.
bool cBaseWidget::IsLayerFrozen(int layer) const {
    return layer >= 0 && layer < kLayerCount && m_abFrozenLayers[layer];
}

// An index outside the layers is ignored.
void cBaseWidget::SetLayerFrozen(int layer, bool frozen) {
    if (layer >= 0 && layer < kLayerCount)
        m_abFrozenLayers[layer] = frozen;
}

bool cBaseWidget::IsLayerHidden(int layer) const {
    return layer >= 0 && layer < kLayerCount && m_abHiddenLayers[layer];
}

void cBaseWidget::SetLayerHidden(int layer, bool hidden) {
    if (layer >= 0 && layer < kLayerCount)
        m_abHiddenLayers[layer] = hidden;
}

// Not simply "neither frozen nor hidden": both of those answer false for an index out of range,
// whereas such a layer must not be pickable either. The picking methods, select-all and the hover
// text all rely on this test.
bool cBaseWidget::IsLayerPickable(int layer) const {
    return layer >= 0 && layer < kLayerCount && !m_abFrozenLayers[layer] && !m_abHiddenLayers[layer];
}

// Ends a band or a drag and leaves the selection alone. The rectangle has to be zeroed along with
// the flag, since RenderEditor draws it without looking at the flag.
void cBaseWidget::EndEditorGesture() {
    m_iEditorFlags &= ~(EDITOR_FLAG_BAND | EDITOR_FLAG_DRAG);
    m_EditorBand = sRectF{0.0f, 0.0f, 0.0f, 0.0f};
}

// The press point becomes the fixed corner; StretchEditorBand then changes only the size.
void cBaseWidget::BeginEditorBand(const vec2& point) {
    m_EditorBand = sRectF{point.x, point.y, 0.0f, 0.0f};
    m_iEditorFlags |= EDITOR_FLAG_BAND;
}

// The result tells OnEditorMouseMove whether the move was used up by a band; false lets it go on
// to a drag. The size is signed: a band begun at x 100 with the cursor now at 60 has width -40,
// and it stays so until OnEditorMouseUp normalises it.
bool cBaseWidget::StretchEditorBand(const vec2& cursor) {
    if (!(m_iEditorFlags & EDITOR_FLAG_BAND))
        return false;
    m_EditorBand.width = cursor.x - m_EditorBand.x;
    m_EditorBand.height = cursor.y - m_EditorBand.y;
    return true;
}

// Draws from back to front: the backdrop in screen units, the layers and overlays under the
// scene's view, then the statistics in screen units again. Each Clear and Flush pair lies within
// one view matrix and one blend mode, and a new piece should keep to that. Without a batch only
// the weather is drawn.
void cBaseWidget::RenderEditor(qim::cRenderBatch* batch) {
    ApplyViewMatrix(IdentityMatrix());
    if (batch) {
        batch->Clear();
        batch->AddQuad(nullptr, kWholeTexture, sRectF{0.0f, 0.0f, qim::kVirtualWidth, qim::kVirtualHeight},
                       kBackdropColor);
        batch->Flush();
    }

    ApplyViewMatrix(m_mView);
    cWeatherParticles* weather = GetWeatherParticles();
    for (int l = 0; l < kLayerCount; ++l) {
        if (m_abHiddenLayers[l])
            continue;
        qim::SetBlendMode(m_aLayerBlend[l], 0.0f);
        if (batch) {
            batch->Clear();
            for (size_t i = 0; i < m_aLayers[l].size(); ++i)
                m_aLayers[l][i]->DrawEditor();
            batch->Flush();
        }
        // Comes after the layer's flush but before its blend mode is reset, so the particles share
        // that mode and lie over this layer's objects and under the next layer.
        weather->RenderLayer(m_mView, l);
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    }

    const bool info = (m_iEditorFlags & EDITOR_FLAG_INFO) != 0;
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    if (batch) {
        batch->Clear();
        if (info) {
            for (cObject* object : m_vSelection)
                object->DrawDebug();
            if (m_pHovered && IsLayerPickable(m_pHovered->GetLayer())) {
                const cObject* o = m_pHovered;
                const sRectF r = o->GetRect(-1);
                const float x = o->GetPosition().x;
                // Moving up adds to y (see OnEditorKey), so y plus height is the upper edge. The
                // three lines are stacked above it at 25, 15 and 5 units, the ID line highest.
                const float b = r.y + r.height;
                DrawTextCentered(batch, FormatString("ID: ^6%i^^, Name: ^6%s^^", o->GetId(), o->GetName()), x,
                                 b + 25.0f);
                DrawTextCentered(batch, FormatString("Type: ^6%s^^", o->GetKind()), x, b + 15.0f);
                DrawTextCentered(batch, FormatString("Data: ^6%i^^, Tag: ^6%s^^", o->GetData(), o->GetTag()), x,
                                 b + 5.0f);
            }
        }
        batch->Flush();
        // Always drawn: without a band it has no area.
        batch->Clear();
        // The band is kept in world units, so it has to be drawn before the view goes back to
        // identity.
        batch->AddQuad(nullptr, kWholeTexture, m_EditorBand, kBandColor);
        batch->Flush();
    }
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);

    ApplyViewMatrix(IdentityMatrix());
    std::shared_ptr<qim::cFont> font = qim::FindFont("system9");
    if (info && batch && font) {
        qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
        batch->Clear();
        // Without a game the frame rate reads 0, and without a renderer the default statistics are
        // shown.
        const int fps = qim::g_pGame ? qim::g_pGame->m_iFps : 0;
        qim::cDrawStats stats;
        if (qim::g_pRender)
            stats = qim::g_pRender->GetLastFrameStats();
        batch->AddText(font.get(),
                       FormatString("fps: %i, dips: %i, poly: %i", fps, stats.m_iDrawCalls, stats.m_iPrimitives),
                       vec2{3.0f, 755.0f}, kInfoColor);
        batch->AddText(font.get(),
                       FormatString("rain: %i, snow: %i, stars: %i, shine: %i", weather->GetRain().GetQuadCount(),
                                    weather->GetSnow().GetQuadCount(), weather->GetStars().GetQuadCount(),
                                    weather->GetShine().GetQuadCount()),
                       vec2{3.0f, 745.0f}, kInfoColor);
        batch->Flush();
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    }
}

// Does three things each tick: starts scrolling when the cursor is at a screen edge, updates each
// object, and finds the object under the cursor. The world position is read once, before the
// updates, so all objects are tested against the same point.
void cBaseWidget::TickEditor() {
    const vec2 cursor = CursorVirtual(*this);
    // The tick only ever sets the velocity: the frame's damping and a press
    // bring it down.
    if (cursor.x < kEdgeMargin)
        m_vScrollVelocity.x = -kEdgeScrollSpeed;
    if (cursor.x > qim::kVirtualWidth - kEdgeMargin)
        m_vScrollVelocity.x = kEdgeScrollSpeed;
    // The axes are tested separately, so in a corner both are set and the view moves diagonally.
    if (cursor.y < kEdgeMargin)
        m_vScrollVelocity.y = -kEdgeScrollSpeed;
    if (cursor.y > qim::kVirtualHeight - kEdgeMargin)
        m_vScrollVelocity.y = kEdgeScrollSpeed;

    const vec2 world = GetCursorWorldPosition();
    // Dropped before any Update runs and found afresh each tick, so no pointer is carried over
    // from the tick before.
    m_pHovered = nullptr;
    // An Update may end in the scene being cleared, which the generation reveals. Both loops then
    // stop, because the layer lists are no longer those the walk began with. The walk goes by
    // index and reads the size again at each turn, so a list that changes during an Update leaves
    // no stale iterator.
    const uint32_t generation = GetClearGeneration();
    // The last object found is the one drawn on top; hidden and frozen
    // layers take part (only their hover text is withheld).
    for (int l = 0; l < kLayerCount && generation == GetClearGeneration(); ++l)
        for (size_t i = 0; i < m_aLayers[l].size() && generation == GetClearGeneration(); ++i) {
            cObject* object = m_aLayers[l][i];
            object->Update();
            // The generation is compared before the object is touched again, as its own Update may
            // have cleared the scene. The order of the two conditions matters.
            if (generation == GetClearGeneration() && RectContains(object->GetRect(-1), world))
                m_pHovered = object;
        }
}

// Entry point for what reaches the editor. The meaning of param depends on the code: a key, a
// mouse button, or the address of an EditorCommand. Codes not listed are answered with 0.
int cBaseWidget::OnEditorEvent(int code, intptr_t param) {
    switch (code) {
    case qim::WIDGET_EVENT_KEY_DOWN:
        return OnEditorKey(static_cast<int>(param));
    case qim::WIDGET_EVENT_MOUSE_DOWN:
        m_vScrollVelocity = vec2{0.0f, 0.0f};
        return OnEditorMouseDown(static_cast<int>(param));
    case qim::WIDGET_EVENT_MOUSE_UP:
        return OnEditorMouseUp(static_cast<int>(param));
    case qim::WIDGET_EVENT_MOUSE_MOVE:
        return OnEditorMouseMove(param);
    case SCENE_EVENT_LEAVE_MODE:
        GetMiddleServices()->CloseAllWindows();
        return 0;
    // The flags are set before FillEditorToolbar, which reads EDITOR_FLAG_INFO for its first
    // button. The "second" command comes last and goes through OnEditorCommand, so that each scene
    // class can fill the palette with its own items. The selection and the clipboard are not reset
    // here.
    case SCENE_EVENT_ENTER_MODE:
        m_iEditorFlags = EDITOR_FLAG_DEFAULT;
        m_EditorBand = sRectF{0.0f, 0.0f, 0.0f, 0.0f};
        m_iArmedType = 0;
        m_sArmedTemplate.clear();
        m_pHovered = nullptr;
        m_iHoverCode = 0;
        ShowGuiWindow("editor");
        FillEditorToolbar();
        PostEditorCommand(0, "second", 0);
        return 0;
    case SCENE_EVENT_EDITOR_COMMAND:
        if (param) {
            // The record lives on the stack of PostEditorCommand, so it is valid only during this
            // call. A handler that needs the name later must copy it, as OnEditorCommand does.
            const EditorCommand& command = *reinterpret_cast<const EditorCommand*>(param);
            return OnEditorCommand(command.m_iType, command.m_sName, command.m_iIndex);
        }
        return 0;
    default:
        return 0;
    }
}

// Replaces the list with the objects under the point, lowest layer first and in drawing order
// within a layer. OnEditorMouseDown depends on that order when it keeps the first.
int cBaseWidget::PickObjectsAt(ObjectList& out, const vec2& point) {
    out.clear();
    for (int l = 0; l < kLayerCount; ++l)
        if (IsLayerPickable(l))
            for (cObject* object : m_aLayers[l])
                if (RectContains(object->GetRect(-1), point))
                    out.push_back(object);
    return static_cast<int>(out.size());
}

// An object need only overlap the rectangle, not lie inside it. OnEditorMouseUp normalises the
// band before it calls this.
int cBaseWidget::PickObjectsInRect(ObjectList& out, const sRectF& rect) {
    out.clear();
    for (int l = 0; l < kLayerCount; ++l)
        if (IsLayerPickable(l))
            for (cObject* object : m_aLayers[l])
                if (RectsOverlap(object->GetRect(-1), rect))
                    out.push_back(object);
    return static_cast<int>(out.size());
}

// Unlike the other picks this keeps the list and flips each object under the point. With A
// selected and B not, both under the cursor, one call leaves B selected and A not.
int cBaseWidget::TogglePickAt(ObjectList& list, const vec2& point) {
    for (int l = 0; l < kLayerCount; ++l) {
        if (!IsLayerPickable(l))
            continue;
        for (cObject* object : m_aLayers[l]) {
            if (!RectContains(object->GetRect(-1), point))
                continue;
            auto it = std::find(list.begin(), list.end(), object);
            if (it != list.end())
                list.erase(it);
            else
                list.push_back(object);
        }
    }
    return static_cast<int>(list.size());
}

// Looks at no layer state. That is why the "_freeze" command empties the selection: otherwise its
// objects could still be dragged by a press on them.
bool cBaseWidget::IsPointOnObjects(const ObjectList& list, const vec2& point) {
    for (const cObject* object : list)
        if (RectContains(object->GetRect(-1), point))
            return true;
    return false;
}

bool cBaseWidget::IsSelected(const cObject* object) const {
    return std::find(m_vSelection.begin(), m_vSelection.end(), object) != m_vSelection.end();
}

// The order of the tests sets the priority: button 2 cancels and prepares a pan, an armed item is
// placed, left Ctrl toggles, a press on the selection drags it, a press on another object selects
// and drags that one, and a press on nothing starts a band.
int cBaseWidget::OnEditorMouseDown(int button) {
    const vec2 cursor = GetCursorWorldPosition();
    if (button == 2) {
        m_iArmedType = 0;
        m_sArmedTemplate.clear();
        ResetToolbar("second");
        m_vSelection.clear();
        // Kept in virtual units, unlike m_vLastCursor, because the pan in OnEditorMouseMove
        // subtracts it from a virtual position.
        m_vPressPosition = CursorVirtual(*this);
        m_fDragDistance = 0.0f;
        return 0;
    }
    if (m_iArmedType != 0) {
        m_vSelection.clear();
        // The item stays armed: every further click places another.
        if (cObject* object = CreateObject(m_iArmedType, 0)) {
            object->SetKind(m_sArmedTemplate);
            object->SetPosition(cursor);
            m_vSelection.push_back(object);
            // The new object is the whole selection and is already being dragged, so it follows
            // the cursor until the button is released.
            m_iEditorFlags |= EDITOR_FLAG_DRAG;
        }
    } else if (IsKeyHeld(plat::VK_LCONTROL)) {
        TogglePickAt(m_vSelection, cursor);
    } else if (IsPointOnObjects(m_vSelection, cursor)) {
        // Tested before PickObjectsAt, which would overwrite the list: a press on one object of a
        // selected group has to move the whole group.
        m_iEditorFlags |= EDITOR_FLAG_DRAG;
    } else if (PickObjectsAt(m_vSelection, cursor) > 0) {
        // Only the first object found is kept, which is the one drawn earliest; m_pHovered by
        // contrast is the last one found.
        m_vSelection.resize(1);
        m_iEditorFlags |= EDITOR_FLAG_DRAG;
    } else {
        // PickObjectsAt has just emptied the selection, so a band begins with nothing selected.
        BeginEditorBand(cursor);
    }
    // The first drag step is measured from here. It has to be set at the press because
    // OnEditorMouseMove does not update it while panning, and the objects would jump by the
    // distance panned.
    m_vLastCursor = cursor;
    return 0;
}

// The argument is unused, as the position is read from the host. While the secondary button is
// held the move only pans, and neither a band nor a drag advances.
int cBaseWidget::OnEditorMouseMove(intptr_t) {
    if (editor_input::IsSecondaryButtonHeld()) {
        const vec2 c = CursorVirtual(*this);
        // Old position minus new, so the view moves against the cursor. A move from x 100 to 104
        // gives a step of -4 and a velocity of -200.
        const vec2 step = vec2::Subtract(m_vPressPosition, c);
        m_vScrollVelocity = vec2{step.x * kPanFactor, step.y * kPanFactor};
        m_vPressPosition = c;
        // Adds up the path travelled, not the distance from the press: 30 units out and 30 back
        // make 60.
        m_fDragDistance += std::sqrt(step.LengthSquared());
        return 0;
    }
    const vec2 cursor = GetCursorWorldPosition();
    const vec2 d = vec2::Subtract(cursor, m_vLastCursor);
    // A band takes precedence over a drag. The objects are moved by the cursor's step, not set to
    // its position, so a group keeps its arrangement.
    if (!StretchEditorBand(cursor) && (m_iEditorFlags & EDITOR_FLAG_DRAG))
        for (cObject* object : m_vSelection)
            object->MoveBy(d);
    m_vLastCursor = cursor;
    return 0;
}

// Treats every button alike. The band is normalised first, as its size is negative when drawn
// towards smaller coordinates, and the gesture ends last, since that wipes the rectangle the pick
// needs. A band that catches nothing leaves the selection empty.
int cBaseWidget::OnEditorMouseUp(int) {
    editor_input::NormaliseBand(m_EditorBand);
    if (m_iEditorFlags & EDITOR_FLAG_BAND)
        PickObjectsInRect(m_vSelection, m_EditorBand);
    EndEditorGesture();
    return 0;
}

// Keys of two sorts meet here. Some act at once inside the switch; the others only note a move,
// scale, angle, mirroring or layer, which the code after the switch applies to the whole
// selection.
int cBaseWidget::OnEditorKey(int key) {
    const bool ctrl = IsKeyHeld(plat::VK_LCONTROL);
    const bool shift = IsKeyHeld(plat::VK_LSHIFT);
    const float nudge = ctrl ? kNudgeFar : kNudge;
    vec2 move{0.0f, 0.0f};
    vec2 scale{0.0f, 0.0f};
    float angle = 0.0f;
    bool mirror = false;
    // Layer 0 is a valid target, so -1 stands for no change.
    int layer = -1;

    switch (key) {
    case KEY_BACKSPACE:
    case KEY_DELETE:
        for (cObject* object : m_vSelection)
            RemoveObject(object);
        // The list holds plain pointers to objects just removed, so it must be emptied before the
        // loops below walk it.
        m_vSelection.clear();
        break;
    case KEY_TAB:
        // Returns at once so that nothing below edits the selection after the mode has changed.
        SetMode(WIDGET_MODE_PLAY);
        return 0;
    case KEY_LEFT:
        if (shift)
            scale.x = -kScaleStep;
        else
            move.x = -nudge;
        break;
    case KEY_RIGHT:
        if (shift)
            scale.x = kScaleStep;
        else
            move.x = nudge;
        break;
    case KEY_UP:
        if (shift)
            scale.y = kScaleStep;
        else
            move.y = nudge;
        break;
    case KEY_DOWN:
        if (shift)
            scale.y = -kScaleStep;
        else
            move.y = -nudge;
        break;
    case 'A':
        if (ctrl) {
            m_vSelection.clear();
            for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_OBJECT, -1))
                if (IsLayerPickable(object->GetLayer()))
                    m_vSelection.push_back(object);
        }
        break;
    case 'C':
        if (ctrl) {
            m_Clipboard.Clear();
            for (auto it = m_vSelection.rbegin(); it != m_vSelection.rend(); ++it) {
                // The type goes ahead of the object's own data because a paste must create the
                // object before it can call Load on it.
                m_Clipboard.WriteInt((*it)->GetType());
                (*it)->Save(m_Clipboard);
            }
            m_vPasteOffset = vec2{kPasteStep, kPasteStep};
        }
        break;
    case 'D':
        // The shortcuts send the same commands as the toolbar buttons, so both take one path. The
        // last argument is the button's place in kCommandCells.
        PostEditorCommand(0, "_info", 0);
        break;
    case 'F':
        PostEditorCommand(0, "_freeze", 1);
        break;
    case 'H':
        if (qim::cGUI* gui = Gui()) {
            if (gui->IsWindowShown("editor"))
                gui->CloseWindow("editor");
            else
                gui->ShowWindow("editor");
        }
        break;
    case 'L':
        ShowGuiWindow("name");
        break;
    case 'M':
        mirror = true;
        break;
    case 'N':
        // One selected object loses its children. With several, the first that is not a node
        // becomes the parent: its old children are detached, then the selected nodes are attached
        // in their place. If there are only nodes, or nothing is selected, nothing happens.
        if (m_vSelection.size() == 1) {
            m_vSelection.front()->DetachAllChildren();
        } else {
            auto parent = std::find_if(m_vSelection.begin(), m_vSelection.end(),
                                       [](const cObject* o) { return !o->IsKindOf(OBJECT_TYPE_NODE); });
            if (parent != m_vSelection.end()) {
                (*parent)->DetachAllChildren();
                for (cObject* object : m_vSelection)
                    if (object->IsKindOf(OBJECT_TYPE_NODE))
                        (*parent)->AttachChild(static_cast<cNode*>(object));
            }
        }
        break;
    case 'O':
        ShowGuiWindow("object");
        break;
    case 'S':
        if (ctrl)
            PostEditorCommand(0, "_save", 2);
        break;
    case 'V':
        if (ctrl) {
            // Rewinding without clearing lets the same copy be pasted again and again.
            m_Clipboard.SetReadPos(0);
            m_vSelection.clear();
            const int32_t version = GetMiddleServices()->GetLevelVersion();
            // The clipboard keeps no record lengths: after a type the scene
            // cannot make, the rest cannot be read.
            while (m_Clipboard.GetRemaining() > 0) {
                cObject* object = CreateObject(m_Clipboard.ReadInt(), 0);
                if (!object)
                    break;
                const bool loaded = object->Load(m_Clipboard, version);
                object->MoveBy(m_vPasteOffset);
                m_vSelection.push_back(object);
                // An object whose Load fails stays in the scene and in the selection, but nothing
                // after it is read.
                if (!loaded)
                    break;
            }
            // Successive pastes are shifted by 10, 20, 30 units and so on, so that they do not
            // cover one another. The next copy sets the shift back to 10.
            m_vPasteOffset = vec2{m_vPasteOffset.x + kPasteStep, m_vPasteOffset.y + kPasteStep};
        }
        break;
    case KEY_PLUS:
        // Walked backwards so that the first selected object is brought forward last. With A, B
        // and C selected, A ends up foremost; KEY_MINUS walks forwards and leaves the three in the
        // same order at the back.
        for (auto it = m_vSelection.rbegin(); it != m_vSelection.rend(); ++it)
            BringToFront(*it);
        break;
    case KEY_MINUS:
        for (cObject* object : m_vSelection)
            SendToBack(object);
        break;
    case KEY_COMMA:
        angle = ctrl ? -kAngleStepFar : -kAngleStep;
        break;
    case KEY_PERIOD:
        angle = ctrl ? kAngleStepFar : kAngleStep;
        break;
    default:
        if (key >= '0' && key <= '9')
            layer = key - '0';
        break;
    }

    for (cObject* object : m_vSelection) {
        if (move.x != 0.0f || move.y != 0.0f)
            object->MoveBy(move);
        if (angle != 0.0f)
            object->SetAngle(object->GetAngle() + angle);
        if (scale.x != 0.0f || scale.y != 0.0f) {
            const vec2 s = object->GetScale();
            // The step keeps its sign whatever the sign of the scale: Shift with Right takes 1.0
            // to 1.2, but a mirrored -1.0 to -0.8.
            object->SetScale(vec2{s.x + scale.x, s.y + scale.y});
        }
        if (mirror)
            MirrorScale(object);
    }
    if (layer >= 0)
        for (auto it = m_vSelection.rbegin(); it != m_vSelection.rend(); ++it)
            SetObjectLayer(*it, layer);
    return 0;
}
