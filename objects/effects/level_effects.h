#pragma once

// The effects a level screen owns and draws between its layers: the dust of
// an earthquake, the meteor shower, the pulsing markers (which the level
// objects reach through GetLevelEffects) and the two sprites the finish
// window flies over the windows (the star and the gold coin). The level
// screen owns one, made over its sprite batch with its meteor-impact
// handler, and installs it (SetLevelEffects) while it lives. It steps each
// record at its place in the level tick (by the tick's 1/30 s), the flights
// every frame, clears them with the level, calls RenderLayer from its layer
// hook after the objects of every layer and RenderFlights from its overlay.
// The level objects keep their own bars and flying goods; only the markers
// are reached through here.

#include <cstdint>

#include "app/flying_sprite.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "objects/effects/highlight_pulses.h"
#include "objects/effects/meteor_shower.h"
#include "objects/effects/tremble_smoke.h"
#include "scene/effect_layer.h"
#include "scene/light_spots.h"

// What the level lends the drawing of its layers besides the batch.
struct LevelLayerScene {
    // The axes the particles are laid along.
    qim::Matrix4 m_View;
    // The level's one-shot animations; drawn on layers 2 and 7 when set.
    cEffectLayer* m_pEffectLayer = nullptr;
    // The night lights, drawn on layer 8 at the strength when set.
    const LightSpotList* m_pLights = nullptr;
    float m_fLightStrength = 0.0f;
};

class cLevelEffects {
public:
    enum { FLIGHT_STAR = 0, FLIGHT_COIN = 1, FLIGHT_COUNT = 2 };

    // Every record over the batch (the application's when null); landings
    // go to the handler.
    explicit cLevelEffects(qim::cRenderBatch* batch = nullptr, MeteorShower::ImpactHandler onImpact = nullptr);
    cLevelEffects(const cLevelEffects&) = delete;
    cLevelEffects& operator=(const cLevelEffects&) = delete;

    // The reset between levels: no puffs, meteors or markers (ids from 1
    // again), both flights reset.
    void Clear();

    // Layer 2: the markers, then the effect layer; 7: the effect layer
    // again; 8: the dust, the meteors, then the night lights. Nothing on the
    // others (layer 9's lightning is the level's own).
    void RenderLayer(qim::cRenderBatch* batch, int layer, const LevelLayerScene& scene);

    // Both flights by the frame time.
    void UpdateFlights(float dt);
    // Above the windows: nothing while the interface is hidden; else alpha
    // blending, both flights, flushed.
    void RenderFlights(qim::cRenderBatch* batch);

    TrembleSmoke m_Smoke;
    MeteorShower m_Meteors;
    HighlightPulseList m_Highlights;
    FlyingSprite m_aFlights[FLIGHT_COUNT];
};

// Never null: the installed level's effects, or a set of the program's own
// that nothing draws (markers added while no level screen exists go there).
cLevelEffects* GetLevelEffects();
// Null goes back to the default. The caller keeps ownership.
void SetLevelEffects(cLevelEffects* effects);
