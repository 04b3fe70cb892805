#pragma once

// A sprite flying in a straight line over a set time, swelling towards its
// middle and turning on the way; at its end it stays drawn, fully turned,
// until its owner resets it. The map shows its star and coin pulses with it.

#include <memory>
#include <string>

#include "app/flying_sprite.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

class cSprite;

class cSpriteFlight : public FlyingSprite {
public:
    cSpriteFlight();
    ~cSpriteFlight();
    cSpriteFlight(const cSpriteFlight&) = delete;
    cSpriteFlight& operator=(const cSpriteFlight&) = delete;

    // A new looping sprite of that name from the start point; t = 0.
    void Setup(const std::string& sprite, const qim::vec2& from, const qim::vec2& to, float duration,
               float peakScale, float turn);
    // The sprite's frames, then the flight's time (never past its end).
    void Update(float dt);
    // Quads into the batch, without a flush; nothing when idle from the start.
    void Draw(qim::cRenderBatch* batch) const;
    // Start + (end - start) x t / duration; (0, 0) without a duration.
    qim::vec2 GetPosition() const;
    // The sprite goes; every field back to its empty value, peak scale 1.
    void Reset();

    bool HasSprite() const { return m_pSprite != nullptr; }
    float GetPeakScale() const { return m_fPeakScale; }
    float GetTurn() const { return m_fTurn; }
    // Scale and angle at the flight's current time.
    float GetScale() const;
    float GetAngle() const;

private:
    std::unique_ptr<cSprite> m_pSprite;
    qim::vec2 m_From;
    qim::vec2 m_To;
    float m_fPeakScale;
    float m_fTurn;
};
