#pragma once

#include <cstdint>
#include <string>

#include "engine/ctrl.h"
#include "engine/ctrl_composite.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"

namespace qim {

// A push button: a nine-part frame with a centred caption (the label). Its
// texture holds four pictures of the UV rect's size one under another:
// normal, pressed, hovered, disabled. A press and a release without the pointer
// leaving in between post 48 (b = its id).
class cButtonSysCtrl : public cFramedCtrl<cCtrl> {
public:
    enum State : int32_t { STATE_NORMAL = 0, STATE_PRESSED = 1, STATE_HOVERED = 2 };

    cButtonSysCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // The caption fills the frame.
    void Refresh() override;
    const char* GetClassName() const override;

    // One picture for every state, disabled too.
    virtual void SetSingleFrame(bool single);

    int GetState() const { return m_iState; }
    // The look of a state, for a window that makes a button flash.
    void SetState(int32_t state) { m_iState = state; }
    bool IsSingleFrame() const { return m_bSingleFrame; }
    const cLabelCtrl& GetCaption() const { return m_Label; }
    const cFrameCtrl& GetFramePart() const { return m_Back; }

protected:
    int32_t m_iState;
    bool m_bSingleFrame;
};

} // namespace qim
