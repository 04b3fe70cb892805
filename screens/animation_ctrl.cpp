/*
 * Plays the sprite chosen by SetTexture: tick messages advance its animation, and Render draws the
 * frame it has reached with the pivot on the control's centre.
 */
#include "screens/animation_ctrl.h"

#include "engine/window.h"
#include "scene/frame_animation.h"
#include "screens/ctrl_art.h"

cAnimationCtrl::cAnimationCtrl(qim::cWindow* owner, const std::string& name)
    : cRectCtrl(owner, name),
      m_fScaleX(1.0f),
      m_fScaleY(1.0f) {}

void cAnimationCtrl::Render() {
    const int frame = m_Sprite.m_Animation.m_iFrame;
    const qim::vec2 centre = GetCentre();
    const qim::vec2 pivot = GetSpriteFramePivot(m_Sprite.m_Info, frame);
    const qim::vec2 size = GetSpriteFrameSize(m_Sprite.m_Info, frame);
    // With the centre at x 100, a pivot of 20, a width of 50 and a scale of 2, the rectangle
    // starts at 60 and is 100 wide, so the scaled pivot falls on the centre.
    const qim::sRectF rect{centre.x - m_fScaleX * pivot.x, centre.y - m_fScaleY * pivot.y, m_fScaleX * size.x,
                           m_fScaleY * size.y};
    DrawSpriteFrame(qim::GetCtrlBatch(), m_Sprite.m_Info, frame, rect, 0xFFFFFFFFu, false);
}

int cAnimationCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == qim::WMSG_TICK)
        m_Sprite.m_Animation.Advance(static_cast<float>(a) / 1000.0f);
    return cRectCtrl::OnCtrlMessage(msg, a, b);
}

// The part number is ignored.
void cAnimationCtrl::SetTexture(const std::string& spriteName, int) {
    m_Sprite.Init(spriteName, ANIMATION_LOOP, true);
    if (!m_Sprite.m_Info.m_pTexture) {
        m_Sprite.m_Animation.m_iMode = ANIMATION_STOPPED;
        m_Sprite.m_Animation.Reset(true, ANIMATION_STOPPED);
    }
}

const char* cAnimationCtrl::GetClassName() const { return "cAnimationCtrl"; }
