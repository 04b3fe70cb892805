#pragma once

#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"

namespace qim {

// A control drawn from two parts it owns: a back part (a frame or an image)
// that gives its place, its texture and its hit area, and a label on it that
// takes the text, the font, the alignment and the colour. Every placing call
// goes to the back part and lays the label out again through Refresh.
// Base is the control class the result derives from, so callers see only
// that class.
template <class Base, class Back>
class cCompositeCtrl : public Base {
public:
    cCompositeCtrl(cWindow* owner, const std::string& name)
        : Base(owner, name),
          m_Label(nullptr, ""),
          m_Back(nullptr, "") {}

    void Move(float dx, float dy, int unused = 0) override {
        m_Label.Move(dx, dy, unused);
        m_Back.Move(dx, dy, unused);
        this->Refresh();
    }
    void SetRect(float x, float y, float w, float h, int unused = 0) override {
        m_Back.SetRect(x, y, w, h, unused);
        this->Refresh();
    }
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override {
        m_Back.SetUVRect(u, v, w, h, unused);
    }
    bool HitTest(float x, float y) const override { return m_Back.HitTest(x, y); }
    sRectF GetRect() const override { return m_Back.GetRect(); }
    void SetTexture(const std::string& textureName, int part = 0) override { m_Back.SetTexture(textureName, part); }
    void SetColor(float r, float g, float b, int variant = 0) override { m_Label.SetColor(r, g, b, variant); }
    // The label shows the text; the control keeps it as its own source text
    // too, so the locale message translates it.
    void SetText(const std::string& text, int unused = 0) override {
        m_Label.SetText(text, unused);
        this->Refresh();
        Base::SetText(text, unused);
    }
    void SetFont(const std::string& fontName, int unused = 0) override {
        m_Label.SetFont(fontName, unused);
        this->Refresh();
    }
    void SetAlign(int align, int unused = 0) override {
        m_Label.SetAlign(align, unused);
        this->Refresh();
    }

protected:
    cLabelCtrl m_Label;
    Back m_Back;
};

// The same on a nine-part frame, which also takes the frame's borders.
template <class Base>
class cFramedCtrl : public cCompositeCtrl<Base, cFrameCtrl> {
public:
    using cCompositeCtrl<Base, cFrameCtrl>::cCompositeCtrl;

    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0) override {
        this->m_Back.SetFrame(x, y, w, h, borderX, borderY, unused);
        this->Refresh();
    }
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused = 0) override {
        this->m_Back.SetUVFrame(u, v, w, h, borderU, borderV, unused);
    }
};

} // namespace qim
