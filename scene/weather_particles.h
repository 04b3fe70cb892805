#pragma once

// The one set of ambient particle systems of the program: rain, snow, stars
// (sparks and tails that the game throws) and the sun's rays. The scene
// layer keeps it; the application object has it take the sprite batch and
// its textures once loading is complete and let go of them when it goes
// (through the weather hooks the scene layer installs, app/weather_hooks.h).
// Every scene screen steps it once per frame, draws rain, snow and shine
// over its top layer and the stars over the GUI, and empties it when the
// scene is cleared.

#include <cstdint>

#include "app/weather_hooks.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/particle_system.h"

class cWeatherParticles {
public:
    cWeatherParticles();

    // Stores the batch in itself and the systems and looks the textures
    // "part_rain", "part_snow", "part_star" and "part_shine" up; a missing
    // one leaves its system untextured.
    void Init(qim::cRenderBatch* batch);
    // Every system emptied; the batch and the textures let go.
    void Release();
    // Rain, snow, stars, then shine.
    void Update(float dt);
    // After a scene's layer, with the scene's view matrix: layer 9 draws rain
    // and snow, then shine in screen space with additive blending (which
    // stays on); layer -1 draws the stars; other layers nothing.
    void RenderLayer(const qim::Matrix4& matrix, int layer);
    // The stars over the GUI, in screen space, additively; blending is off
    // afterwards.
    void RenderStars();
    void Clear();

    // The emitters stay their systems'; a caller may move them or finish
    // them (EMITTER_FINISHED) while the system holds them.
    ParticleEmitter* AddRain(const qim::vec2& point, float radius);
    ParticleEmitter* AddSnow(const qim::vec2& point, float radius);
    // At (0, 0) until the caller moves it.
    ParticleEmitter* AddFlyTail();
    // count per second (a burst of count - 1 or so when "star_spark" is
    // self-destructing; none for 0), colour 1 and 2 the colour (-1: white),
    // colour 3 black.
    ParticleEmitter* AddStarSpark(int count, const qim::vec2& point, uint32_t color, float radius);
    cOrbitEmitter* AddSunshine(float radius, const qim::vec2& point);

    qim::cRenderBatch* GetBatch() const { return m_pBatch; }
    cStreakParticleSystem& GetRain() { return m_Rain; }
    cParticleSystem& GetSnow() { return m_Snow; }
    cParticleSystem& GetStars() { return m_Stars; }
    cOrbitParticleSystem& GetShine() { return m_Shine; }

private:
    qim::cRenderBatch* m_pBatch;
    cStreakParticleSystem m_Rain;
    cParticleSystem m_Snow;
    cParticleSystem m_Stars;
    cOrbitParticleSystem m_Shine;
};

// The weather the scenes step and draw: one installed by a test, else the
// scene layer's own. Never null.
cWeatherParticles* GetWeatherParticles();
// The caller keeps ownership; null goes back to the scene layer's own.
void SetWeatherParticles(cWeatherParticles* weather);

// The hooks that set the weather up and let it go, for the scene layer to
// install.
cWeatherHooks* GetSceneWeatherHooks();
