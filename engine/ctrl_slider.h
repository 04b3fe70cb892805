#pragma once

#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_image.h"

namespace qim {

// A slider's behaviour without drawing: range, value, dragging and the
// thumb's place on the track. The drawn slider supplies the track and
// thumb through GetTrackRect and GetThumbRect. While dragged and focused it
// posts 51 (a = the value truncated, b = its id) at every pointer move.
class cSliderCtrl : public cCtrl {
public:
    cSliderCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    // 6 starts dragging (and moves the value when already focused), 5 moves
    // it while focused and dragging, 7 ends dragging, 34 and 35 track the
    // focus; then the base handler.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // Places the thumb for the value; SetRect on the slider when it moves.
    void Refresh() override;
    // Strictly inside the track or the thumb.
    bool HitTest(float x, float y) const override;
    // The track.
    sRectF GetRect() const override;
    const char* GetClassName() const override;
    // Hidden or ignored, the slider can no longer hear the release that
    // would end a drag: the drag ends here instead.
    void Show(bool show) override;
    void Ignore(bool ignore) override;

    virtual sRectF GetTrackRect() const;
    virtual sRectF GetThumbRect() const;
    // Clamped to the range, then Refresh.
    virtual void SetValue(float value);
    virtual float GetValue() const;
    // A maximum below the minimum is raised to it; the value is clamped
    // again.
    virtual void SetRange(float min, float max);
    virtual float GetMin() const;
    virtual float GetMax() const;
    virtual void SetVertical(bool vertical);
    virtual bool IsVertical() const;

    bool IsFocused() const { return m_bFocused; }
    bool IsDragging() const { return m_bDragging; }

protected:
    float m_fMin;
    float m_fMax;
    float m_fValue;
    bool m_bVertical;
    bool m_bFocused;
    bool m_bDragging;

private:
    // The focus as the window holds it: a focus loss sent while the slider
    // was hidden never reached it.
    bool HasFocus() const;

    // Set while Refresh moves the thumb, so that a position that never
    // compares equal (NaN from a script's rectangle) cannot recurse.
    bool m_bPlacing;
};

// The drawn slider: a nine-part track frame and a thumb picture whose
// texture holds the normal thumb and, to its right, the hovered one.
class cSliderSysCtrl : public cSliderCtrl {
public:
    cSliderSysCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    // 32 sets hovered and plays "mouse_in", 33 clears it; then the slider's.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    void Move(float dx, float dy, int unused = 0) override;
    // The thumb's rectangle (its size counts; Refresh places it).
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    // The track.
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0) override;
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused = 0) override;
    // Part bits: 4 the track, 2 the thumb; 0 counts as both.
    void SetTexture(const std::string& textureName, int part = 0) override;
    // Moves track and thumb together to the anchored place. Through SetRect,
    // as other controls are placed, the thumb would take the track's size.
    void ApplyAnchor(const sIntRect& rect) override;
    const char* GetClassName() const override;

    sRectF GetTrackRect() const override;
    sRectF GetThumbRect() const override;

    bool IsHovered() const { return m_bHovered; }
    const cImageCtrl& GetThumb() const { return m_Thumb; }
    const cFrameCtrl& GetTrack() const { return m_Track; }

protected:
    cImageCtrl m_Thumb;
    cFrameCtrl m_Track;
    bool m_bHovered;

private:
    bool m_bAnchoring;
};

} // namespace qim
