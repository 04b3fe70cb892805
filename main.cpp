#include "engine/platform_layer.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"

// The program: the platform layer's start-up on the desktop's window.
int main() {
    plat::sdl::cSdlHost host;
    qim::cPlatformSetup setup;
    setup.m_pBackend = &host;
    setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
    const int exitCode = qim::WinMain(setup);
    plat::SetHostBackend(nullptr);
    return exitCode;
}
