// Play mode: drawing the layers with their overlays and the cut-scene bars,
// the fixed tick that updates and hovers the objects and delivers the scene
// events, and short left clicks on the hovered object.

#include <cmath>

#include "app/middle_services.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/widget.h"
#include "platform/host/messages.h"
#include "scene/floating_texts.h"
#include "scene/object.h"
#include "scene/scene_widget.h"
#include "scene/sprite.h"
#include "scene/weather_particles.h"

using qim::vec2;

namespace {

// Runs a scene in play: TickPlay updates the objects, settles which one is hovered, moves popups
// and bars, and last drains the queue filled by PostEvent through OnPlayEvent. RenderPlay draws
// the result from the bottom layer up. Updates, hover messages and event handlers can clear the
// scene while it is being walked, so callers compare m_uClearGeneration before and after and stop
// at once when it has changed, since object pointers and list positions they hold are then stale.
const float kTick = 1.0f / 30.0f;
const float kBarSpeed = 200.0f;
const float kBarMaxHeight = 96.0f;
// A press that travelled this far is a drag, not a click.
const float kClickDistance = 15.0f;
// Handlers that keep posting would otherwise hold one tick forever; what is
// left waits for the next tick.
const size_t kMaxEventsPerTick = 4096;

// The value-initialised matrix is all zeros, so only the diagonal needs setting.
qim::Matrix4 Identity() {
    qim::Matrix4 m = {};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

} // namespace

void cBaseWidget::AddFloatingText(const std::string& text, const vec2& point) {
    if (m_pFloatingTexts)
        m_pFloatingTexts->Add(text, point);
}

// Takes the object's position as the middle of its rectangle, with y growing upwards: y 100 and
// height 40 give 120. A null object gives the origin.
vec2 cBaseWidget::GetObjectTopCentre(const cObject* object) const {
    if (!object)
        return vec2{0.0f, 0.0f};
    const vec2 position = object->GetPosition();
    return vec2{position.x, position.y + object->GetRect(-1).height / 2.0f};
}

void cBaseWidget::DrawLayerObjects(qim::cRenderBatch* batch, int layer) {
    if (!batch || m_aLayers[layer].empty())
        return;
    batch->Clear();
    for (size_t i = 0; i < m_aLayers[layer].size(); ++i)
        m_aLayers[layer][i]->Draw();
    batch->Flush();
}

void cBaseWidget::RenderPlay(qim::cRenderBatch* batch) {
    ApplyViewMatrix(m_mView);
    cMiddleServices* services = GetMiddleServices();
    cWeatherParticles* weather = GetWeatherParticles();
    // Ascending order puts higher layers on top, which the hover search relies on when it lets the
    // last hit win.
    for (int l = 0; l < kLayerCount; ++l) {
        qim::SetBlendMode(m_aLayerBlend[l], 0.0f);
        DrawLayerObjects(batch, l);
        RenderLayerHook(batch, l);
        weather->RenderLayer(m_mView, l);
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    }

    // Drops the view transform set for the layers; the bars below count on this to span the whole
    // virtual screen.
    ApplyViewMatrix(Identity());
    const sPathPreview* preview = services->GetPathPreview();
    if (batch && preview && preview->m_vPoints.size() >= 2) {
        cSprite markers[3];
        for (int k = 0; k < 3; ++k) {
            markers[k].m_Info = preview->m_aMarkers[k];
            markers[k].m_Animation.m_iFrame = preview->m_aMarkerFrames[k];
        }
        qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
        batch->Clear();
        const size_t last = preview->m_vPoints.size() - 1;
        for (size_t i = 0; i <= last; ++i) {
            // The last point takes the end marker whatever the free count says. With 5 points and
            // a free count of 3, points 0 to 2 are free, 3 is blocked and 4 is the end.
            int marker = sPathPreview::MARKER_END;
            if (i < last)
                marker = static_cast<int32_t>(i) < preview->m_iFreeCount ? sPathPreview::MARKER_FREE
                                                                         : sPathPreview::MARKER_BLOCKED;
            markers[marker].Draw(batch, preview->m_vPoints[i], 0xFFFFFFFFu);
        }
        batch->Flush();
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    }

    const bool hideGui = qim::g_pGame && qim::g_pGame->m_bHideGui;
    if (!(m_iPlayFlags & PLAY_FLAG_OVERLAYS_HIDDEN) && !hideGui) {
        qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
        if (batch)
            batch->Clear();
        for (const ObjectList& layer : m_aLayers)
            for (size_t i = 0; i < layer.size(); ++i)
                layer[i]->DrawOverlay();
        RenderOverlayHook(batch);
        // Flushed here so that the floating texts and popups land above the overlays;
        // RenderHintPopup also clears the batch it draws with.
        if (batch)
            batch->Flush();
        if (m_pFloatingTexts)
            m_pFloatingTexts->Render(m_mView);
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
        for (const HintPopup& popup : m_HintPopups)
            RenderHintPopup(popup);
    }

    // Outside the overlay test, so the bars show even while overlays or the GUI are hidden, and
    // drawn last, so they cover the rest of the scene.
    if (batch && m_fBarHeight > 0.0f) {
        const qim::sRectF uv{0.0f, 0.0f, 1.0f, 1.0f};
        batch->Clear();
        batch->AddQuad(nullptr, uv, qim::sRectF{0.0f, 0.0f, qim::kVirtualWidth, m_fBarHeight}, 0xFF000000u);
        batch->AddQuad(nullptr, uv,
                       qim::sRectF{0.0f, qim::kVirtualHeight - m_fBarHeight, qim::kVirtualWidth, m_fBarHeight},
                       0xFF000000u);
        batch->Flush();
    }
}

// Called once per layer, after its objects are flushed and before its weather, with the layer's
// blend mode set. Does nothing by default.
void cBaseWidget::RenderLayerHook(qim::cRenderBatch*, int) {}

void cBaseWidget::RenderOverlayHook(qim::cRenderBatch*) {}

void cBaseWidget::TickPlay() {
    // Read once, so that one tick tests its objects against the same point.
    const vec2 cursor = GetCursorWorldPosition();
    const uint32_t generation = m_uClearGeneration;
    cObject* candidate = nullptr;
    int32_t candidateCode = 0;
    // By index: an update may add objects or move them between layers.
    for (int l = 0; l < kLayerCount; ++l)
        for (size_t i = 0; i < m_aLayers[l].size(); ++i) {
            cObject* object = m_aLayers[l][i];
            object->Update();
            // The update cleared the scene: the rest of this tick, events included, is skipped.
            if (generation != m_uClearGeneration)
                return;
            // While hovering is off nothing is tested, so the candidate stays null and ChangeHover
            // below ends any hover left over.
            if (m_bHoverLocked || (m_iPlayFlags & PLAY_FLAG_HOVER_OFF))
                continue;
            const int hit = object->HitTest(cursor);
            // The last hit wins: the object drawn on top.
            if (hit != 0) {
                candidate = object;
                candidateCode = hit;
            }
        }
    if (m_pFloatingTexts)
        m_pFloatingTexts->Update(kTick);

    // False means that a hover message cleared the scene.
    if (!ChangeHover(candidate, candidateCode))
        return;
    FadeHintPopups();

    if (m_fBarSpeed != 0.0f) {
        // m_fBarSpeed gives only the direction, 1 or -1. A tick moves the bars 200 / 30, about 6.7
        // units, so they open to 96 in 15 ticks, half a second. At either end the speed drops to
        // zero and they rest.
        m_fBarHeight += m_fBarSpeed * kTick * kBarSpeed;
        if (m_fBarHeight >= kBarMaxHeight) {
            m_fBarHeight = kBarMaxHeight;
            m_fBarSpeed = 0.0f;
        } else if (m_fBarHeight <= 0.0f) {
            m_fBarHeight = 0.0f;
            m_fBarSpeed = 0.0f;
        }
    }

    // Comes after the hover change, so handlers see the object hovered in this tick.
    DeliverEvents();
    UpdateEdgeScroll();
}

// The same last-hit rule as in TickPlay, but without updating the objects. The code is 0 when
// nothing is hit.
cObject* cBaseWidget::FindHoverCandidate(const vec2& cursor, int32_t& code) const {
    code = 0;
    if (m_bHoverLocked || (m_iPlayFlags & PLAY_FLAG_HOVER_OFF))
        return nullptr;
    cObject* candidate = nullptr;
    for (int l = 0; l < kLayerCount; ++l)
        for (cObject* object : m_aLayers[l]) {
            const int hit = object->HitTest(cursor);
            if (hit != 0) {
                candidate = object;
                code = hit;
            }
        }
    return candidate;
}

// A new object means HOVER_END to the old one, then HOVER_BEGIN and HOVER_CHANGED to the new one;
// the same object with another hit code gets HOVER_CHANGED alone. Returns false when a message
// cleared the scene, and the caller must then leave the objects alone.
bool cBaseWidget::ChangeHover(cObject* candidate, int32_t code) {
    const uint32_t generation = m_uClearGeneration;
    if (candidate != m_pHovered) {
        if (m_pHovered)
            m_pHovered->OnMessage(OBJECT_MSG_HOVER_END, 0);
        if (generation != m_uClearGeneration)
            return false;
        // Set before the messages, so the new object's handler already finds itself hovered.
        m_pHovered = candidate;
        m_iHoverCode = code;
        if (candidate) {
            candidate->OnMessage(OBJECT_MSG_HOVER_BEGIN, 0);
            if (generation == m_uClearGeneration)
                candidate->OnMessage(OBJECT_MSG_HOVER_CHANGED, 0);
        }
    } else if (candidate && code != m_iHoverCode) {
        m_iHoverCode = code;
        candidate->OnMessage(OBJECT_MSG_HOVER_CHANGED, 0);
    }
    return generation == m_uClearGeneration;
}

// Tests again at the present cursor, so that a press or release acts on what lies under it now.
// False only when a hover message cleared the scene.
bool cBaseWidget::RefreshHover() {
    // A locked or switched-off hover keeps what it has (a menu over the
    // level, a cut-scene).
    if (m_bHoverLocked || (m_iPlayFlags & PLAY_FLAG_HOVER_OFF))
        return true;
    int32_t code = 0;
    cObject* candidate = FindHoverCandidate(GetCursorWorldPosition(), code);
    return ChangeHover(candidate, code);
}

void cBaseWidget::DeliverEvents() {
    const uint32_t generation = m_uClearGeneration;
    // By index and by copy: handlers post (the queue grows and may move)
    // while it is delivered, and what they post is delivered in this pass.
    size_t delivered = 0;
    while (delivered < m_vEvents.size()) {
        if (delivered == kMaxEventsPerTick) {
            qim::Log("cBaseWidget", QIM_LOG_WARNING, "%i scene events delivered in one tick, the rest waits",
                     static_cast<int>(delivered));
            break;
        }
        const sSceneEvent event = m_vEvents[delivered++];
        OnPlayEvent(event.m_iCode, event.m_iParam);
        // A handler cleared the scene: the queue was emptied with it and
        // holds only what was posted since, which the next tick delivers.
        if (generation != m_uClearGeneration)
            return;
    }
    // Removes just the delivered part, keeping the rest in order: of 5000 queued events 4096 go
    // and 904 open the next pass.
    m_vEvents.erase(m_vEvents.begin(), m_vEvents.begin() + static_cast<std::ptrdiff_t>(delivered));
}

int cBaseWidget::OnPlayEvent(int code, intptr_t param) {
    switch (code) {
    case qim::WIDGET_EVENT_KEY_DOWN:
        if (param == plat::VK_TAB && GetMiddleServices()->GetDeveloperFlag() != 0)
            SetMode(WIDGET_MODE_EDITOR);
        return 0;
    case qim::WIDGET_EVENT_MOUSE_DOWN:
        if (param == 0 && !RefreshHover())
            return 0;
        if (param == 0)
            m_iPlayFlags |= PLAY_FLAG_LEFT_HELD;
        // Any button pressed while the left one is held restarts the drag measurement too.
        if (m_iPlayFlags & PLAY_FLAG_LEFT_HELD) {
            m_vPressPosition = GetMiddleServices()->GetCursorPosition();
            m_fDragDistance = 0.0f;
        }
        return 0;
    case qim::WIDGET_EVENT_MOUSE_MOVE:
        if (m_iPlayFlags & PLAY_FLAG_LEFT_HELD) {
            const vec2 current = GetMiddleServices()->GetCursorPosition();
            const vec2 d = vec2::Subtract(current, m_vPressPosition);
            // Adds up the path travelled, not the distance from the press: 10 out and 10 back make
            // 20, which is past kClickDistance.
            m_fDragDistance += std::sqrt(d.LengthSquared());
            m_vPressPosition = current;
        }
        return 0;
    case qim::WIDGET_EVENT_MOUSE_UP:
        if (param == 0) {
            if ((m_iPlayFlags & PLAY_FLAG_LEFT_HELD) && !RefreshHover())
                return 0;
            // Requires the held flag, so a release whose press came before play mode was entered
            // makes no click.
            if ((m_iPlayFlags & PLAY_FLAG_LEFT_HELD) && m_pHovered && m_fDragDistance < kClickDistance)
                OnInput(SCENE_EVENT_OBJECT_CLICK, reinterpret_cast<intptr_t>(m_pHovered));
            m_iPlayFlags &= ~PLAY_FLAG_LEFT_HELD;
        }
        return 0;
    case SCENE_EVENT_LEAVE_MODE:
        return OnLeavePlay();
    case SCENE_EVENT_ENTER_MODE:
        return OnEnterPlay();
    case SCENE_EVENT_OBJECT_CLICK:
        return OnObjectClick(reinterpret_cast<cObject*>(param));
    default:
        return 0;
    }
}

// Forgets the hovered object without sending it HOVER_END; the first tick then sends HOVER_BEGIN
// afresh. Clearing the flags also ends a held press and the blocks of a cut-scene.
int cBaseWidget::OnEnterPlay() {
    m_iPlayFlags = 0;
    m_pHovered = nullptr;
    m_iHoverCode = 0;
    return 0;
}

int cBaseWidget::OnLeavePlay() { return 0; }

// Events posted outside play mode are dropped, not kept for later.
void cBaseWidget::PostEvent(int32_t code, intptr_t param) {
    if (IsPlayMode())
        m_vEvents.push_back(sSceneEvent{code, param});
}

int cBaseWidget::OnObjectClick(cObject*) { return 0; }

// Sets only flags and direction; the bars grow in TickPlay, which also lets go of the hovered
// object once hovering is off.
void cBaseWidget::BeginCutscene() {
    m_iPlayFlags |= PLAY_FLAG_CLICKS_BLOCKED | PLAY_FLAG_HOVER_OFF;
    m_fBarSpeed = 1.0f;
}

// Calls are not counted: one end undoes any number of begins. The bars shrink from whatever height
// they had reached.
void cBaseWidget::EndCutscene() {
    m_iPlayFlags &= ~(PLAY_FLAG_CLICKS_BLOCKED | PLAY_FLAG_HOVER_OFF);
    m_fBarSpeed = -1.0f;
}

void cBaseWidget::LockHover(bool on) {
    m_bHoverLocked = on;
    if (on && m_pHovered) {
        cObject* old = m_pHovered;
        // Cleared before the message, so the handler sees no hovered object and a later
        // ChangeHover cannot send HOVER_END twice. Unlocking sends nothing; the next tick finds
        // the hover again.
        m_pHovered = nullptr;
        m_iHoverCode = 0;
        old->OnMessage(OBJECT_MSG_HOVER_END, 0);
    }
}
