#pragma once

// The drawing device of the process: the device library, loaded at run time,
// its device object, the one device and an optional extra depth surface. The
// device is created for the main window with three attempts, brackets every
// frame, is reset after a size or display change, and is released at the end.

#include "platform/gfx/gfx_device.h"

namespace qim {

struct cDX8State {
    plat::GfxModule* m_pLibrary = nullptr;
    plat::IGfx* m_pD3D = nullptr;
    plat::IDevice* m_pDevice = nullptr;
    plat::ISurface* m_pDepthSurface = nullptr; // kept by d3dRecreateDepthStencil
    plat::PresentParams m_PresentParams = {};  // for the creation and every reset
    plat::DeviceCaps m_Caps = {};
    // Set by SwapBuffers on a lost device and by the window procedure on every
    // resize and display change; cleared by Begin once the device is usable.
    bool m_bDeviceLost = false;
    // Set by the window procedure on every resize; cleared on a display change
    // and by Begin when it resets.
    bool m_bResetNeeded = false;
    // The window the device draws into; null draws into memory only.
    SDL_Window* m_pWindow = nullptr;
    // The performance counter when the last frame was shown; 0 before any.
    int64_t m_iShownAt = 0;
};

extern cDX8State g_DX8;

// Loads the library and creates the device object.
bool DX8Create();
// Fills the present parameters and creates the device.
bool DX8CreateDevice();
bool DX8SetupPresentParams();
// (Re)creates the depth surface and hands the device record to the renderer.
bool d3dRecreateDepthStencil();
// Starts a frame; false means: skip drawing this frame.
bool Begin();
void End();
void SwapBuffers();
// Whether this pass draws a frame. With atRefreshOnly (a loading screen at
// work) a frame that the paced display could not show yet is skipped: the
// pass only updates, instead of the present waiting a refresh each pass.
bool FrameDue(bool atRefreshOnly);
void DX8ReleaseDevice();
void DX8Destroy();

// Where the device draws; set before DX8CreateDevice.
void DX8SetDeviceWindow(SDL_Window* window);
// The main window's client area changed size. The device learns it from here
// (a device without a window has no other way); the reset follows in Begin.
void DX8OnWindowResized(int width, int height);

} // namespace qim
