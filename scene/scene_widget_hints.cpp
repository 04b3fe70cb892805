// Hint popups: laid out in the style's font, placed at their anchor, faded
// by the play tick and drawn over the scene.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "app/gui_lookup.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"
#include "engine/window.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kWrapWidth = 4096.0f;
// Beyond these the popup turns to the other side of its anchor.
const float kRightLimit = 1024.0f;
const float kTopLimit = 468.0f;
const float kFadeRate = 3.0f;
const float kTick = 1.0f / 30.0f;

sRectF Snapped(const sRectF& r) {
    return sRectF{std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)};
}

float OverlapArea(const sRectF& a, const sRectF& b) {
    const float w = std::fmin(a.x + a.width, b.x + b.width) - std::fmax(a.x, b.x);
    const float h = std::fmin(a.y + a.height, b.y + b.height) - std::fmax(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The frames and the controls that take presses of every shown window: the
// GUI is drawn over the scene, so a popup under one of them is cut. A
// control as big as a quarter of the screen is a backdrop, not a panel.
void AddWindowPanels(std::vector<sRectF>& out) {
    const qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (!gui)
        return;
    const float backdrop = qim::kVirtualWidth * qim::kVirtualHeight / 4.0f;
    for (const std::shared_ptr<qim::cWindow>& window : gui->GetShownWindows()) {
        for (int i = 0; window && i < window->GetControlCount(); ++i) {
            const qim::cCtrl* control = window->GetControl(i);
            if (!control || !control->TestFlags(qim::CTRL_VISIBLE))
                continue;
            if (!dynamic_cast<const qim::cFrameCtrl*>(control) && control->TestFlags(qim::CTRL_IGNORED))
                continue;
            sRectF r = control->GetRect();
            r.x += control->GetOffset().x;
            r.y += control->GetOffset().y;
            if (r.width > 0.0f && r.height > 0.0f && r.width * r.height < backdrop)
                out.push_back(r);
        }
    }
}

// Where the popup goes, clear of the obstacles and inside the visible
// screen when a place allows: first its own place beside the anchor, then
// the anchor's other sides, then beside each obstacle in the way; the least
// covered of them, the nearest to its own place among equals.
sRectF PlaceBeside(const sRectF& own, const HintAnchor& anchor, const std::vector<sRectF>& obstacles) {
    int leftEdge = 0, rightEdge = 0;
    qim::GetVisibleEdges(leftEdge, rightEdge);
    const float left = static_cast<float>(leftEdge);
    const float right = static_cast<float>(rightEdge);
    auto onScreen = [&](sRectF r) {
        r.x = std::fmax(left, std::fmin(r.x, right - r.width));
        r.y = std::fmax(0.0f, std::fmin(r.y, qim::kVirtualHeight - r.height));
        return r;
    };
    const float xs[] = {own.x, anchor.x + anchor.dx, anchor.x - own.width};
    const float ys[] = {own.y, anchor.y + anchor.dy, anchor.y - own.height};
    std::vector<sRectF> candidates;
    for (float y : ys)
        for (float x : xs)
            candidates.push_back(sRectF{x, y, own.width, own.height});
    for (const sRectF& o : obstacles) {
        if (OverlapArea(own, o) <= 0.0f)
            continue;
        candidates.push_back(sRectF{own.x, o.y + o.height, own.width, own.height});
        candidates.push_back(sRectF{own.x, o.y - own.height, own.width, own.height});
        candidates.push_back(sRectF{o.x - own.width, own.y, own.width, own.height});
        candidates.push_back(sRectF{o.x + o.width, own.y, own.width, own.height});
    }
    sRectF best = onScreen(own);
    float bestCover = -1.0f;
    float bestShift = 0.0f;
    for (const sRectF& candidate : candidates) {
        const sRectF r = onScreen(candidate);
        float cover = 0.0f;
        for (const sRectF& o : obstacles)
            cover += OverlapArea(r, o);
        const float shift = std::fabs(r.x - own.x) + std::fabs(r.y - own.y);
        if (bestCover < 0.0f || cover < bestCover || (cover == bestCover && shift < bestShift)) {
            best = r;
            bestCover = cover;
            bestShift = shift;
        }
    }
    return best;
}

} // namespace

void LayOutHintPopup(HintPopup& popup, const HintPopupStyle& style, const std::string& text) {
    const qim::cFont* font = style.m_pFont.get();
    std::vector<qim::sTextRect> rects;
    const bool byChars = qim::g_pGame && qim::g_pGame->m_bCharWrap;
    popup.m_TextBox = byChars ? qim::WrapTextByChars(font, text, kWrapWidth, popup.m_vLines, rects)
                              : qim::WrapTextByWords(font, text, kWrapWidth, popup.m_vLines, rects);
    const float lineHeight = static_cast<float>(font ? font->GetLineHeight() : 0);
    const size_t n = popup.m_vLines.size();
    popup.m_vOffsets.assign(n, vec2{0.0f, 0.0f});
    float y = static_cast<float>(n == 0 ? 0 : n - 1) * lineHeight - popup.m_TextBox.y;
    for (size_t i = 0; i < n; ++i) {
        float dx = 0.0f;
        if (style.m_iAlign & qim::ALIGN_RIGHT)
            dx = popup.m_TextBox.width - rects[i].width;
        else if (style.m_iAlign & qim::ALIGN_CENTER)
            dx = (popup.m_TextBox.width - rects[i].width) / 2.0f;
        popup.m_vOffsets[i] = vec2{popup.m_TextBox.x + dx - rects[i].x, y};
        y -= lineHeight;
    }
}

sRectF cBaseWidget::GetOwnHintPopupRect(const HintPopup& popup) const {
    const float pad = m_HintStyle.m_FrameRect.width - m_HintStyle.m_TextRect.width;
    sRectF r{popup.m_Anchor.x + popup.m_Anchor.dx, popup.m_Anchor.y + popup.m_Anchor.dy, popup.m_TextBox.width + pad,
             popup.m_TextBox.height + pad};
    if (r.x + r.width > kRightLimit)
        r.x = popup.m_Anchor.x - r.width;
    if (r.y + r.height > kTopLimit)
        r.y = popup.m_Anchor.y - r.height;
    return r;
}

sRectF cBaseWidget::GetHintPopupRect(const HintPopup& popup) const {
    std::vector<sRectF> obstacles;
    if (m_HintKeepClear.width > 0.0f)
        obstacles.push_back(m_HintKeepClear);
    AddWindowPanels(obstacles);
    // Each popup keeps clear of those shown before it, as they were placed;
    // one fading out is about to go and holds no place.
    for (const HintPopup& older : m_HintPopups) {
        // The popup itself, or a copy of it known by its handle.
        if (&older == &popup || (popup.m_hHandle != kNoHintPopup && older.m_hHandle == popup.m_hHandle))
            break;
        if (older.m_hHandle != kNoHintPopup)
            obstacles.push_back(PlaceBeside(GetOwnHintPopupRect(older), older.m_Anchor, obstacles));
    }
    return PlaceBeside(GetOwnHintPopupRect(popup), popup.m_Anchor, obstacles);
}

void cBaseWidget::RenderHintPopup(const HintPopup& popup) {
    const qim::cFont* font = m_HintStyle.m_pFont.get();
    qim::cRenderBatch* batch = GetSpriteBatch();
    if (!font || !batch)
        return;
    const sRectF r = GetHintPopupRect(popup);
    const vec2 origin{r.x + m_HintStyle.m_TextRect.x - m_HintStyle.m_FrameRect.x,
                      r.y + m_HintStyle.m_TextRect.y - m_HintStyle.m_FrameRect.y};
    if (popup.m_fAlpha != 1.0f)
        qim::SetModulateColor(static_cast<uint32_t>(qim::TruncToInt(popup.m_fAlpha * 255.0f)) << 24 | 0x00FFFFFFu);
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    batch->Clear();
    // The centre is always filled: the text stands on it.
    batch->AddFrame(m_HintStyle.m_pFrameTexture, m_HintStyle.m_FrameUV, m_HintStyle.m_UVBorder, Snapped(r),
                    vec2{std::floor(m_HintStyle.m_Border.x), std::floor(m_HintStyle.m_Border.y)}, true, 0xFFFFFFFFu);
    for (size_t i = 0; i < popup.m_vLines.size() && i < popup.m_vOffsets.size(); ++i) {
        // Each line starts in the style's colour; a wrapped line carries the
        // colour code it continues in.
        uint32_t color = m_HintStyle.m_uTextColor;
        const vec2 at{origin.x + popup.m_vOffsets[i].x, origin.y + popup.m_vOffsets[i].y};
        batch->AddColoredText(font, popup.m_vLines[i], at, &color);
    }
    batch->Flush();
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    qim::SetModulateColor(0xFFFFFFFFu);
}

HintPopupHandle cBaseWidget::ShowHintPopupAt(const std::string& text, const vec2& point) {
    HintAnchor anchor;
    anchor.x = point.x;
    anchor.y = point.y;
    return ShowHintPopup(text, anchor);
}

HintPopupHandle cBaseWidget::ShowHintPopup(const std::string& text, const HintAnchor& anchor) {
    if (!m_HintStyle.m_pFont)
        return kNoHintPopup;
    HintPopup popup;
    LayOutHintPopup(popup, m_HintStyle, text);
    popup.m_fAlpha = 0.0f;
    popup.m_fFadeSpeed = 1.0f;
    popup.m_Anchor = anchor;
    // Ids are never reused within a run, so an old handle cannot name a
    // newer popup.
    m_hLastHintPopup = m_hLastHintPopup == INTPTR_MAX ? 1 : m_hLastHintPopup + 1;
    popup.m_hHandle = m_hLastHintPopup;
    // One fading out where this one comes goes at once rather than lie
    // under it (or push it aside until it has gone).
    const sRectF own = GetOwnHintPopupRect(popup);
    std::vector<bool> drop;
    for (const HintPopup& old : m_HintPopups)
        drop.push_back(old.m_hHandle == kNoHintPopup && OverlapArea(GetHintPopupRect(old), own) > 0.0f);
    size_t i = 0;
    for (auto it = m_HintPopups.begin(); it != m_HintPopups.end(); ++i)
        it = drop[i] ? m_HintPopups.erase(it) : std::next(it);
    m_HintPopups.push_back(popup);
    return popup.m_hHandle;
}

void cBaseWidget::SetHintPopupText(HintPopupHandle handle, const std::string& text) {
    HintPopup* popup = FindHintPopupRecord(handle);
    if (popup && m_HintStyle.m_pFont)
        LayOutHintPopup(*popup, m_HintStyle, text);
}

void cBaseWidget::HideHintPopup(HintPopupHandle handle) {
    HintPopup* popup = FindHintPopupRecord(handle);
    if (!popup)
        return;
    popup->m_fAlpha = 1.0f;
    popup->m_fFadeSpeed = -1.0f;
    popup->m_hHandle = kNoHintPopup;
}

void cBaseWidget::SetHintPopupStyle(const std::string& window, const std::string& label, const std::string& frame) {
    qim::cCtrl* text = FindControl(window, label, true);
    qim::cCtrl* border = FindControl(window, frame, true);
    qim::cLabelCtrl* labelCtrl = dynamic_cast<qim::cLabelCtrl*>(text);
    qim::cFrameCtrl* frameCtrl = dynamic_cast<qim::cFrameCtrl*>(border);
    if (!labelCtrl || !frameCtrl)
        return;
    HintPopupStyle style;
    style.m_pFont = labelCtrl->GetFont();
    style.m_uTextColor = labelCtrl->GetColor();
    style.m_iAlign = labelCtrl->GetAlign();
    style.m_TextRect = labelCtrl->GetRect();
    style.m_pFrameTexture = frameCtrl->GetTexture();
    style.m_FrameRect = frameCtrl->GetRect();
    style.m_FrameUV = frameCtrl->GetUVRect();
    style.m_Border = frameCtrl->GetBorder();
    style.m_UVBorder = frameCtrl->GetUVBorder();
    m_HintStyle = style;
}

const HintPopup* cBaseWidget::FindHintPopup(HintPopupHandle handle) const {
    if (handle == kNoHintPopup)
        return nullptr;
    for (const HintPopup& popup : m_HintPopups)
        if (popup.m_hHandle == handle)
            return &popup;
    return nullptr;
}

HintPopup* cBaseWidget::FindHintPopupRecord(HintPopupHandle handle) {
    return const_cast<HintPopup*>(FindHintPopup(handle));
}

void cBaseWidget::FadeHintPopups() {
    for (auto it = m_HintPopups.begin(); it != m_HintPopups.end();) {
        it->m_fAlpha += it->m_fFadeSpeed * kFadeRate * kTick;
        if (it->m_fAlpha <= 0.0f) {
            it = m_HintPopups.erase(it);
            continue;
        }
        if (it->m_fAlpha > 1.0f)
            it->m_fAlpha = 1.0f;
        ++it;
    }
}
