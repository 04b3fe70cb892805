#include "engine/tween.h"

#include <cmath>

#include "engine/math2d.h"

namespace qim {

namespace {

// Shorter runs than this finish on the spot.
const float kMinDuration = 0.0001f;

// The difference as a float, without overflowing int32.
float IntDistance(int32_t from, int32_t to) {
    return static_cast<float>(static_cast<int64_t>(to) - static_cast<int64_t>(from));
}

} // namespace

void FloatTween::Restart() {
    m_fValue = m_fFrom;
    m_fElapsed = 0.0f;
    m_fDuration = std::fabs(m_fTo - m_fFrom) / m_fSpeed;
    // The negated test also catches a NaN duration (an infinite distance).
    if (!(m_fDuration >= kMinDuration)) {
        m_fDuration = 0.0f;
        m_fValue = m_fTo;
    }
}

void FloatTween::SetTarget(float to) {
    m_fFrom = m_fValue;
    m_fTo = to;
    Restart();
}

void FloatTween::Reset(float v) {
    m_fFrom = m_fTo = m_fValue = v;
    m_fElapsed = m_fDuration = 0.0f;
}

void FloatTween::SetSpeed(float speed) {
    m_fSpeed = speed == 0.0f ? 1.0f : speed;
    SetTarget(m_fTo);
}

int FloatTween::Update(float dt) {
    if (m_fElapsed == m_fDuration)
        return TWEEN_IDLE;
    m_fElapsed += dt;
    if (m_fElapsed >= m_fDuration) {
        m_fValue = m_fTo;
        m_fElapsed = m_fDuration;
        return TWEEN_FINISHED;
    }
    m_fValue = m_fFrom + (m_fTo - m_fFrom) * (m_fElapsed / m_fDuration);
    return TWEEN_RUNNING;
}

void IntTween::Restart() {
    m_iValue = m_iFrom;
    m_fElapsed = 0.0f;
    m_fDuration = std::fabs(IntDistance(m_iFrom, m_iTo)) / m_fSpeed;
    if (!(m_fDuration >= kMinDuration)) {
        m_fDuration = 0.0f;
        m_iValue = m_iTo;
    }
}

void IntTween::SetTarget(int32_t to) {
    m_iFrom = m_iValue;
    m_iTo = to;
    Restart();
}

void IntTween::Reset(int32_t v) {
    m_iFrom = m_iTo = m_iValue = v;
    m_fElapsed = m_fDuration = 0.0f;
}

void IntTween::SetSpeed(float speed) {
    m_fSpeed = speed == 0.0f ? 1.0f : speed;
    SetTarget(m_iTo);
}

int IntTween::Update(float dt) {
    if (m_fElapsed == m_fDuration)
        return TWEEN_IDLE;
    m_fElapsed += dt;
    if (m_fElapsed >= m_fDuration) {
        m_iValue = m_iTo;
        m_fElapsed = m_fDuration;
        return TWEEN_FINISHED;
    }
    m_iValue = TruncToInt(IntDistance(m_iFrom, m_iTo) * (m_fElapsed / m_fDuration) + static_cast<float>(m_iFrom));
    return TWEEN_RUNNING;
}

} // namespace qim
