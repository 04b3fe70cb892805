/*
 * Creates, runs, resets and releases the Direct3D 8 device, with all its state in g_DX8. The order
 * is DX8SetDeviceWindow, DX8Create and DX8CreateDevice, then Begin, End and SwapBuffers for each
 * frame, and DX8ReleaseDevice and DX8Destroy at the end. SwapBuffers only notes that the device
 * was lost; the next Begin tests it and resets it when needed. The renderer works from a copy of
 * the device pointers and parameters, which has to be published again whenever they change.
 */
#include "engine/dx8.h"

#include "engine/log.h"
#include "engine/render.h"
#include "platform/host/host.h"

namespace qim {

cDX8State g_DX8;

namespace {

const char* const kSender = "DX8";
const char* const kAttemptSender = "  DX8";
const char* const kFrameSender = "cRender";

unsigned int Code(plat::HRes r) { return static_cast<unsigned int>(r); }

// The renderer's record still holds the old pointer after this, so callers follow up with
// PublishDeviceRecord.
void ReleaseDepthSurface() {
    if (g_DX8.m_pDepthSurface) {
        g_DX8.m_pDepthSurface->Release();
        g_DX8.m_pDepthSurface = nullptr;
    }
}

// Copies plain pointers and takes no reference. The record is only as current as the last call,
// which is why releasing the device publishes too, to hand over nulls.
void PublishDeviceRecord() {
    if (!g_pRender)
        return;
    cDeviceRecord& record = g_pRender->GetDeviceRecord();
    record.m_pDevice = g_DX8.m_pDevice;
    record.m_PresentParams = g_DX8.m_PresentParams;
    record.m_pDepthStencil = g_DX8.m_pDepthSurface;
}

// The back buffer follows the desktop: 32-bit gives A8R8G8B8 without a depth
// buffer, anything else R5G6B5 with an automatic D16 depth buffer when the
// adapter can pair them.
void ChooseFormats(uint32_t desktopFormat) {
    // Each path writes the format and both depth fields, because Begin calls this again on
    // parameters already in use and nothing of an earlier desktop format may remain.
    plat::PresentParams& pp = g_DX8.m_PresentParams;
    if (desktopFormat == plat::FMT_X8R8G8B8) {
        pp.BackBufferFormat = plat::FMT_A8R8G8B8;
        pp.EnableAutoDepthStencil = 0;
        pp.AutoDepthStencilFormat = plat::FMT_UNKNOWN;
        return;
    }
    pp.BackBufferFormat = plat::FMT_R5G6B5;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = plat::FMT_D16;
    // A failed check really switches the depth buffer off, as the warning
    // says: requesting it anyway can make every creation attempt fail, and
    // nothing draws with depth.
    if (plat::Failed(g_DX8.m_pD3D->CheckDeviceFormat(plat::kDefaultAdapter, plat::DEVTYPE_HAL, desktopFormat,
                                                     plat::USAGE_DEPTHSTENCIL, plat::RTYPE_SURFACE, plat::FMT_D16))) {
        Log(kSender, QIM_LOG_WARNING, "Device does not support stencilbuffer, disabling stencil buffer.");
        pp.EnableAutoDepthStencil = 0;
        pp.AutoDepthStencilFormat = plat::FMT_UNKNOWN;
    } else if (plat::Failed(g_DX8.m_pD3D->CheckDepthStencilMatch(plat::kDefaultAdapter, plat::DEVTYPE_HAL,
                                                                 desktopFormat, pp.BackBufferFormat, plat::FMT_D16))) {
        Log(kSender, QIM_LOG_WARNING,
            "Depth-stencil format is not compatible with display format, disabling stencil buffer.");
        pp.EnableAutoDepthStencil = 0;
        pp.AutoDepthStencilFormat = plat::FMT_UNKNOWN;
    }
}

} // namespace

// On failure the library can stay loaded and m_pLibrary set; DX8Destroy frees it.
bool DX8Create() {
    // A new device object starts with a usable device.
    g_DX8.m_bDeviceLost = false;
    g_DX8.m_bResetNeeded = false;
    g_DX8.m_pLibrary = plat::LoadGfxModule("d3d8.dll");
    if (!g_DX8.m_pLibrary) {
        LogError(kSender, "d3d8.dll not found");
        return false;
    }
    plat::GfxCreateProc create = plat::GetGfxProc(g_DX8.m_pLibrary, "Direct3DCreate8");
    if (!create)
        LogError(kSender, "Function Direct3DCreate8 not found in d3d8.dll");
    // A missing function also ends as a null object, so the check below covers both cases.
    g_DX8.m_pD3D = create ? create(plat::kGfxSdkVersion) : nullptr;
    if (!g_DX8.m_pD3D) {
        LogError(kSender, "Direct3DCreate8 return NULL. IDirect3D8 driver not found");
        return false;
    }
    return true;
}

// Starts from cleared parameters, so the window has to be in g_DX8 before this runs. False means
// there is no device object or the desktop mode could not be read.
bool DX8SetupPresentParams() {
    if (!g_DX8.m_pD3D)
        return false;
    g_DX8.m_PresentParams = plat::PresentParams{};
    plat::DisplayMode mode{};
    if (plat::Failed(g_DX8.m_pD3D->GetAdapterDisplayMode(plat::kDefaultAdapter, &mode)))
        return false;
    plat::PresentParams& pp = g_DX8.m_PresentParams;
    // In windowed mode a zero size makes Direct3D take the client area of the device window.
    pp.BackBufferWidth = 0;
    pp.BackBufferHeight = 0;
    // The copy swap effect chosen below works with exactly one back buffer.
    pp.BackBufferCount = 1;
    pp.MultiSampleType = plat::MULTISAMPLE_NONE;
    pp.SwapEffect = plat::SWAPEFFECT_COPY;
    pp.hDeviceWindow = g_DX8.m_pWindow;
    pp.Windowed = 1;
    ChooseFormats(mode.Format);
    return true;
}

bool DX8CreateDevice() {
    if (!DX8SetupPresentParams())
        return false;
    if (!g_DX8.m_pD3D) {
        LogError(kSender, "Direct3D driver not found");
        return false;
    }
    static const uint32_t kAttempts[3] = {plat::CREATE_HARDWARE_VERTEXPROCESSING, plat::CREATE_MIXED_VERTEXPROCESSING,
                                          plat::CREATE_SOFTWARE_VERTEXPROCESSING};
    // From hardware to software vertex processing, stopping at the first success: if hardware
    // fails and mixed works, attempts #0 and #1 are logged and #2 is not made. With a device
    // already present no attempt is made and that device is kept.
    for (int i = 0; i < 3 && !g_DX8.m_pDevice; ++i) {
        LogInfo(kAttemptSender, "Attempt #%i to create Direct3D device", i);
        plat::IDevice* device = nullptr;
        if (!plat::Failed(g_DX8.m_pD3D->CreateDevice(plat::kDefaultAdapter, plat::DEVTYPE_HAL, g_DX8.m_pWindow,
                                                     kAttempts[i], &g_DX8.m_PresentParams, &device)))
            g_DX8.m_pDevice = device;
        else if (device)
            device->Release();
    }
    if (!g_DX8.m_pDevice) {
        LogError(kSender, "Was not able to create Direct3D8 device");
        return false;
    }
    LogInfo(kAttemptSender, "Direct3D device created: %s", g_DX8.m_pDevice->Describe());
    // Missing caps are only a warning; the device stays in use.
    if (plat::Failed(g_DX8.m_pD3D->GetDeviceCaps(plat::kDefaultAdapter, plat::DEVTYPE_HAL, &g_DX8.m_Caps)))
        Log(kSender, QIM_LOG_WARNING, "Can't get Direct3D caps");
    // This is also what first hands the new device to the renderer. Its result is not needed,
    // since the device exists here.
    d3dRecreateDepthStencil();
    return true;
}

// Returns false only when there is no device. Failing to get a depth surface is logged and still
// returns true, with m_pDepthSurface left null.
bool d3dRecreateDepthStencil() {
    if (!g_DX8.m_pDevice)
        return false;
    ReleaseDepthSurface();
    const plat::PresentParams& pp = g_DX8.m_PresentParams;
    if (!pp.EnableAutoDepthStencil) {
        LogInfo(kSender, "Depth&stencil surface not used");
    } else {
        // The device's automatic depth buffer is fetched only for its size, which the extra
        // surface then copies.
        plat::ISurface* current = nullptr;
        plat::SurfaceDesc desc{};
        bool haveSize = !plat::Failed(g_DX8.m_pDevice->GetDepthStencilSurface(&current)) && current &&
                        !plat::Failed(current->GetDesc(&desc));
        // GetDepthStencilSurface adds a reference. Keeping it would leave a surface outstanding
        // and make a later Reset fail.
        if (current)
            current->Release();
        if (!haveSize) {
            Log(kSender, QIM_LOG_WARNING, "d3dRecreateDepthStencil. Can't get backbuffer surface");
        } else if (pp.BackBufferFormat == plat::FMT_R5G6B5) {
            plat::ISurface* surface = nullptr;
            if (plat::Failed(g_DX8.m_pDevice->CreateDepthStencilSurface(desc.Width, desc.Height, plat::FMT_D16,
                                                                        plat::MULTISAMPLE_NONE, &surface)) ||
                !surface)
                Log(kSender, QIM_LOG_WARNING, "d3dRecreateDepthStencil. Can't create 16bit depth&stencil surface");
            else
                g_DX8.m_pDepthSurface = surface;
        }
    }
    // Reached with or without a new surface, so the renderer does not keep the pointer released
    // above.
    PublishDeviceRecord();
    return true;
}

// End belongs only after a true result, since only then has a scene been opened. While
// m_bDeviceLost is set, the device is tested first, and each path but the last of that block gives
// up the frame.
bool Begin() {
    plat::IDevice* device = g_DX8.m_pDevice;
    if (!device)
        return false;
    if (g_DX8.m_bDeviceLost) {
        // Keeps the loop from spinning while the device cannot draw; it costs 100 ms on each pass
        // with the flag set.
        plat::Sleep(100);
        const plat::HRes state = device->TestCooperativeLevel();
        if (state == plat::kErrDeviceLost) {
            LogInfo(kSender, "Begin. TestCooperativeLevel return 'device lost'");
            return false;
        }
        // After a resize the device may well report that it is usable, so m_bResetNeeded forces
        // the reset. The flag is cleared before the attempt: if Reset fails, another one follows
        // only when the device itself answers 'not reset' or a new resize sets the flag.
        if (state == plat::kErrDeviceNotReset || g_DX8.m_bResetNeeded) {
            g_DX8.m_bResetNeeded = false;
            LogInfo(kSender, "Begin. TestCooperativeLevel return 'device not reset'");
            // Every surface of ours must be given back before a reset.
            ReleaseDepthSurface();
            PublishDeviceRecord();
            // The desktop format may have changed along with the loss, so the formats are chosen
            // anew. If the mode cannot be read, the previous ones are used.
            plat::DisplayMode mode{};
            if (g_DX8.m_pD3D && !plat::Failed(g_DX8.m_pD3D->GetAdapterDisplayMode(plat::kDefaultAdapter, &mode)))
                ChooseFormats(mode.Format);
            if (!plat::Failed(device->Reset(&g_DX8.m_PresentParams))) {
                d3dRecreateDepthStencil();
                // A reset discards the device's render states, so the renderer has to set its
                // defaults again.
                if (g_pRender)
                    g_pRender->SetHardwareDefaults();
            }
            // The lost flag stays: the next frame looks again and draws.
            return false;
        }
        if (plat::Failed(state)) {
            Log(kSender, QIM_LOG_WARNING, "Begin. TestCooperativeLevel return code: 0x%08X", Code(state));
            return false;
        }
        g_DX8.m_bDeviceLost = false;
    }
    const plat::HRes r = device->BeginScene();
    if (plat::Failed(r)) {
        Log(kSender, QIM_LOG_WARNING, "Begin. BeginScene failed. Return code: 0x%08X", Code(r));
        return false;
    }
    return true;
}

void End() {
    if (!g_DX8.m_pDevice)
        return;
    const plat::HRes r = g_DX8.m_pDevice->EndScene();
    if (plat::Failed(r))
        Log(kFrameSender, QIM_LOG_WARNING, "End. EndScene failed. Return code: 0x%08X", Code(r));
}

void SwapBuffers() {
    if (!g_DX8.m_pDevice)
        return;
    const plat::HRes r = g_DX8.m_pDevice->Present(nullptr, nullptr, nullptr, nullptr);
    // Taken after Present returns, whether it succeeded or not; FrameDue measures from here.
    g_DX8.m_iShownAt = plat::QueryPerformanceCounter();
    if (r == plat::kErrDeviceLost) {
        LogInfo(kFrameSender, "SwapBuffers. Device lost");
        g_DX8.m_bDeviceLost = true;
    } else if (plat::Failed(r)) {
        Log(kFrameSender, QIM_LOG_WARNING, "SwapBuffers. Present failed. Return code: 0x%08X", Code(r));
    }
}

// Skips a frame only when asked to, on a paced device and after a first frame has been shown; in
// all other cases the frame is due.
bool FrameDue(bool atRefreshOnly) {
    plat::IDevice* device = g_DX8.m_pDevice;
    if (!atRefreshOnly || !device || !device->IsPresentPaced() || g_DX8.m_iShownAt == 0)
        return true;
    plat::DisplayMode mode{};
    // An unknown or zero refresh rate counts as 60, which also avoids dividing by zero. With a
    // counter of 1,000,000 ticks a second, 60 Hz gives a period of 16,666 ticks.
    const uint32_t hz = !plat::Failed(device->GetDisplayMode(&mode)) && mode.RefreshRate > 0 ? mode.RefreshRate : 60;
    const int64_t period = plat::QueryPerformanceFrequency() / hz;
    return plat::QueryPerformanceCounter() - g_DX8.m_iShownAt >= period;
}

// The depth surface goes before the device that made it. A second call finds nulls and releases
// nothing.
void DX8ReleaseDevice() {
    ReleaseDepthSurface();
    if (g_DX8.m_pDevice) {
        g_DX8.m_pDevice->Release();
        g_DX8.m_pDevice = nullptr;
    }
    PublishDeviceRecord();
}

void DX8Destroy() {
    if (g_DX8.m_pDevice) {
        Log(kSender, QIM_LOG_WARNING, "DX8Destroy(). Device not freed!");
        // Letting the library go under a live device would leave the device
        // without its code: release it first.
        DX8ReleaseDevice();
    }
    // The object goes before the library, because its Release runs code from that library.
    if (g_DX8.m_pD3D) {
        g_DX8.m_pD3D->Release();
        g_DX8.m_pD3D = nullptr;
    }
    if (g_DX8.m_pLibrary) {
        plat::FreeGfxModule(g_DX8.m_pLibrary);
        g_DX8.m_pLibrary = nullptr;
    }
}

// Only stores the pointer; DX8SetupPresentParams copies it into the parameters, so a device that
// already exists is not moved to the new window.
void DX8SetDeviceWindow(SDL_Window* window) { g_DX8.m_pWindow = window; }

void DX8OnWindowResized(int width, int height) {
    if (g_DX8.m_pDevice)
        g_DX8.m_pDevice->OnWindowResized(width, height);
}

} // namespace qim
