#pragma once

#include <cstdint>

namespace qim {

// What Update reports.
enum TweenState : int { TWEEN_IDLE = 0, TWEEN_RUNNING = 1, TWEEN_FINISHED = 2 };

// A value moving linearly from m_From to m_To at m_fSpeed units per second.
// Idle exactly when the elapsed time equals the duration. On integers the
// running value is truncated toward zero.
template <typename T>
struct cTween {
    T m_From = T();
    T m_To = T();
    T m_Value = T();
    float m_fSpeed = 1.0f;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;

    cTween() = default;
    explicit cTween(float speed) { SetSpeed(speed); }

    // From the current value toward to.
    void SetTarget(T to);
    // Jumps to v and stops; the speed is kept.
    void Reset(T v);
    // 0 counts as 1; the run restarts from the current value.
    void SetSpeed(float speed);
    // Runs again from m_From toward m_To.
    void Restart();
    int Update(float dt);
};

extern template struct cTween<float>;
extern template struct cTween<int32_t>;

using FloatTween = cTween<float>;
using IntTween = cTween<int32_t>;

} // namespace qim
