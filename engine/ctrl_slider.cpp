/*
 * Turns pointer messages into a value within a range and keeps the thumb where that value belongs.
 * A press or move goes through SetValue to Refresh, which asks the virtual rectangle getters for
 * the current places and calls the virtual SetRect when the thumb has to move. The drawn slider
 * answers from its track and thumb parts, so its SetRect means the thumb, except for one call made
 * while anchoring. Two flags, m_bPlacing and m_bAnchoring, keep these nested calls apart.
 */
#include "engine/ctrl_slider.h"

#include "engine/ctrl_feedback.h"
#include "engine/math2d.h"
#include "engine/slider_edit_logic.h"
#include "engine/window.h"

namespace qim {

namespace {

const int kPartThumb = 2;
const int kPartTrack = 4;

} // namespace

cSliderCtrl::cSliderCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name),
      m_fMin(0.0f),
      m_fMax(100.0f),
      m_fValue(50.0f),
      m_bVertical(false),
      m_bFocused(false),
      m_bDragging(false),
      m_bPlacing(false) {}

void cSliderCtrl::Render() {}

// The drag flag is set before the focus test, so a press on a slider that already has the focus
// moves the value at once. Every message still reaches the base handler, whose result is returned.
int cSliderCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_LEFT_DOWN)
        m_bDragging = true;
    if (msg == WMSG_LEFT_DOWN || msg == WMSG_POINTER_MOVED) {
        // Focus comes only after a handled press, so the first press on an
        // unfocused slider starts the drag without moving the value.
        if (HasFocus() && m_bDragging) {
            const float x = static_cast<float>(UnpackGuiX(b));
            const float y = static_cast<float>(UnpackGuiY(b));
            SetValue(SliderValueAt(GetTrackRect(), m_bVertical, x, y, m_fMin, m_fMax));
            // Posted after SetValue, so the owner gets the clamped value: 49.9 goes out as 49.
            PostCtrlMessage(*this, WMSG_SLIDER_MOVED, TruncToInt(m_fValue));
        }
    } else if (msg == WMSG_LEFT_UP) {
        m_bDragging = false;
    } else if (msg == WMSG_FOCUS_GAINED) {
        m_bFocused = true;
    } else if (msg == WMSG_FOCUS_LOST) {
        m_bFocused = false;
    }
    return cCtrl::OnCtrlMessage(msg, a, b);
}

// In the drawn slider SetRect calls Refresh again, and m_bPlacing makes that inner call return at
// once. A thumb already in place skips SetRect, and its size is passed back unchanged.
void cSliderCtrl::Refresh() {
    if (m_bPlacing)
        return;
    const sRectF thumb = GetThumbRect();
    const vec2 p = SliderThumbPosition(GetTrackRect(), thumb, m_bVertical, m_fValue, m_fMin, m_fMax);
    if (p.x != thumb.x || p.y != thumb.y) {
        m_bPlacing = true;
        SetRect(p.x, p.y, thumb.width, thumb.height, 0);
        m_bPlacing = false;
    }
}

bool cSliderCtrl::HitTest(float x, float y) const {
    return IsInsideRect(GetTrackRect(), x, y) || IsInsideRect(GetThumbRect(), x, y);
}

sRectF cSliderCtrl::GetRect() const { return GetTrackRect(); }

const char* cSliderCtrl::GetClassName() const { return "cSliderCtrl"; }

void cSliderCtrl::Show(bool show) {
    if (!show)
        m_bDragging = false;
    cCtrl::Show(show);
}

void cSliderCtrl::Ignore(bool ignore) {
    if (ignore)
        m_bDragging = false;
    cCtrl::Ignore(ignore);
}

// With an owner, the flag and the window must agree; without one, the flag alone decides.
bool cSliderCtrl::HasFocus() const { return m_bFocused && (!m_pOwner || m_pOwner->m_pFocused == this); }

sRectF cSliderCtrl::GetTrackRect() const { return sRectF{0.0f, 0.0f, 0.0f, 0.0f}; }

sRectF cSliderCtrl::GetThumbRect() const { return sRectF{0.0f, 0.0f, 0.0f, 0.0f}; }

void cSliderCtrl::SetValue(float value) {
    m_fValue = SliderClampValue(value, m_fMin, m_fMax);
    Refresh();
}

float cSliderCtrl::GetValue() const { return m_fValue; }

// The limits are stored before SetValue, which clamps against them: a value of 50 becomes 10 when
// the range turns to 0..10.
void cSliderCtrl::SetRange(float min, float max) {
    SliderOrderRange(min, max);
    m_fMin = min;
    m_fMax = max;
    SetValue(m_fValue);
}

float cSliderCtrl::GetMin() const { return m_fMin; }

float cSliderCtrl::GetMax() const { return m_fMax; }

void cSliderCtrl::SetVertical(bool vertical) { m_bVertical = vertical; }

bool cSliderCtrl::IsVertical() const { return m_bVertical; }

cSliderSysCtrl::cSliderSysCtrl(cWindow* owner, const std::string& name)
    : cSliderCtrl(owner, name),
      m_Thumb(nullptr, ""),
      m_Track(nullptr, ""),
      m_bHovered(false),
      m_bAnchoring(false) {}

void cSliderSysCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return;
    batch->AddFrame(m_Track.GetTexture(), m_Track.GetUVRect(), m_Track.GetUVBorder(), m_Track.GetRect(),
                    m_Track.GetBorder(), m_Track.GetDrawInner(), m_Track.GetColor());
    // The hovered thumb sits right of the normal one in the texture.
    sRectF uv = m_Thumb.GetUVRect();
    // Shifts a copy of the texture rectangle: with u 0.5 and width 0.1 the hovered picture starts
    // at 0.6, while m_Thumb keeps 0.5.
    if (m_bHovered)
        uv.x += uv.width;
    batch->AddQuad(m_Thumb.GetTexture(), uv, m_Thumb.GetRect(), 0xFFFFFFFFu);
}

int cSliderSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_POINTER_ENTERED) {
        m_bHovered = true;
        PlayCtrlSound("mouse_in");
    } else if (msg == WMSG_POINTER_LEFT) {
        m_bHovered = false;
    }
    return cSliderCtrl::OnCtrlMessage(msg, a, b);
}

void cSliderSysCtrl::Move(float dx, float dy, int unused) {
    m_Thumb.Move(dx, dy, unused);
    m_Track.Move(dx, dy, unused);
    Refresh();
}

void cSliderSysCtrl::SetRect(float x, float y, float w, float h, int unused) {
    if (m_bAnchoring) {
        // The anchoring asks for the track's rectangle at a new x, once.
        m_bAnchoring = false;
        // The flag must be clear by now, since Move ends in Refresh, which may call this method
        // again to place the thumb. With the track at x 100 and 340 asked for, both parts shift by
        // 240; y, w and h are not used.
        Move(x - m_Track.GetRect().x, 0.0f, unused);
        return;
    }
    m_Thumb.SetRect(x, y, w, h, unused);
    Refresh();
}

void cSliderSysCtrl::SetUVRect(float u, float v, float w, float h, int unused) {
    m_Thumb.SetUVRect(u, v, w, h, unused);
}

void cSliderSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused) {
    m_Track.SetFrame(x, y, w, h, borderX, borderY, unused);
    Refresh();
}

void cSliderSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused) {
    m_Track.SetUVFrame(u, v, w, h, borderU, borderV, unused);
}

void cSliderSysCtrl::SetTexture(const std::string& textureName, int part) {
    if (part == 0)
        part = kPartThumb | kPartTrack;
    if (part & kPartTrack)
        m_Track.SetTexture(textureName, 0);
    if (part & kPartThumb)
        m_Thumb.SetTexture(textureName, 0);
}

void cSliderSysCtrl::ApplyAnchor(const sIntRect& rect) {
    m_bAnchoring = true;
    cSliderCtrl::ApplyAnchor(rect);
    // Clears the flag even if the base call made no SetRect; otherwise the next thumb rectangle
    // would be taken for an anchoring.
    m_bAnchoring = false;
}

const char* cSliderSysCtrl::GetClassName() const { return "cSliderSysCtrl"; }

sRectF cSliderSysCtrl::GetTrackRect() const { return m_Track.GetRect(); }

sRectF cSliderSysCtrl::GetThumbRect() const { return m_Thumb.GetRect(); }

} // namespace qim
