#pragma once

// The window "level_achieve": an unlocked achievement shown for five
// seconds over the level. The application fills its "image" and "name"
// and shows it; a new showing starts the five seconds again. Before it is
// drawn the application moves it clear of the result windows and the
// tutorial box, or takes it down to wait for them.

#include <cstdint>

#include "screens/base_wf.h"

class cAchievePopupWF : public cBaseWF {
public:
    static constexpr float kShowSeconds = 5.0f;
    // Taken down with less left, it has been seen and does not come again.
    static constexpr float kSeenSeconds = 1.0f;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    float GetSecondsLeft() const { return m_fSecondsLeft; }

private:
    float m_fSecondsLeft = 0.0f;
};
