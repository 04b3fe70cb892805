#pragma once

// One sprite flying in a straight line over a set time, swelling towards
// the middle of its flight and turning on the way: the star and the coin of
// the finish window and of the level map. Its owner steps it by the frame
// time, draws it into a batch without flushing, and resets it when done.

#include <cstdint>
#include <string>

#include "app/frame_animation.h"
#include "app/sprite_lookup.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

struct FlyingSprite {
    float m_fElapsed = 0.0f;
    // The sprite's record and its looping frame counter, while it has one.
    bool m_bHasSprite = false;
    SpriteInfoEx m_Sprite;
    cFrameAnimation m_Animation;
    qim::vec2 m_Start = {0.0f, 0.0f};
    qim::vec2 m_End = {0.0f, 0.0f};
    // 0: idle, nothing to fly.
    float m_fDuration = 0.0f;
    float m_fPeakScale = 1.0f;
    // Radians turned over the whole flight.
    float m_fRotationSpan = 0.0f;

    // A new flight from the start: the old sprite let go, the new one
    // looping (its texture loaded now), elapsed 0.
    void Setup(const std::string& sprite, const qim::vec2& start, const qim::vec2& end, float duration, float peakScale,
               float rotationSpan);
    // The sprite's frames advance by dt; the flight too, up to its duration.
    void Update(float dt);
    // At f = elapsed / duration: the point f of the way, the scale
    // 1 + (peak - 1) sin(pi f), turned by span x f, white. At its end it
    // stays drawn at the end point. Nothing without a sprite or a duration.
    void Draw(qim::cRenderBatch* batch) const;
    // The point f of the way; (0, 0) without a duration.
    qim::vec2 GetPosition() const;
    // The scale and the angle at the flight's current time (1 and 0 without
    // a duration).
    float GetScale() const;
    float GetAngle() const;
    // Never started (duration 0), or arrived.
    bool IsIdle() const { return m_fDuration == 0.0f || m_fElapsed == m_fDuration; }
    // No sprite, everything zero, peak scale 1.
    void Reset();
};
