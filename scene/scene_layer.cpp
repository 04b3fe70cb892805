#include "scene/scene_layer.h"

#include "app/weather_hooks.h"
#include "scene/weather_particles.h"

void RegisterSceneLayer() {
    // The scene's screens are made by the screen factory that the screens
    // layer installs; the application object sets the weather up through
    // these hooks.
    SetWeatherHooks(GetSceneWeatherHooks());
}
