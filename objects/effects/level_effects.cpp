/*
 * Groups the effects drawn between a level's layers and gives objects one place to reach them.
 * RenderLayer picks the effects for a layer, and the order of calls inside a case decides what
 * lies on top. The dust, meteors and markers use the batch given at construction, while the effect
 * layer, lights and flights use the one passed to the call.
 */
#include "objects/effects/level_effects.h"

#include "engine/draw2d.h"
#include "engine/game.h"

namespace {

// Borrowed, not owned; null selects the default set.
cLevelEffects* g_pInstalled = nullptr;

} // namespace

cLevelEffects::cLevelEffects(qim::cRenderBatch* batch, MeteorShower::ImpactHandler onImpact)
    : m_Smoke(batch),
      m_Meteors(batch, std::move(onImpact)),
      m_Highlights(batch) {}

void cLevelEffects::Clear() {
    m_Smoke.Clear();
    m_Meteors.Clear();
    m_Highlights.Clear();
    for (FlyingSprite& flight : m_aFlights)
        flight.Reset();
}

void cLevelEffects::RenderLayer(qim::cRenderBatch* batch, int layer, const LevelLayerScene& scene) {
    switch (layer) {
    case 2:
        // Needs no check of the batch argument, since the markers look up their own.
        m_Highlights.Draw();
        if (scene.m_pEffectLayer && batch)
            scene.m_pEffectLayer->Render(batch);
        break;
    case 7:
        if (scene.m_pEffectLayer && batch)
            scene.m_pEffectLayer->Render(batch);
        break;
    case 8:
        m_Smoke.Draw(scene.m_View);
        m_Meteors.Draw(scene.m_View);
        if (scene.m_pLights && batch)
            RenderLightSpots(*scene.m_pLights, scene.m_fLightStrength, batch);
        break;
    default:
        break;
    }
}

void cLevelEffects::UpdateFlights(float dt) {
    for (FlyingSprite& flight : m_aFlights)
        flight.Update(dt);
}

void cLevelEffects::RenderFlights(qim::cRenderBatch* batch) {
    // Without a game object the interface counts as shown.
    if (!batch || (qim::g_pGame && qim::g_pGame->m_bHideGui))
        return;
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    batch->Clear();
    for (const FlyingSprite& flight : m_aFlights)
        flight.Draw(batch);
    batch->Flush();
}

cLevelEffects* GetLevelEffects() {
    // Made once and kept to the end: it may hold textures, which must not
    // outlive the engine in a static destructor.
    static cLevelEffects* s_pDefault = new cLevelEffects();
    return g_pInstalled ? g_pInstalled : s_pDefault;
}

// Whoever installs a set must call this with null or another set before destroying it, or
// GetLevelEffects would return a dangling pointer.
void SetLevelEffects(cLevelEffects* effects) { g_pInstalled = effects; }
