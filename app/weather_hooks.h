#pragma once

// What the application object asks of the ambient weather particles, which
// live in the scene framework above it: to be set up once loading is
// complete (when the sprite batch and the weather textures exist), and to
// let go of the batch and the textures when the application object goes.
// The scene layer installs the weather's own hooks at start-up
// (RegisterSceneLayer, scene/weather_particles.h); until then
// (and in tests that install nothing) they do nothing.

namespace qim {
class cRenderBatch;
}

class cWeatherHooks {
public:
    virtual ~cWeatherHooks();

    virtual void InitWeather(qim::cRenderBatch* batch);
    virtual void ReleaseWeather();
};

// Never null: the installed hooks, or the default.
cWeatherHooks* GetWeatherHooks();
// Null goes back to the default. The caller keeps ownership.
void SetWeatherHooks(cWeatherHooks* hooks);
