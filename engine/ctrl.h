#pragma once

// The base of every GUI control. A window (engine/window.h) owns its controls
// in creation order, draws them and hands them window messages; scripts and
// window functions set them up through the virtual operations below.
//
// Coordinates are GUI units of the 1366 by 768 virtual screen, y up. A
// rectangle is (x, y, width, height) with (x, y) the lower-left corner; the
// engine's controls hit-test strictly inside (x < px < x + w, y < py < y + h).

#include <cstdint>
#include <string>

#include "engine/math2d.h"
#include "engine/render.h"
#include "engine/render_batch.h"

namespace qim {

class cGUI;
class cWindow;

enum CtrlFlags : int32_t {
    CTRL_VISIBLE = 1,
    CTRL_DISABLED = 2,
    CTRL_IGNORED = 4, // no hit test, no input
    CTRL_SELECTED = 8,
};

// Anchor values (the same bits as align.Left and align.Right).
enum CtrlAnchor : int32_t {
    CTRL_ANCHOR_NONE = 0,
    CTRL_ANCHOR_LEFT = 1,
    CTRL_ANCHOR_RIGHT = 4,
};

// The bits of the script table "align".
enum CtrlAlign : int32_t {
    ALIGN_NONE = 0,
    ALIGN_LEFT = 1,
    ALIGN_CENTER = 2,
    ALIGN_RIGHT = 4,
    ALIGN_TOP = 8,
    ALIGN_MIDDLE = 16,
    ALIGN_BOTTOM = 32,
};

// A control's colour from three floats: each channel is the float times 255
// truncated toward zero, of which only the low 8 bits count; alpha is 255.
uint32_t MakeCtrlColor(float r, float g, float b);

// The engine core's sprite batch, which controls draw into; null without a
// core. Needs a real cGame, not the log's presence marker of the tests.
cRenderBatch* GetCtrlBatch();

// A point strictly inside a rectangle.
inline bool IsInsideRect(const sRectF& r, float x, float y) {
    return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
}

class cCtrl {
public:
    // With an owner the control joins the end of the owner's control vector
    // (its id is that index) and takes the owner's GUI manager; without one
    // (a part embedded in another control) it takes the engine core's.
    cCtrl(cWindow* owner, const std::string& name);
    virtual ~cCtrl();
    cCtrl(const cCtrl&) = delete;
    cCtrl& operator=(const cCtrl&) = delete;

    // The slots below keep one order for all controls. The trailing int of
    // several setters is the optional last number of the script call; the
    // engine's controls ignore it. Overrides keep the default arguments.

    // Into the engine core's sprite batch (GetCtrlBatch).
    virtual void Render();
    // 0 handled, 1 not handled. Base: keys (3) and characters (4) are not
    // handled; pointer entered (32) and left (33) go on to the owner
    // window's function as (window, msg, 0, id); everything else is handled.
    virtual int OnCtrlMessage(int msg, intptr_t a, intptr_t b);
    // Recomputes derived layout after a change.
    virtual void Refresh();
    virtual const std::string& GetName() const;
    virtual int GetId() const;
    virtual void Move(float dx, float dy, int unused = 0);
    virtual void SetRect(float x, float y, float w, float h, int unused = 0);
    virtual void SetUVRect(float u, float v, float w, float h, int unused = 0);
    virtual void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0);
    virtual void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused = 0);
    virtual void SetOffset(float x, float y);
    virtual bool HitTest(float x, float y) const;
    virtual sRectF GetRect() const;
    virtual void Show(bool show);
    virtual void Enable(bool enable);
    virtual void Ignore(bool ignore);
    virtual void SetSelected(bool selected);
    // True when any bit of the mask is set.
    virtual bool TestFlags(int mask) const;
    virtual void SetTexture(const std::string& textureName, int part = 0);
    virtual void SetColor(float r, float g, float b, int variant = 0);
    // Base: Refresh, then the first non-empty text becomes the source text
    // for good (the localisation key).
    virtual void SetText(const std::string& text, int unused = 0);
    virtual void SetFont(const std::string& fontName, int unused = 0);
    virtual void SetAlign(int align, int unused = 0);
    virtual void SetAnchor(int anchor);
    virtual int GetAnchor() const;
    // Re-places an anchored control for the renderer's current screen shape,
    // always from the rectangle it had at its first anchoring. The argument
    // is not used.
    virtual void ApplyAnchor(const sIntRect& rect);
    // The source text: the first non-empty text given to SetText.
    virtual std::string GetText() const;
    virtual const char* GetClassName() const;

    // How a window hands a message to a control: 1 (not handled) while the
    // control is hidden or ignored, else OnCtrlMessage.
    int DispatchMessage(int msg, intptr_t a, intptr_t b);

    cWindow* GetOwner() const { return m_pOwner; }
    cGUI* GetGUI() const { return m_pGUI; }
    int GetFlags() const { return m_iFlags; }
    const vec2& GetOffset() const { return m_Offset; }
    const sRectF& GetSavedRect() const { return m_SavedRect; }

protected:
    cWindow* m_pOwner;
    cGUI* m_pGUI;
    std::string m_sName;
    int32_t m_iFlags;
    int32_t m_iId;
    std::string m_sSourceText;
    int32_t m_iAnchor;
    sRectF m_SavedRect;
    // Set by the first ApplyAnchor of an anchored control; a width test
    // would take the rectangle again for controls narrower than one unit.
    bool m_bRectSaved;
    vec2 m_Offset;
};

} // namespace qim
