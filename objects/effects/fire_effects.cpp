/*
 * Makes, steps and draws the particle effects for burning objects and computes the tint of their
 * pictures. MakeStoppedEffect takes the batch from the owner's widget, so an effect is made for
 * the widget the owner belongs to at that time. cFlames builds on these helpers: Create makes the
 * four effects, Ignite places and starts them, and Stop only ends emission, so Update and Render
 * must go on for the particles still alive.
 */
#include "objects/effects/fire_effects.h"

#include <algorithm>

#include "app/middle_services.h"
#include "engine/point_in_polygon.h"
#include "scene/object.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kDarkest = 0.3f;
const float kShrinkX = 12.0f;
const float kShrinkY = 16.0f;
const int kPolygonTries = 50;

qim::cRenderBatch* BatchOf(const cObject* owner) {
    cBaseWidget* widget = owner ? owner->GetOwner() : nullptr;
    return widget ? widget->GetSpriteBatch() : nullptr;
}

// Dividing by 32768 rather than 32767 keeps the result below 1.
float Chance() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

} // namespace

std::unique_ptr<cParticleEffect> MakeStoppedEffect(const cObject* owner, const std::string& info,
                                                   const std::string& options) {
    std::unique_ptr<cParticleEffect> effect(new cParticleEffect());
    effect->Create(BatchOf(owner), info, options);
    effect->StopEmission();
    return effect;
}

void StepEffect(cParticleEffect* effect, float dt) {
    if (effect)
        effect->Update(dt);
}

void RenderEffect(const cObject* owner, cParticleEffect* effect) {
    if (!effect)
        return;
    cBaseWidget* widget = owner ? owner->GetOwner() : nullptr;
    qim::Matrix4 view;
    // The identity matrix stands in when there is no widget to give a view.
    qim::MakeScaleMatrix(view, 1.0f, 1.0f, 1.0f);
    effect->Render(widget ? widget->GetViewMatrix() : view);
}

void StepColourFactor(float& factor, bool burning) {
    // From 1 down to 0.3 takes about 84 ticks, the way back about 21. The limits keep the factor
    // in the range that ScaleColour needs.
    if (burning)
        factor = std::max(kDarkest, factor - kTick / 4.0f);
    else
        factor = std::min(1.0f, factor + kTick);
}

uint32_t ScaleColour(uint32_t colour, float factor) {
    if (!(factor < 1.0f))
        return colour;
    // The cast cuts off the fraction: 0x80FF8040 at 0.5 gives 0xFF7F4020, with the old alpha
    // replaced by full.
    auto scale = [factor](uint32_t channel) { return static_cast<uint32_t>(static_cast<float>(channel) * factor); };
    const uint32_t r = scale((colour >> 16) & 0xFFu);
    const uint32_t g = scale((colour >> 8) & 0xFFu);
    const uint32_t b = scale(colour & 0xFFu);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

void cFlames::Create(const cObject* owner) {
    for (auto& effect : m_apEffects)
        effect = MakeStoppedEffect(owner, "fire", "ex=smoke");
}

void cFlames::Ignite(const cObject* owner) {
    const qim::sRectF frame = owner->GetRect(-1);
    const float left = frame.x + kShrinkX;
    const float width = frame.width - 2.0f * kShrinkX;
    const float top = frame.y + kShrinkY;
    const float height = frame.height - 2.0f * kShrinkY;
    const SpriteInfoEx* set = owner->GetAnimationSet();
    // Fewer than three points enclose no area, so the whole shrunk frame is used then.
    const bool polygon = set && set->m_pBounds && set->m_iBoundCount >= 3;
    std::vector<vec2> outline;
    if (polygon)
        for (int k = 0; k < set->m_iBoundCount; ++k)
            outline.push_back(
                vec2{owner->GetPosition().x + set->m_pBounds[k].x, owner->GetPosition().y + set->m_pBounds[k].y});
    for (int i = 0; i < kCount; ++i) {
        // The flames are a quarter of the height apart, starting at the largest y: with top 100
        // and height 80 they stand at 180, 160, 140 and 120.
        const float y = (top + height) - static_cast<float>(i) * height / 4.0f;
        vec2 point{left + Chance() * width, y};
        // Only x is drawn again, so each flame keeps its height. The loop ends after 50 draws even
        // where the outline has no room at that height, and the last point is then used as it is.
        for (int tries = 1; polygon && tries < kPolygonTries &&
                            !qim::PointInPolygon(outline.data(), static_cast<int>(outline.size()), point);
             ++tries)
            point.x = left + Chance() * width;
        if (!m_apEffects[i])
            continue;
        m_apEffects[i]->SetPosition(point);
        m_apEffects[i]->StartEmission();
    }
}

void cFlames::Stop() {
    for (auto& effect : m_apEffects)
        if (effect)
            effect->StopEmission();
}

void cFlames::Update(float dt) {
    for (auto& effect : m_apEffects)
        StepEffect(effect.get(), dt);
}

void cFlames::Render(const cObject* owner) {
    for (auto& effect : m_apEffects)
        RenderEffect(owner, effect.get());
}
