#pragma once

// The timers of the level's timed bonuses, one for each kind: the seconds
// left of a running bonus, -1 for one that is not running; a new level
// starts with none running.

#include <cstdint>

class cBonusTimers {
public:
    static constexpr int32_t kKinds = 10;

    // -1 for a kind outside the table.
    float GetSeconds(int32_t kind) const { return kind >= 0 && kind < kKinds ? m_afSeconds[kind] : -1.0f; }
    bool IsRunning(int32_t kind) const { return GetSeconds(kind) >= 0.0f; }
    void Start(int32_t kind, float seconds) { m_afSeconds[kind] = seconds; }
    void Stop(int32_t kind) { m_afSeconds[kind] = -1.0f; }
    // Each running timer down by the seconds; onEnd(kind) for each that ran
    // out, in the order of the kinds, once it reads stopped.
    template <class OnEnd>
    void Tick(float seconds, OnEnd onEnd) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            if (m_afSeconds[kind] < 0.0f)
                continue;
            m_afSeconds[kind] -= seconds;
            if (m_afSeconds[kind] <= 0.0f) {
                m_afSeconds[kind] = -1.0f;
                onEnd(kind);
            }
        }
    }

private:
    float m_afSeconds[kKinds] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
};
