#pragma once

// The base of the game's controls that keep a rectangle of their own: placed
// and hit as the engine's image control is (Move shifts it, SetRect stores
// it, HitTest is strictly inside), and every change of place runs Refresh.

#include <string>

#include "engine/ctrl.h"

class cRectCtrl : public qim::cCtrl {
public:
    cRectCtrl(qim::cWindow* owner, const std::string& name) : qim::cCtrl(owner, name), m_Rect{0.0f, 0.0f, 0.0f, 0.0f} {}

    void Move(float dx, float dy, int = 0) override {
        m_Rect.x += dx;
        m_Rect.y += dy;
        Refresh();
    }
    void SetRect(float x, float y, float w, float h, int = 0) override {
        m_Rect = qim::sRectF{x, y, w, h};
        Refresh();
    }
    bool HitTest(float x, float y) const override { return qim::IsInsideRect(m_Rect, x, y); }
    qim::sRectF GetRect() const override { return m_Rect; }

protected:
    qim::vec2 GetCentre() const { return qim::vec2{m_Rect.x + m_Rect.width / 2.0f, m_Rect.y + m_Rect.height / 2.0f}; }

    qim::sRectF m_Rect;
};
