#pragma once

// A sprite of the level effects that flies over a set time. The level's
// effects own the rest of its state; what others ask of it is whether it is
// still on its way.

struct FlyingSprite {
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;

    // Never started (duration 0), or arrived.
    bool IsIdle() const { return m_fDuration == 0.0f || m_fElapsed == m_fDuration; }
};
