#pragma once

// The level's clock: the time played against the limit with its two alarms,
// and the 10-second income cycle; a new level starts from the defaults.

struct sLevelClock {
    float m_fElapsed = 0.0f;
    float m_fTimeLimit = 0.0f;
    float m_fIncomeCycle = 0.0f;
    bool m_bAlarmMaxTime = false;
    bool m_bAlarmLimit = false;
};
