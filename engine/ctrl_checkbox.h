#pragma once

#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_composite.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_label.h"

namespace qim {

// A box that toggles on a press, with its caption to the right. The box is
// a square of the control's height; its texture holds normal and hovered
// side by side, unchecked above checked. A change posts 49 (a = the new
// state, b = its id). A radio box is only ever checked by a click.
class cCheckBoxSysCtrl : public cCompositeCtrl<cCtrl, cImageCtrl> {
public:
    cCheckBoxSysCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // Squares the box to its height and puts the caption right of it, two
    // units higher. Laid out again, the squared box leaves the caption no
    // width; a left-aligned caption looks the same.
    void Refresh() override;
    // Over the box, or over the caption's text.
    bool HitTest(float x, float y) const override;
    const char* GetClassName() const override;

    // No message and no sound.
    virtual void SetChecked(bool checked);
    virtual bool IsChecked() const;
    virtual void SetRadio(bool radio);

    bool IsRadio() const { return m_bRadio; }
    bool IsHovered() const { return m_bHovered; }
    const cLabelCtrl& GetCaption() const { return m_Label; }
    const cImageCtrl& GetBox() const { return m_Back; }

protected:
    bool m_bChecked;
    bool m_bHovered;
    bool m_bRadio;
};

} // namespace qim
