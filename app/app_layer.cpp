#include "app/app_layer.h"

void RegisterAppLayer() {
    // Nothing yet: the application object installs its own services
    // (SetMiddleServices) when it is made.
}

qim::cApplication* CreateApplication() {
    // The application object is not built yet; the engine runs alone.
    return nullptr;
}
