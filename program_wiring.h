#pragma once

// The program's start-up wiring, the one place where the layers meet, for
// main.cpp and for the benchmark that times the program's start: each layer
// above the engine installs what it implements of the interfaces below it,
// bottom up, before anything runs; then the platform layer starts on the
// desktop's window with the game's identity and application factory.
// Nothing is registered by static initialisers.

#include "app/app_layer.h"
#include "app/product_identity.h"
#include "engine/platform_layer.h"
#include "objects/objects_layer.h"
#include "platform/host/sdl/sdl_host.h"
#include "rules/rules_layer.h"
#include "scene/scene_layer.h"
#include "screens/screens_layer.h"

inline void RegisterGameLayers() {
    RegisterAppLayer();
    RegisterSceneLayer();
    RegisterObjectsLayer();
    RegisterRulesLayer();
    RegisterScreensLayer();
}

// The set-up of the game on the SDL host's window.
inline qim::cPlatformSetup DesktopSetup(plat::sdl::cSdlHost& host) {
    qim::cPlatformSetup setup;
    setup.m_pBackend = &host;
    setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
    setup.m_fnCreateApplication = &CreateApplication;
    setup.m_Identity = GetProductIdentity();
    return setup;
}
