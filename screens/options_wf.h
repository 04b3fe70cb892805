#pragma once

// The options window "options": sound and music volumes, full screen or a
// window, hints, the credits. It pauses the screen under it while it is up
// and goes back to the window that opened it (the main menu, or a level's
// pause menu).

#include <memory>
#include <string>

#include "screens/base_wf.h"

namespace qim {
class cCheckBoxSysCtrl;
class cSliderCtrl;
class cSound;
} // namespace qim

class cOptionsWF : public cBaseWF {
public:
    cOptionsWF();
    ~cOptionsWF() override;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // The window that opened the options: "btBack" returns there.
    const std::string& GetReturnWindow() const { return m_sReturnWindow; }

private:
    void OnShown(qim::cWindow* window);
    // True when the click was one of the window's own buttons.
    bool OnClick(qim::cWindow* window, intptr_t id);

    qim::cSliderCtrl* m_pSound = nullptr;
    qim::cSliderCtrl* m_pMusic = nullptr;
    qim::cCheckBoxSysCtrl* m_pWindowed = nullptr;
    qim::cCheckBoxSysCtrl* m_pHints = nullptr;
    // Plays while the sound volume is dragged, so that it is heard.
    std::unique_ptr<qim::cSound> m_pTestSound;
    std::string m_sReturnWindow;
    int32_t m_iReturnMode = 0;
};
