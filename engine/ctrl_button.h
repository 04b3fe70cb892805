#pragma once

#include <cstdint>
#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"

namespace qim {

// A push button: a nine-part frame with a centred caption. Its texture
// holds four pictures of the UV rect's size one under another: normal,
// pressed, hovered, disabled. A press and a release without the pointer
// leaving in between post 48 (b = its id).
class cButtonSysCtrl : public cCtrl {
public:
    enum State : int32_t { STATE_NORMAL = 0, STATE_PRESSED = 1, STATE_HOVERED = 2 };

    cButtonSysCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // The caption fills the frame.
    void Refresh() override;
    void Move(float dx, float dy, int unused = 0) override;
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0) override;
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused = 0) override;
    bool HitTest(float x, float y) const override;
    sRectF GetRect() const override;
    void SetTexture(const std::string& textureName, int part = 0) override;
    void SetColor(float r, float g, float b, int variant = 0) override;
    // The caption's text; the button's first text stays its source text, so
    // the locale message translates the caption.
    void SetText(const std::string& text, int unused = 0) override;
    void SetFont(const std::string& fontName, int unused = 0) override;
    void SetAlign(int align, int unused = 0) override;
    const char* GetClassName() const override;

    // One picture for every state, disabled too.
    virtual void SetSingleFrame(bool single);

    int GetState() const { return m_iState; }
    bool IsSingleFrame() const { return m_bSingleFrame; }
    const cLabelCtrl& GetCaption() const { return m_Caption; }
    const cFrameCtrl& GetFramePart() const { return m_Frame; }

protected:
    int32_t m_iState;
    cLabelCtrl m_Caption;
    cFrameCtrl m_Frame;
    bool m_bSingleFrame;
};

} // namespace qim
