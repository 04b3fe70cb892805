#pragma once

// The drawing device: one call here for each call the engine's renderer
// makes on the Windows device it was written for. Objects are reference
// counted: whoever gets one from a Create or Get call owns one reference and
// gives it back with Release.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/gfx_values.h"
#include "platform/gfx/no_init_bytes.h"

namespace plat {

class IUnknownLike {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknownLike() = default;
};

// A plain surface: a depth buffer or an image in system memory.
class ISurface : public IUnknownLike {
public:
    virtual HRes GetDesc(SurfaceDesc* desc) = 0;
    // rect null: the whole surface.
    virtual HRes LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) = 0;
    virtual HRes UnlockRect() = 0;
};

// A texture of the managed pool: the levels live in memory the device owns
// and survive Reset.
class ITexture : public IUnknownLike {
public:
    virtual uint32_t GetLevelCount() = 0;
    virtual HRes GetLevelDesc(uint32_t level, SurfaceDesc* desc) = 0;
    virtual HRes LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) = 0;
    virtual HRes UnlockRect(uint32_t level) = 0;
    // The level's bytes become the given buffer (swapped: the caller gets
    // the old storage back), as a lock, a copy of every byte and an unlock
    // would make them. Only for a buffer of exactly the level's size; a
    // device that cannot refuses, and the caller locks and copies.
    virtual HRes AdoptLevel(uint32_t level, tNoInitBytes& bytes) {
        (void)level;
        (void)bytes;
        return kErrInvalidCall;
    }
    // Release for the holder of the only reference that hands the levels'
    // bytes to the caller (one buffer a level, as a read-only lock shows
    // it, rows packed) instead of freeing them: the reverse of AdoptLevel,
    // for a texture read back as it goes. Refused, and nothing released,
    // while someone else holds the texture or a level is locked; a device
    // that cannot refuses, and the caller locks, copies and releases.
    virtual HRes ReleaseIntoLevels(std::vector<tNoInitBytes>& levels) {
        (void)levels;
        return kErrInvalidCall;
    }
};

class IDevice : public IUnknownLike {
public:
    // Frame and device life.
    virtual HRes TestCooperativeLevel() = 0;
    virtual HRes Reset(PresentParams* params) = 0;
    virtual HRes BeginScene() = 0;
    virtual HRes EndScene() = 0;
    // All arguments must be null: the whole back buffer goes to the whole
    // client area of the device window.
    virtual HRes Present(const Rect* src, const Rect* dest, SDL_Window* destWindow, const void* dirty) = 0;
    virtual HRes GetDeviceCaps(DeviceCaps* caps) = 0;
    virtual HRes GetDisplayMode(DisplayMode* mode) = 0;

    // Surfaces.
    virtual HRes GetDepthStencilSurface(ISurface** surface) = 0;
    virtual HRes CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                           ISurface** surface) = 0;
    virtual HRes CreateImageSurface(uint32_t width, uint32_t height, uint32_t format, ISurface** surface) = 0;
    // Copies the last presented frame, as the window shows it, into an
    // A8R8G8B8 image surface; the client area sits at (0, 0).
    virtual HRes GetFrontBuffer(ISurface* dest) = 0;

    // States.
    virtual HRes SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual HRes GetRenderState(uint32_t state, uint32_t* value) = 0;
    virtual HRes SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
    virtual HRes GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) = 0;
    virtual HRes SetTransform(uint32_t state, const Matrix* matrix) = 0;
    virtual HRes GetTransform(uint32_t state, Matrix* matrix) = 0;
    virtual HRes SetViewport(const Viewport* viewport) = 0;
    virtual HRes GetViewport(Viewport* viewport) = 0;
    virtual HRes SetMaterial(const Material* material) = 0;
    virtual HRes GetMaterial(Material* material) = 0;
    virtual HRes SetTexture(uint32_t stage, ITexture* texture) = 0;
    // The fixed-function vertex shader is a flexible vertex format.
    virtual HRes SetVertexShader(uint32_t fvf) = 0;
    virtual HRes GetVertexShader(uint32_t* fvf) = 0;

    // Resources and drawing.
    virtual HRes CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                               uint32_t pool, ITexture** texture) = 0;
    // Triangles from the caller's memory, consumed before the call returns.
    virtual HRes DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) = 0;
    // Bounded by the viewport, and by the rectangles when some are given.
    virtual HRes Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z,
                       uint32_t stencil) = 0;

    // Not part of the Windows device, which learnt these from its window.
    // The device window's client area changed size: the device answers
    // "not reset" until Reset, which takes the new size (BackBufferWidth 0).
    virtual void OnWindowResized(int width, int height) = 0;
    // Tests: while lost, Present and TestCooperativeLevel say "lost"; once
    // given back, TestCooperativeLevel says "not reset" until Reset.
    virtual void SimulateDeviceLost(bool lost) = 0;
    // Presents are held to the display's refresh (the pacer waits).
    virtual bool IsPresentPaced() const { return false; }
    // What draws, for the log: the backend and, for OpenGL, the driver's
    // version and renderer.
    virtual std::string Describe() const { return "unnamed device"; }
};

// The device object the engine creates first, before any device.
class IGfx : public IUnknownLike {
public:
    virtual uint32_t GetAdapterCount() = 0;
    virtual HRes GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) = 0;
    virtual HRes CheckDeviceFormat(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t usage,
                                   uint32_t resourceType, uint32_t checkFormat) = 0;
    virtual HRes CheckDepthStencilMatch(uint32_t adapter, uint32_t devType, uint32_t adapterFormat,
                                        uint32_t renderTargetFormat, uint32_t depthStencilFormat) = 0;
    virtual HRes GetDeviceCaps(uint32_t adapter, uint32_t devType, DeviceCaps* caps) = 0;
    virtual HRes CreateDevice(uint32_t adapter, uint32_t devType, SDL_Window* focusWindow, uint32_t flags,
                              PresentParams* params, IDevice** device) = 0;
};

// The library that holds the device object's factory. The engine loads it by
// name, looks the factory up by name and calls it with kGfxSdkVersion.
typedef IGfx* (*GfxCreateProc)(uint32_t sdkVersion);
struct GfxModule;
GfxModule* LoadGfxModule(const char* name);                    // "d3d8.dll"; null for any other
GfxCreateProc GetGfxProc(GfxModule* module, const char* name); // "Direct3DCreate8"
void FreeGfxModule(GfxModule* module);

// Which devices CreateDevice makes.
enum class GfxBackend {
    Auto,     // attempts: OpenGL 3.3 core, a lower OpenGL, the software device
    Software, // only the software device (the third attempt) succeeds
    Recording // the calls are logged; see recording_device.h
};

struct GfxConfig {
    GfxBackend eBackend = GfxBackend::Auto;
    // The software device without a window draws into memory only; this is
    // its client size and the display mode reported without a display.
    int iHeadlessWidth = 1366;
    int iHeadlessHeight = 768;
    // Worker threads of the software device (0: one per core); the pixels do
    // not depend on it.
    int iSoftThreads = 0;
    // OpenGL swap interval of an unpaced device: 0 presents at once, as the
    // Windows device did. A window-bound device is paced to the display
    // (see frame_pacer.h) unless FAIRHAVEN_PACING=off.
    int iSwapInterval = 0;
};

// Process-wide, read when the device object is created. FAIRHAVEN_GFX=soft
// in the environment forces the software device as well.
void SetGfxConfig(const GfxConfig& config);
GfxConfig GetGfxConfig();

// Tests: the factory that GetGfxProc's function calls instead of the real
// one (an empty function restores it).
void SetGfxFactoryOverride(std::function<IGfx*(uint32_t sdkVersion)> factory);

} // namespace plat
