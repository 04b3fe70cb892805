#pragma once

#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_image.h"

namespace qim {

// A bar that fills from its left edge (or its bottom edge when vertical),
// showing the matching part of its texture, or as a pie swept clockwise
// from the top.
class cProgressBarSysCtrl : public cCtrl {
public:
    cProgressBarSysCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    // Sizes the bar and its texture rectangle by the progress.
    void Refresh() override;
    void Move(float dx, float dy, int unused = 0) override;
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    // The full bar's texture rectangle; it takes effect at the next Refresh.
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    bool HitTest(float x, float y) const override;
    sRectF GetRect() const override;
    void SetTexture(const std::string& textureName, int part = 0) override;
    const char* GetClassName() const override;

    // Kept in [0, 1], then Refresh.
    virtual void SetProgress(float progress);
    virtual float GetProgress() const;
    virtual void SetCircular(bool circular);
    virtual void SetVertical(bool vertical);

    bool IsCircular() const { return m_bCircular; }
    bool IsVertical() const { return m_bVertical; }
    const cImageCtrl& GetBar() const { return m_Bar; }

protected:
    cImageCtrl m_Bar;
    float m_fProgress;
    sRectF m_Rect;
    sRectF m_UVRect;
    bool m_bCircular;
    bool m_bVertical;
};

} // namespace qim
