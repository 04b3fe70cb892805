#pragma once

// The round timer dial of a running bonus in the level's display: a back, a
// sector that fills clockwise from twelve o'clock as the time runs out, the
// bonus icon and a glass cover. It fades in over half a second, runs until
// its time is out, fades out over a second and hides itself.

#include <cstdint>
#include <string>

#include "app/sprite_lookup.h"
#include "screens/rect_ctrl.h"

enum BonusDialState {
    BONUS_DIAL_IDLE = 0,
    BONUS_DIAL_FADING_IN = 1,
    BONUS_DIAL_RUNNING = 2,
    BONUS_DIAL_FADING_OUT = 3,
};

class cBonusCtrl : public cRectCtrl {
public:
    // Hidden until started.
    cBonusCtrl(qim::cWindow* owner, const std::string& name);

    // Back, sector, icon and glass in the drawing colour, centred on the
    // rectangle and rounded down to whole units.
    void Render() override;
    // 2 (a milliseconds) runs the clock and the fades; then the base.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // Like SetRect: x, y, w, h; the borders are not used.
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0) override;
    const char* GetClassName() const override;

    // The icon sprite of the name (its texture read now) for that many
    // seconds, fading in from any state, shown.
    void Start(const std::string& icon, float seconds);
    bool IsIdle() const { return m_iState == BONUS_DIAL_IDLE; }
    // Idle, transparent and hidden at once.
    void Stop();

    int GetState() const { return m_iState; }
    float GetRemaining() const { return m_fRemaining; }
    float GetTotal() const { return m_fTotal; }
    float GetPhase() const { return m_fPhase; }
    uint32_t GetColor() const { return m_uColor; }
    const std::string& GetIconName() const { return m_sIcon; }

private:
    SpriteInfoEx m_Back;
    SpriteInfoEx m_Progress;
    SpriteInfoEx m_Icon;
    SpriteInfoEx m_Glass;
    float m_fRemaining;
    float m_fTotal;
    std::string m_sIcon;
    int m_iState;
    float m_fPhase;
    uint32_t m_uColor;
};
