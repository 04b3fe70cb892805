/*
 * Moves, scales and turns a sprite along a straight path as a function of elapsed time. Setup
 * starts the clock, Update advances it, and the getters that Draw uses derive everything from
 * elapsed time over duration. A duration of 0 marks the idle state, which also keeps them from
 * dividing by zero.
 */
#include "screens/sprite_flight.h"

#include <algorithm>
#include <cmath>

#include "scene/frame_animation.h"
#include "scene/sprite.h"

namespace {

const float kPi = 3.14159265f;

} // namespace

cSpriteFlight::cSpriteFlight() : m_From{0.0f, 0.0f}, m_To{0.0f, 0.0f}, m_fPeakScale(1.0f), m_fTurn(0.0f) {}

// Defined here because deleting the sprite needs the full cSprite type, which the header only
// declares.
cSpriteFlight::~cSpriteFlight() = default;

void cSpriteFlight::Setup(const std::string& sprite, const qim::vec2& from, const qim::vec2& to, float duration,
                          float peakScale, float turn) {
    m_pSprite.reset(new cSprite());
    m_pSprite->Init(sprite, ANIMATION_LOOP, true);
    m_fElapsed = 0.0f;
    m_From = from;
    m_To = to;
    m_fDuration = duration;
    m_fPeakScale = peakScale;
    m_fTurn = turn;
}

void cSpriteFlight::Update(float dt) {
    // Runs even after the flight has ended, so the sprite keeps animating at its end point.
    if (m_pSprite)
        m_pSprite->m_Animation.Advance(dt);
    if (m_fDuration > 0.0f && m_fElapsed < m_fDuration)
        m_fElapsed = std::min(m_fElapsed + dt, m_fDuration);
}

float cSpriteFlight::GetScale() const {
    if (m_fDuration <= 0.0f)
        return 1.0f;
    // Half a sine wave: with a peak of 1.5 the scale is 1 at the start, about 1.35 at a quarter,
    // 1.5 halfway and 1 again at the end.
    return 1.0f + (m_fPeakScale - 1.0f) * std::sin(kPi * m_fElapsed / m_fDuration);
}

float cSpriteFlight::GetAngle() const { return m_fDuration <= 0.0f ? 0.0f : m_fTurn * m_fElapsed / m_fDuration; }

qim::vec2 cSpriteFlight::GetPosition() const {
    if (m_fDuration <= 0.0f)
        return qim::vec2{0.0f, 0.0f};
    const float f = m_fElapsed / m_fDuration;
    return qim::vec2{m_From.x + (m_To.x - m_From.x) * f, m_From.y + (m_To.y - m_From.y) * f};
}

void cSpriteFlight::Draw(qim::cRenderBatch* batch) const {
    if (!m_pSprite || m_fDuration <= 0.0f || !batch)
        return;
    const float scale = GetScale();
    m_pSprite->DrawTransformed(GetAngle(), batch, GetPosition(), qim::vec2{scale, scale}, 0xFFFFFFFFu);
}

void cSpriteFlight::Reset() {
    m_pSprite.reset();
    m_fElapsed = 0.0f;
    m_fDuration = 0.0f;
    m_From = qim::vec2{0.0f, 0.0f};
    m_To = qim::vec2{0.0f, 0.0f};
    m_fPeakScale = 1.0f;
    m_fTurn = 0.0f;
}
