#pragma once

// The window "talk": the dialogue the level screen plays through its talk
// operations. The two portraits stay opaque while each new line fades in
// (1/3 s); a click or a key moves the talk on, Escape asks whether to end
// it (No returns to the talk). A close hides the window two updates later,
// without fading out.

#include <cstdint>

#include "screens/base_wf.h"

class cFaceCtrl;

// The message box's id of the question whether to skip the talk.
const char kSkipTalkId[] = "skip_talk";

class cTalkWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    float GetFade() const { return m_fFade; }
    int GetCloseCountdown() const { return m_iCloseCountdown; }

private:
    int Render(qim::cWindow* window);
    // A key other than Escape, or a press: the next line or the end.
    void MoveOn();

    cFaceCtrl* m_pLeftFace = nullptr;
    cFaceCtrl* m_pRightFace = nullptr;
    float m_fFade = 0.0f;
    int m_iCloseCountdown = 0;
};
