/*
 * Supplies the behaviour that controls share: flags, identity, anchoring and default answers to
 * messages. DispatchMessage filters by flags and then calls the virtual OnCtrlMessage. The base
 * keeps no current rectangle, texture or font, so its placing and look setters do nothing or just
 * call Refresh. Derived classes supply the geometry through GetRect and SetRect, which ApplyAnchor
 * relies on.
 */
#include "engine/ctrl.h"

#include <cmath>

#include "engine/game.h"
#include "engine/window.h"

namespace qim {

namespace {

constexpr float kWideAspect = 1.7786459f;   // 1366 / 768
constexpr float kNarrowAspect = 1.3333334f; // 4:3

// Low 8 bits of the truncated value; a value no int can hold counts as 0
// rather than being converted undefined.
uint32_t ColorChannel(float value) {
    const float scaled = std::trunc(value * 255.0f);
    // Written as a negated comparison so that NaN, which fails any less-than test, ends here too.
    if (!(std::fabs(scaled) < 2147483648.0f))
        return 0;
    // The step through int32_t keeps negative values defined: 2.0 gives 510 (0x1FE) and so 254,
    // -1.0 gives -255 and so 1.
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
}

} // namespace

uint32_t MakeCtrlColor(float r, float g, float b) {
    return 0xFF000000u | (ColorChannel(r) << 16) | (ColorChannel(g) << 8) | ColorChannel(b);
}

cRenderBatch* GetCtrlBatch() { return g_pGame ? g_pGame->m_pBatch : nullptr; }

cCtrl::cCtrl(cWindow* owner, const std::string& name)
    : m_pOwner(owner),
      m_pGUI(nullptr),
      m_sName(name),
      m_iFlags(CTRL_VISIBLE),
      m_iId(0),
      m_iAnchor(0),
      m_SavedRect{0.0f, 0.0f, 0.0f, 0.0f},
      m_bRectSaved(false),
      m_Offset{0.0f, 0.0f} {
    if (owner) {
        m_pGUI = owner->m_pOwner;
        // Read before AddControl, so that the count equals the index this control is about to get.
        // The derived part is not constructed yet, so a virtual call made from AddControl would
        // reach cCtrl's version.
        m_iId = owner->GetControlCount();
        owner->AddControl(this);
    } else {
        m_pGUI = g_pGame ? g_pGame->m_pGUI : nullptr;
        m_iId = -1;
    }
}

cCtrl::~cCtrl() = default;

void cCtrl::Render() {}

int cCtrl::OnCtrlMessage(int msg, intptr_t, intptr_t) {
    switch (msg) {
    case WMSG_KEY_DOWN:
    case WMSG_CHAR:
        return 1;
    case WMSG_POINTER_ENTERED:
    case WMSG_POINTER_LEFT:
        if (m_pOwner && m_pOwner->m_pFunction)
            m_pOwner->m_pFunction->OnWindowMessage(m_pOwner, msg, 0, m_iId);
        return 0;
    default:
        return 0;
    }
}

void cCtrl::Refresh() {}

const std::string& cCtrl::GetName() const { return m_sName; }

int cCtrl::GetId() const { return m_iId; }

void cCtrl::Move(float, float, int) { Refresh(); }

void cCtrl::SetRect(float, float, float, float, int) { Refresh(); }

void cCtrl::SetUVRect(float, float, float, float, int) {}

void cCtrl::SetFrame(float, float, float, float, float, float, int) { Refresh(); }

void cCtrl::SetUVFrame(float, float, float, float, float, float, int) {}

void cCtrl::SetOffset(float x, float y) { m_Offset = vec2{x, y}; }

bool cCtrl::HitTest(float, float) const { return false; }

sRectF cCtrl::GetRect() const { return sRectF{0.0f, 0.0f, 0.0f, 0.0f}; }

void cCtrl::Show(bool show) {
    if (show)
        m_iFlags |= CTRL_VISIBLE;
    else
        m_iFlags &= ~CTRL_VISIBLE;
}

void cCtrl::Enable(bool enable) {
    if (enable)
        m_iFlags &= ~CTRL_DISABLED;
    else
        m_iFlags |= CTRL_DISABLED;
}

void cCtrl::Ignore(bool ignore) {
    if (ignore)
        m_iFlags |= CTRL_IGNORED;
    else
        m_iFlags &= ~CTRL_IGNORED;
}

void cCtrl::SetSelected(bool selected) {
    if (selected)
        m_iFlags |= CTRL_SELECTED;
    else
        m_iFlags &= ~CTRL_SELECTED;
}

bool cCtrl::TestFlags(int mask) const { return (m_iFlags & mask) != 0; }

void cCtrl::SetTexture(const std::string&, int) {}

void cCtrl::SetColor(float, float, float, int) {}

void cCtrl::SetText(const std::string& text, int) {
    // Runs before the source text is stored, so an override that reads GetText here still sees the
    // old one.
    Refresh();
    if (m_sSourceText.empty())
        m_sSourceText = text;
}

void cCtrl::SetFont(const std::string&, int) { Refresh(); }

void cCtrl::SetAlign(int, int) { Refresh(); }

void cCtrl::SetAnchor(int anchor) { m_iAnchor = anchor; }

int cCtrl::GetAnchor() const { return m_iAnchor; }

void cCtrl::ApplyAnchor(const sIntRect&) {
    if (GetAnchor() == 0)
        return;
    // Taken once, because the SetRect below changes the current x and a fresh copy would add the
    // shift again at each call. A later Move in x is therefore undone by the next ApplyAnchor,
    // while y and the size follow the current rectangle.
    if (!m_bRectSaved) {
        m_SavedRect = GetRect();
        m_bRectSaved = true;
    }
    const sRectF r = GetRect();
    float width = 0.0f;
    float height = 0.0f;
    if (g_pRender) {
        width = static_cast<float>(g_pRender->GetScreenRect().width);
        height = static_cast<float>(g_pRender->GetScreenRect().height);
    }
    float x = m_SavedRect.x;
    // Without a screen size there are no side bars to follow.
    if (height > 0.0f) {
        const float scale = height / 768.0f;
        // Half the width the screen lacks, in GUI units: 1024 by 768 gives (1366 - 1024) / 2 =
        // 171. Anything narrower than 4:3 counts as 4:3, so the cut stops growing there.
        const float cut = width / height < kNarrowAspect
                              ? (height * kWideAspect - height * kNarrowAspect) * 0.5f / scale
                              : (height * kWideAspect - width) * 0.5f / scale;
        const int k = std::fabs(cut) < 2147483648.0f ? static_cast<int>(cut) : 0;
        // Wide screens keep the saved x: 1920 by 1080 has a cut of about 0.33, which truncates to
        // 0.
        if (k > 0) {
            // The left bit wins when both are set. A cut of 170.6 moves a left control by 170 and
            // a right one by 1195 - 1366 = -171.
            if (GetAnchor() & CTRL_ANCHOR_LEFT)
                x = m_SavedRect.x + static_cast<float>(k);
            else if (GetAnchor() & CTRL_ANCHOR_RIGHT)
                x = m_SavedRect.x + static_cast<float>(static_cast<int>(1366.0f - cut)) - 1366.0f;
        }
    }
    SetRect(x, r.y, r.width, r.height, 0);
}

std::string cCtrl::GetText() const { return m_sSourceText; }

const char* cCtrl::GetClassName() const { return "cCtrl"; }

int cCtrl::DispatchMessage(int msg, intptr_t a, intptr_t b) {
    // CTRL_DISABLED is not tested here, so a disabled control still gets the message.
    if (!(m_iFlags & CTRL_VISIBLE) || (m_iFlags & CTRL_IGNORED))
        return 1;
    return OnCtrlMessage(msg, a, b);
}

} // namespace qim
