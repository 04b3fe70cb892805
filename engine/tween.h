#pragma once

#include <cstdint>

namespace qim {

// What Update reports.
enum TweenState : int { TWEEN_IDLE = 0, TWEEN_RUNNING = 1, TWEEN_FINISHED = 2 };

// A float moving linearly from m_fFrom to m_fTo at m_fSpeed units per second.
// Idle exactly when the elapsed time equals the duration.
struct FloatTween {
    float m_fFrom = 0.0f;
    float m_fTo = 0.0f;
    float m_fValue = 0.0f;
    float m_fSpeed = 1.0f;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;

    FloatTween() = default;
    explicit FloatTween(float speed) { SetSpeed(speed); }

    // From the current value toward to.
    void SetTarget(float to);
    // Jumps to v and stops; the speed is kept.
    void Reset(float v);
    // 0 counts as 1; the run restarts from the current value.
    void SetSpeed(float speed);
    // Runs again from m_fFrom toward m_fTo.
    void Restart();
    int Update(float dt);
};

// The same on integers; the running value is truncated toward zero.
struct IntTween {
    int32_t m_iFrom = 0;
    int32_t m_iTo = 0;
    int32_t m_iValue = 0;
    float m_fSpeed = 1.0f;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;

    IntTween() = default;
    explicit IntTween(float speed) { SetSpeed(speed); }

    void SetTarget(int32_t to);
    void Reset(int32_t v);
    void SetSpeed(float speed);
    void Restart();
    int Update(float dt);
};

} // namespace qim
