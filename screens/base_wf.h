#pragma once

// The common base of the game's window functions: a window fades in while
// shrinking from 110 % to its size, and fades out the same way before it is
// hidden (0.5 s each way); a window whose script lacks a control its
// function needs is marked broken and keeps only this behaviour (Escape
// still closes it). Every hidden window tells the application object, which
// follows up the message box's answer.

#include <cstdint>
#include <string>

#include "engine/window.h"

namespace qim {
class cCtrl;
}

class cBaseWF : public qim::cWindowFunction {
public:
    cBaseWF();

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;
    // Marks the window broken for good; a text is logged with the window's
    // name. 0, for a handler to return.
    virtual int ReportError(qim::cWindow* window, const std::string& text);
    // False when broken or while closing.
    virtual bool IsReady() const;

    float GetCurrent() const { return m_fCurrent; }
    float GetTarget() const { return m_fTarget; }
    bool IsBroken() const { return m_bBroken; }

protected:
    // The engine's drawing of the window with the world matrix scaled about
    // the middle of the GUI's virtual screen, then the matrix put back; 0.
    int RenderScaled(qim::cWindow* window, int kind, intptr_t a, intptr_t b, float scale);

    float m_fFrom;
    float m_fTarget;
    float m_fCurrent;
    float m_fSpeed;
    float m_fElapsed;
    float m_fDuration;
    bool m_bBroken;

private:
    void StartAnimation(float target);
};

// Modal windows keep the focused screen paused while they are up.
void RaisePauseCounter();
void LowerPauseCounter();

// The text of a control as the locale gives it: its source text looked up
// when that is a key ("[...]"), else as it stands.
std::string LocalizedSourceText(const qim::cCtrl* ctrl);
// The name of the control at that index of the window; "" out of range.
std::string ControlNameAt(const qim::cWindow* window, intptr_t index);
