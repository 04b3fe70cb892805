/*
 * Moves a float or int32 value toward a target at a constant speed. SetTarget and SetSpeed both go
 * through Restart, which turns the distance into a duration; Update then interpolates by elapsed
 * over duration and lands exactly on the target.
 */
#include "engine/tween.h"

#include <cmath>

#include "engine/math2d.h"

namespace qim {

namespace {

// Shorter runs than this finish on the spot.
const float kMinDuration = 0.0001f;

float Distance(float from, float to) { return to - from; }

// Without overflowing int32.
float Distance(int32_t from, int32_t to) {
    return static_cast<float>(static_cast<int64_t>(to) - static_cast<int64_t>(from));
}

float Between(float from, float to, float t) { return from + (to - from) * t; }

int32_t Between(int32_t from, int32_t to, float t) {
    // From 0 to 10 at a quarter of the duration gives 2.5, truncated to 2.
    return TruncToInt(Distance(from, to) * t + static_cast<float>(from));
}

} // namespace

template <typename T>
void cTween<T>::Restart() {
    m_Value = m_From;
    m_fElapsed = 0.0f;
    m_fDuration = std::fabs(Distance(m_From, m_To)) / m_fSpeed;
    // The negated test also catches a NaN duration (an infinite distance).
    if (!(m_fDuration >= kMinDuration)) {
        m_fDuration = 0.0f;
        m_Value = m_To;
    }
}

template <typename T>
void cTween<T>::SetTarget(T to) {
    m_From = m_Value;
    m_To = to;
    Restart();
}

template <typename T>
void cTween<T>::Reset(T v) {
    m_From = m_To = m_Value = v;
    m_fElapsed = m_fDuration = 0.0f;
}

template <typename T>
void cTween<T>::SetSpeed(float speed) {
    // Restart divides by the speed, so it must not be zero.
    m_fSpeed = speed == 0.0f ? 1.0f : speed;
    SetTarget(m_To);
}

template <typename T>
int cTween<T>::Update(float dt) {
    // The exact float comparison holds because finishing copies the duration into the elapsed
    // time. TWEEN_FINISHED is therefore reported once, and a run completed inside Restart reports
    // only TWEEN_IDLE.
    if (m_fElapsed == m_fDuration)
        return TWEEN_IDLE;
    m_fElapsed += dt;
    if (m_fElapsed >= m_fDuration) {
        m_Value = m_To;
        m_fElapsed = m_fDuration;
        return TWEEN_FINISHED;
    }
    m_Value = Between(m_From, m_To, m_fElapsed / m_fDuration);
    return TWEEN_RUNNING;
}

template struct cTween<float>;
template struct cTween<int32_t>;

} // namespace qim
