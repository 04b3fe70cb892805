#pragma once

// One-shot frame animations at a point and fireworks: salvos of five bursts
// of the animation "effect_firework" at random points around a centre, with
// an optional sound. Its owner (the level, the map, a window, an object)
// steps it by 1/30 s in its fixed tick and draws it where it wants it.

#include <cstdint>
#include <list>
#include <string>

#include "app/sprite_lookup.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

struct EffectAnimation {
    float m_fElapsed = 0.0f;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    // Texture, frames, pivots and sizes of the sprite as it was started.
    SpriteInfoEx m_Sprite;
    int32_t m_iFrameCount = 0;
    // 1 / frames per second; 0 for a sprite without a rate.
    float m_fFrameTime = 0.0f;
};

struct FireworksEmitter {
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fSpread = 0.0f;
    int32_t m_iBurstsLeft = 5;
    float m_fPeriod = 0.0f;
    // The first burst comes at the next step.
    float m_fTimer = 0.0f;
    std::string m_sSoundPrefix;
    // 0 every burst; n > 0 every burst whose bursts-left count is a multiple
    // of n + 1; negative never.
    int32_t m_iSoundEvery = 0;
};

class cEffectLayer {
public:
    static constexpr int32_t kBurstsPerSalvo = 5;

    // Nothing for a sprite without texture (the lookup logs the name).
    void PlayAnimation(const std::string& sprite, const qim::vec2& point);
    void AddFireworks(float spread, const qim::vec2& centre, float period, const std::string& soundPrefix,
                      int32_t soundEvery);
    // The animations, then the fireworks.
    void Update(float dt);
    void UpdateAnimations(float dt);
    // Empties the batch, draws every animation's current frame, flushes.
    void Render(qim::cRenderBatch* batch);
    // Adds the frames to the batch as it is.
    void RenderAnimations(qim::cRenderBatch* batch);
    void Clear();

    const std::list<EffectAnimation>& GetAnimations() const { return m_Animations; }
    const std::list<FireworksEmitter>& GetFireworks() const { return m_Fireworks; }

    // The firework burst's sprite.
    static const char* const kFireworkSprite;

private:
    void UpdateFireworks(float dt);

    std::list<EffectAnimation> m_Animations;
    std::list<FireworksEmitter> m_Fireworks;
};
