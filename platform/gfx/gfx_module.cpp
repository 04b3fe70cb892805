// The device object and its library: what the engine loads by name, and the
// three creation attempts (OpenGL 3.3 core, a lower OpenGL, the software
// device shown through the window's surface).

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/soft/soft_device.h"

namespace plat {

namespace {

// Guards both g_Config and g_Override. It is not recursive, so code that holds it must not call
// GetGfxConfig or the setters.
std::mutex g_ConfigMutex;
GfxConfig g_Config;
std::function<IGfx*(uint32_t)> g_Override;

// The environment is applied to a copy, so GetGfxConfig keeps returning what was set, even while
// FAIRHAVEN_GFX=soft overrules the backend.
GfxConfig EffectiveConfig() {
    GfxConfig c = GetGfxConfig();
    const char* env = std::getenv("FAIRHAVEN_GFX");
    if (env && std::strcmp(env, "soft") == 0)
        c.eBackend = GfxBackend::Software;
    return c;
}

bool KnownFormat(uint32_t f) { return FormatBytesPerPixel(f) != 0 || IsBlockFormat(f); }

// Starts with one reference, which belongs to whoever created it; the private destructor leaves
// Release as the way to destroy it. The configuration is copied in, so a later SetGfxConfig does
// not change an existing object.
class cGfxObject : public IGfx {
public:
    explicit cGfxObject(const GfxConfig& config) : m_Config(config) {}

    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override {
        // The count goes into a local because the member no longer exists once the object has
        // deleted itself.
        uint32_t left = --m_uRefs;
        if (left == 0)
            delete this;
        return left;
    }
    uint32_t GetAdapterCount() override { return 1; }

    HRes GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override {
        if (adapter != kDefaultAdapter || !mode)
            return kErrInvalidCall;
        *mode = DisplayMode{(uint32_t)m_Config.iHeadlessWidth, (uint32_t)m_Config.iHeadlessHeight, 60, FMT_X8R8G8B8};
        // The configured headless size stands unless SDL's video is already initialised and
        // reports a usable desktop size; a desktop without a known rate is reported as 60 Hz.
        SDL_DisplayMode dm;
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.w > 0 && dm.h > 0)
            *mode = DisplayMode{(uint32_t)dm.w, (uint32_t)dm.h, (uint32_t)(dm.refresh_rate > 0 ? dm.refresh_rate : 60),
                                FMT_X8R8G8B8};
        return kOk;
    }

    HRes CheckDeviceFormat(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t usage,
                           uint32_t resourceType, uint32_t checkFormat) override {
        (void)resourceType;
        if (adapter != kDefaultAdapter || devType != DEVTYPE_HAL || !KnownFormat(adapterFormat))
            return kErrInvalidCall;
        // Depth usage is answered from its own list, since IsTextureFormat accepts no depth
        // format.
        if (usage & USAGE_DEPTHSTENCIL)
            return checkFormat == FMT_D16 || checkFormat == FMT_D24S8 || checkFormat == FMT_D24X8 ||
                           checkFormat == FMT_D32
                       ? kOk
                       : kErrNotAvailable;
        return IsTextureFormat(checkFormat) ? kOk : kErrNotAvailable;
    }

    HRes CheckDepthStencilMatch(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t renderTargetFormat,
                                uint32_t depthStencilFormat) override {
        if (adapter != kDefaultAdapter || devType != DEVTYPE_HAL || !KnownFormat(adapterFormat) ||
            !KnownFormat(renderTargetFormat) || !KnownFormat(depthStencilFormat))
            return kErrInvalidCall;
        return kOk;
    }

    HRes GetDeviceCaps(uint32_t adapter, uint32_t devType, DeviceCaps* caps) override {
        if (adapter != kDefaultAdapter || devType != DEVTYPE_HAL || !caps)
            return kErrInvalidCall;
        *caps = DeviceCaps{DEVTYPE_HAL, 0, 0, PRESENT_INTERVAL_IMMEDIATE, 8192, 8192, 1, 1, 0xFFFFF, 0xFFFFF, 255};
        return kOk;
    }

    HRes CreateDevice(uint32_t adapter, uint32_t devType, SDL_Window* focusWindow, uint32_t flags,
                      PresentParams* params, IDevice** device) override {
        if (!device)
            return kErrInvalidCall;
        *device = nullptr;
        if (adapter != kDefaultAdapter || !params)
            return kErrInvalidCall;
        if (devType != DEVTYPE_HAL)
            return kErrNotAvailable;
        // The window in the parameters wins over the focus window. Both may be null, and then only
        // the software branch below can still make a device.
        SDL_Window* window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
        // Exactly one of the three flags has to be set. Two together, such as hardware and
        // software, equal none of the values compared below and end in kErrInvalidCall.
        uint32_t vp = flags & (CREATE_HARDWARE_VERTEXPROCESSING | CREATE_MIXED_VERTEXPROCESSING |
                               CREATE_SOFTWARE_VERTEXPROCESSING);
        if (vp == CREATE_HARDWARE_VERTEXPROCESSING || vp == CREATE_MIXED_VERTEXPROCESSING) {
            // The OpenGL attempts need the Auto backend and a window. Otherwise they answer "not
            // available", and a caller that goes on to ask for software vertex processing still
            // gets a device.
            if (m_Config.eBackend != GfxBackend::Auto || !window)
                return kErrNotAvailable;
            // The hardware flag asks for the first OpenGL attempt and the mixed flag for the
            // second; the boolean tells CreateGlDevice which one this is.
            return gl::CreateGlDevice(window, *params, m_Config, vp == CREATE_MIXED_VERTEXPROCESSING, device);
        }
        if (vp == CREATE_SOFTWARE_VERTEXPROCESSING)
            return soft::cSoftDevice::Create(window, *params, m_Config, device);
        return kErrInvalidCall;
    }

private:
    ~cGfxObject() override = default;
    GfxConfig m_Config;
    uint32_t m_uRefs = 1;
};

// The function that GetGfxProc hands out. An override comes first and receives the version
// unchecked; without one, a version other than kGfxSdkVersion yields null, and the configuration
// then picks the recording or the real object.
IGfx* CreateGfxObject(uint32_t sdkVersion) {
    std::function<IGfx*(uint32_t)> factory;
    {
        // The factory is copied under the lock and called after it is released, so it may itself
        // use the configuration functions without a deadlock.
        std::lock_guard<std::mutex> lock(g_ConfigMutex);
        factory = g_Override;
    }
    if (factory)
        return factory(sdkVersion);
    if (sdkVersion != kGfxSdkVersion)
        return nullptr;
    GfxConfig c = EffectiveConfig();
    if (c.eBackend == GfxBackend::Recording)
        return new cRecordingGfx();
    return new cGfxObject(c);
}

} // namespace

// A token that only stands for a loaded library. LoadGfxModule allocates it and the caller gives
// it back through FreeGfxModule; the factory does not depend on it, so its pointer stays valid
// afterwards.
struct GfxModule {
    int m_iUnused = 0;
};

GfxModule* LoadGfxModule(const char* name) {
    if (!name || std::strcmp(name, "d3d8.dll") != 0)
        return nullptr;
    return new GfxModule();
}

GfxCreateProc GetGfxProc(GfxModule* module, const char* name) {
    if (!module || !name || std::strcmp(name, "Direct3DCreate8") != 0)
        return nullptr;
    return &CreateGfxObject;
}

void FreeGfxModule(GfxModule* module) { delete module; }

void SetGfxConfig(const GfxConfig& config) {
    std::lock_guard<std::mutex> lock(g_ConfigMutex);
    g_Config = config;
}

GfxConfig GetGfxConfig() {
    std::lock_guard<std::mutex> lock(g_ConfigMutex);
    return g_Config;
}

// Takes effect even for factory pointers fetched earlier, because CreateGfxObject reads the
// override on each call.
void SetGfxFactoryOverride(std::function<IGfx*(uint32_t)> factory) {
    std::lock_guard<std::mutex> lock(g_ConfigMutex);
    g_Override = std::move(factory);
}

} // namespace plat
