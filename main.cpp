/*
 * Registers the game layers, then runs the game on an SDL host.
 */
#include "platform/host/host.h"
#include "program_wiring.h"

int main() {
    RegisterGameLayers();
    plat::sdl::cSdlHost host;
    const int exitCode = qim::WinMain(DesktopSetup(host));
    plat::SetHostBackend(nullptr);
    return exitCode;
}
