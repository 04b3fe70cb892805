/*
 * Moves a sprite along a straight line and derives its position, scale and angle from one clock,
 * elapsed over duration. Setup starts a flight, Update advances the clock, and Draw works out the
 * pose anew from it, so no pose is stored. A duration of 0 or less means there is no flight, and
 * the getters then return neutral values instead of dividing by it.
 */
#include "app/flying_sprite.h"

#include <algorithm>
#include <cmath>

#include "app/sprite_frame_draw.h"

using qim::vec2;

namespace {

const float kPi = 3.14159265f;

} // namespace

void FlyingSprite::Setup(const std::string& sprite, const vec2& start, const vec2& end, float duration, float peakScale,
                         float rotationSpan) {
    m_Sprite = LoadSpriteInfo(sprite, true);
    m_Animation.Start(m_Sprite.m_iFrameCount, m_Sprite.m_fFps, ANIMATION_LOOP);
    m_bHasSprite = true;
    m_fElapsed = 0.0f;
    m_Start = start;
    m_End = end;
    m_fDuration = duration;
    m_fPeakScale = peakScale;
    m_fRotationSpan = rotationSpan;
}

void FlyingSprite::Update(float dt) {
    // The frames keep looping after arrival, since only the flight's clock stops.
    if (m_bHasSprite)
        m_Animation.Advance(dt);
    // The clamp sets elapsed to exactly the duration, which IsIdle relies on when it compares the
    // two with ==.
    if (m_fDuration > 0.0f && m_fElapsed < m_fDuration)
        m_fElapsed = std::min(m_fElapsed + dt, m_fDuration);
}

vec2 FlyingSprite::GetPosition() const {
    if (m_fDuration <= 0.0f)
        return vec2{0.0f, 0.0f};
    const float f = m_fElapsed / m_fDuration;
    return vec2{m_Start.x + (m_End.x - m_Start.x) * f, m_Start.y + (m_End.y - m_Start.y) * f};
}

float FlyingSprite::GetScale() const {
    if (m_fDuration <= 0.0f)
        return 1.0f;
    // Half a sine wave: scale 1 at both ends and the peak in the middle. With a peak of 1.5 a
    // quarter of the way gives 1 + 0.5 x 0.707, about 1.35.
    return 1.0f + (m_fPeakScale - 1.0f) * std::sin(kPi * m_fElapsed / m_fDuration);
}

float FlyingSprite::GetAngle() const { return m_fDuration <= 0.0f ? 0.0f : m_fRotationSpan * m_fElapsed / m_fDuration; }

void FlyingSprite::Draw(qim::cRenderBatch* batch) const {
    if (!m_bHasSprite || m_fDuration <= 0.0f)
        return;
    const float scale = GetScale();
    AddTransformedFrame(batch, m_Sprite, m_Animation.m_iFrame, GetAngle(), GetPosition(), vec2{scale, scale},
                        0xFFFFFFFFu);
}

void FlyingSprite::Reset() { *this = FlyingSprite(); }
