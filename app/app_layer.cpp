#include "app/app_layer.h"

#include "app/garden.h"

void RegisterAppLayer() {
    // Nothing to install: the application object installs its own services
    // (SetMiddleServices) when it is made.
}

qim::cApplication* CreateApplication() { return CreateGarden(); }
