#pragma once

// A sprite played in a loop in the middle of its rectangle, scalable on
// each axis.

#include <string>

#include "scene/sprite.h"
#include "screens/rect_ctrl.h"

class cAnimationCtrl : public cRectCtrl {
public:
    cAnimationCtrl(qim::cWindow* owner, const std::string& name);

    // The current frame about the rectangle's centre, pivot and size scaled.
    void Render() override;
    // 2 runs the animation by a milliseconds; then the base.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // The sprite of the name, its texture read now; it loops from its first
    // frame at its rate, or stands still without a texture.
    void SetTexture(const std::string& spriteName, int part = 0) override;
    const char* GetClassName() const override;

    void SetScale(float sx, float sy) {
        m_fScaleX = sx;
        m_fScaleY = sy;
    }
    const cSprite& GetSprite() const { return m_Sprite; }
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }

private:
    cSprite m_Sprite;
    float m_fScaleX;
    float m_fScaleY;
};
