#include "scene/scene_layer.h"

void RegisterSceneLayer() {
    // Nothing yet: the scene's screens are made by the screen factory that
    // the screens layer installs.
}
