/*
 * Plays one-shot sprite animations and spawns them in salvos for fireworks. PlayAnimation puts an
 * entry with its own copy of the sprite record in a list, and a due emitter calls the same method
 * for its burst, so both kinds end up in the one list that is drawn. Update ages and drops the
 * entries, and RenderAnimations derives the frame from the age alone, so drawing never advances
 * anything.
 */
#include "scene/effect_layer.h"

#include <cmath>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"

using qim::vec2;

const char* const cEffectLayer::kFireworkSprite = "effect_firework";

namespace {

// The frame an animation shows now; a sprite without a rate shows frame 0
// until its first step removes it.
int CurrentFrame(const EffectAnimation& animation) {
    if (animation.m_fFrameTime <= 0.0f)
        return 0;
    // At 10 frames per second the frame time is 0.1, so an age of 0.25 gives 2.5 and shows frame
    // 2.
    return qim::TruncToInt(animation.m_fElapsed / animation.m_fFrameTime);
}

bool HasEnded(const EffectAnimation& animation) {
    if (animation.m_fFrameTime <= 0.0f)
        return true;
    // Ten frames of 0.1 s end at an age of 1 s; the test keeps the frame index of what survives a
    // step below the frame count.
    return animation.m_fElapsed / animation.m_fFrameTime >= static_cast<float>(animation.m_iFrameCount);
}

// One draw of the application's generator as a number in [0, 1).
float RandomUnit() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

} // namespace

void cEffectLayer::PlayAnimation(const std::string& sprite, const vec2& point) {
    const SpriteInfoEx info = GetSpriteInfoEx(sprite, true);
    if (!info.m_pTexture)
        return;
    EffectAnimation animation;
    animation.m_fX = point.x;
    animation.m_fY = point.y;
    animation.m_Sprite = info;
    animation.m_iFrameCount = info.m_iFrameCount;
    animation.m_fFrameTime = info.m_fFps > 0.0f ? 1.0f / info.m_fFps : 0.0f;
    m_Animations.push_back(animation);
}

void cEffectLayer::AddFireworks(float spread, const vec2& centre, float period, const std::string& soundPrefix,
                                int32_t soundEvery) {
    FireworksEmitter emitter;
    emitter.m_fX = centre.x;
    emitter.m_fY = centre.y;
    emitter.m_fSpread = spread;
    emitter.m_iBurstsLeft = kBurstsPerSalvo;
    emitter.m_fPeriod = period;
    emitter.m_sSoundPrefix = soundPrefix;
    emitter.m_iSoundEvery = soundEvery;
    m_Fireworks.push_back(emitter);
}

void cEffectLayer::Update(float dt) {
    // Animations go first, so a burst started by the fireworks in this step keeps age 0 and is
    // drawn from its first frame.
    UpdateAnimations(dt);
    UpdateFireworks(dt);
}

void cEffectLayer::UpdateAnimations(float dt) {
    for (auto it = m_Animations.begin(); it != m_Animations.end();) {
        it->m_fElapsed += dt;
        if (HasEnded(*it))
            it = m_Animations.erase(it);
        else
            ++it;
    }
}

void cEffectLayer::UpdateFireworks(float dt) {
    for (auto it = m_Fireworks.begin(); it != m_Fireworks.end();) {
        FireworksEmitter& emitter = *it;
        emitter.m_fTimer -= dt;
        if (emitter.m_fTimer > 0.0f) {
            ++it;
            continue;
        }
        const float r1 = RandomUnit();
        const float r2 = RandomUnit();
        // With centre 100, spread 40 and a draw of 0.75 this gives 100 - 40 + 60 = 120; the burst
        // falls in a square with sides of twice the spread.
        const vec2 burst{emitter.m_fX - emitter.m_fSpread + r1 * 2.0f * emitter.m_fSpread,
                         emitter.m_fY - emitter.m_fSpread + r2 * 2.0f * emitter.m_fSpread};
        PlayAnimation(kFireworkSprite, burst);
        const int32_t every = emitter.m_iSoundEvery;
        // The count is tested before it is lowered, so a salvo sees 5, 4, 3, 2, 1: with 1 the
        // second and fourth bursts sound, with 4 only the first.
        if (every == 0 || (every > 0 && emitter.m_iBurstsLeft % (every + 1) == 0)) {
            const int32_t variant = GetMiddleServices()->Random(0, 32767) % 3;
            qim::cSound sound(emitter.m_sSoundPrefix + FormatString("%i", variant));
            sound.Play(false);
        }
        if (emitter.m_iBurstsLeft > 0)
            --emitter.m_iBurstsLeft;
        if (emitter.m_iBurstsLeft > 0) {
            // The timer restarts from the full period, so any overshoot is dropped and a step
            // fires at most one burst per emitter.
            emitter.m_fTimer = emitter.m_fPeriod;
            ++it;
        } else {
            it = m_Fireworks.erase(it);
        }
    }
}

void cEffectLayer::Render(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    batch->Clear();
    RenderAnimations(batch);
    batch->Flush();
}

void cEffectLayer::RenderAnimations(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    for (const EffectAnimation& animation : m_Animations) {
        const int k = CurrentFrame(animation);
        const SpriteInfoEx& sprite = animation.m_Sprite;
        // A sprite with no frames is skipped here too, since index 0 is not below a count of 0.
        if (k < 0 || k >= sprite.m_iFrameCount || !sprite.m_pFrames || !sprite.m_pPivots || !sprite.m_pSizes)
            continue;
        const vec2& pivot = sprite.m_pPivots[k];
        const vec2& size = sprite.m_pSizes[k];
        const qim::sRectF rect{std::floor(animation.m_fX - pivot.x), std::floor(animation.m_fY - pivot.y),
                               std::floor(size.x), std::floor(size.y)};
        batch->AddQuad(sprite.m_pTexture, sprite.m_pFrames[k], rect, 0xFFFFFFFFu);
    }
}

void cEffectLayer::Clear() {
    m_Animations.clear();
    m_Fireworks.clear();
}
