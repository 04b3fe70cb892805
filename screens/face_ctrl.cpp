/*
 * Draws a portrait from three sprites stacked on one anchor and animates the mouth. SetFace loads
 * the sprites and restarts the mouth, tick messages advance it, and Render reads its current
 * frame. Talks reach the control through cFacePortraits, which forwards to it.
 */
#include "screens/face_ctrl.h"

#include <cmath>

#include "engine/window.h"
#include "screens/ctrl_art.h"

namespace {

// Frame k of the sprite with its lower-left corner at the point; a
// negative width mirrors it.
void DrawPortraitPart(qim::cRenderBatch* batch, const SpriteInfoEx& sprite, int frame, float x, float y,
                      bool mirrored) {
    const qim::vec2 size = GetSpriteFrameSize(sprite, frame);
    const qim::sRectF rect{x, y, mirrored ? -size.x : size.x, size.y};
    DrawSpriteFrame(batch, sprite, frame, rect, 0xFFFFFFFFu, true);
}

} // namespace

cFaceCtrl::cFaceCtrl(qim::cWindow* owner, const std::string& name) : cRectCtrl(owner, name), m_iSide(0) {}

void cFaceCtrl::Render() {
    qim::cRenderBatch* batch = qim::GetCtrlBatch();
    if (!batch)
        return;
    const qim::vec2 anchor = m_iSide == FACE_SIDE_AT_ORIGIN ? qim::vec2{0.0f, 0.0f} : GetCentre();
    const bool mirrored = m_iSide == FACE_SIDE_MIRRORED;
    const struct {
        const SpriteInfoEx* sprite;
        int frame;
    } parts[] = {{&m_Face, 0}, {&m_Eye, 0}, {&m_Mouth, m_MouthAnimation.m_iFrame}};
    // The face comes first so that the eyes and mouth are drawn over it.
    for (const auto& part : parts) {
        const qim::vec2 pivot = GetSpriteFramePivot(*part.sprite, part.frame);
        if (part.sprite == &m_Face && m_iSide == FACE_SIDE_AT_ORIGIN)
            DrawPortraitPart(batch, m_Face, 0, anchor.x, anchor.y, false);
        else if (mirrored)
            DrawPortraitPart(batch, *part.sprite, part.frame, anchor.x + pivot.x, anchor.y - pivot.y, true);
        else
            DrawPortraitPart(batch, *part.sprite, part.frame, anchor.x - pivot.x, anchor.y - pivot.y, false);
    }
}

int cFaceCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    // The tick carries milliseconds and the animation takes seconds.
    if (msg == qim::WMSG_TICK)
        m_MouthAnimation.Advance(static_cast<float>(a) / 1000.0f);
    return cRectCtrl::OnCtrlMessage(msg, a, b);
}

const char* cFaceCtrl::GetClassName() const { return "cFaceCtrl"; }

void cFaceCtrl::SetFace(const std::string& face, const std::string& eye, const std::string& mouth, int side) {
    m_Face = GetSpriteInfoEx(face, false);
    m_Eye = GetSpriteInfoEx(eye, false);
    m_Mouth = GetSpriteInfoEx(mouth, false);
    // The last mouth's state is cleared before the new sprite's frame count and rate go in.
    m_MouthAnimation.Clear();
    m_MouthAnimation.m_iFrameCount = m_Mouth.m_iFrameCount;
    m_MouthAnimation.m_fRate = m_Mouth.m_fFps;
    m_MouthAnimation.m_fFrameTime = 1.0f / m_Mouth.m_fFps;
    m_MouthAnimation.m_iMode = ANIMATION_LOOP;
    m_MouthAnimation.Reset(true, ANIMATION_LOOP);
    m_iSide = side;
}

void cFacePortraits::SetFace(qim::cCtrl* portrait, const std::string& face, const std::string& eye,
                             const std::string& mouth, int side) {
    // The cast gives null for a null portrait or another class, and the call then does nothing.
    if (cFaceCtrl* control = dynamic_cast<cFaceCtrl*>(portrait))
        control->SetFace(face, eye, mouth, side);
}
