/*
 * Draws a countdown dial in layers: a back, a sector that grows as time runs out, an icon and a
 * glass. Start sets the icon and the time and shows the control; ticks then count down and lead it
 * through fading in, running and fading out, until Stop hides it again. The one colour m_uColor
 * tints the layers alike and so carries both fades. The time already runs during the fade in.
 */
#include "screens/bonus_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/window.h"
#include "screens/ctrl_art.h"

namespace {

const float kPi = 3.14159265f;
const uint32_t kTransparentWhite = 0x00FFFFFFu;

SpriteInfoEx LoadDialSprite(const std::string& name) {
    SpriteInfoEx info = GetSpriteInfoEx(name, true);
    LoadTextureNow(info.m_pTexture);
    return info;
}

// Frame 0 of the sprite centred on the point, rounded down.
void DrawCentred(qim::cRenderBatch* batch, const SpriteInfoEx& sprite, const qim::vec2& centre, uint32_t color) {
    const qim::vec2 size = GetSpriteFrameSize(sprite, 0);
    DrawSpriteFrame(batch, sprite, 0, qim::sRectF{centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y},
                    color, true);
}

} // namespace

cBonusCtrl::cBonusCtrl(qim::cWindow* owner, const std::string& name)
    : cRectCtrl(owner, name),
      m_Back(LoadDialSprite("gui_bonus_back")),
      m_Progress(LoadDialSprite("gui_bonus_progress")),
      m_Glass(LoadDialSprite("gui_bonus_glass")),
      m_fRemaining(0.0f),
      m_fTotal(0.0f),
      m_iState(BONUS_DIAL_IDLE),
      m_fPhase(0.0f),
      m_uColor(kTransparentWhite) {
    Show(false);
}

void cBonusCtrl::Render() {
    qim::cRenderBatch* batch = qim::GetCtrlBatch();
    if (!batch)
        return;
    const qim::vec2 exact = GetCentre();
    const qim::vec2 centre{std::floor(exact.x), std::floor(exact.y)};
    DrawCentred(batch, m_Back, centre, m_uColor);
    // The total is 0 until the first Start, and this test keeps it out of the division.
    if (HasSpriteFrame(m_Back, 0) && HasSpriteFrame(m_Progress, 0) && m_fTotal > 0.0f) {
        const float gone = 1.0f - m_fRemaining / m_fTotal;
        const qim::vec2 backSize = GetSpriteFrameSize(m_Back, 0);
        const float radius = std::max(backSize.x, backSize.y) / 2.0f;
        const int segments = std::max(16, static_cast<int>(64.0f * gone));
        // The sector ends at a quarter turn and its start moves back with the time gone. With 7.5
        // of 10 seconds left, gone is 0.25 and it spans 0 to kPi / 2 in 16 segments; at half time
        // it has 32.
        batch->AddSector(m_Progress.m_pTexture, m_Progress.m_pFrames[0], centre, radius, segments,
                         kPi / 2.0f - 2.0f * kPi * gone, kPi / 2.0f, m_uColor);
    }
    DrawCentred(batch, m_Icon, centre, m_uColor);
    DrawCentred(batch, m_Glass, centre, m_uColor);
}

int cBonusCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == qim::WMSG_TICK) {
        const float dt = static_cast<float>(a) / 1000.0f;
        // Clamped to exactly 0, which the running state below compares against.
        m_fRemaining = std::max(0.0f, m_fRemaining - dt);
        m_fPhase += dt;
        switch (m_iState) {
        case BONUS_DIAL_IDLE:
            // Undoes the step above, so the phase does not grow while idle.
            m_fPhase = 0.0f;
            break;
        case BONUS_DIAL_FADING_IN:
            // Twice the pace: half a second.
            m_fPhase += dt;
            if (m_fPhase < 1.0f) {
                m_uColor = WhiteWithAlpha(m_fPhase);
            } else {
                m_fPhase = 0.0f;
                m_iState = BONUS_DIAL_RUNNING;
                m_uColor = 0xFFFFFFFFu;
            }
            break;
        case BONUS_DIAL_RUNNING:
            // A time shorter than the fade in, say 0.3 seconds, still lets that fade finish; the
            // fade out starts on the tick after the dial enters this state.
            if (m_fRemaining == 0.0f) {
                m_iState = BONUS_DIAL_FADING_OUT;
                // The phase has kept growing while running, so without this reset a dial that ran
                // for a second or more would vanish with no fade.
                m_fPhase = 0.0f;
            }
            break;
        case BONUS_DIAL_FADING_OUT:
            if (m_fPhase < 1.0f)
                m_uColor = WhiteWithAlpha(1.0f - m_fPhase);
            else
                Stop();
            break;
        default:
            break;
        }
    }
    return cRectCtrl::OnCtrlMessage(msg, a, b);
}

void cBonusCtrl::SetFrame(float x, float y, float w, float h, float, float, int) { SetRect(x, y, w, h); }

const char* cBonusCtrl::GetClassName() const { return "cBonusCtrl"; }

void cBonusCtrl::Start(const std::string& icon, float seconds) {
    m_sIcon = icon;
    m_Icon = LoadDialSprite(icon);
    // Starting again while the dial is up restarts the fade in; the old colour stays until the
    // next tick sets it from the phase.
    m_iState = BONUS_DIAL_FADING_IN;
    m_fPhase = 0.0f;
    m_fTotal = seconds;
    m_fRemaining = seconds;
    Show(true);
}

// Also ends a countdown midway: once idle, later ticks only let the remaining time run out, with
// nothing shown.
void cBonusCtrl::Stop() {
    m_fPhase = 0.0f;
    m_iState = BONUS_DIAL_IDLE;
    m_uColor = kTransparentWhite;
    Show(false);
}
