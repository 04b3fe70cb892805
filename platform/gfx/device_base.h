#pragma once

// What every device shares: the state it keeps for Get calls and for its
// drawing, argument checks, managed textures with lockable levels, surfaces,
// and the emulated lost device (a resize asks for a Reset; Reset puts every
// state back to the device defaults and keeps the textures).

#include <atomic>
#include <memory>
#include <vector>

#include "platform/gfx/frame_pacer.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/no_init_bytes.h"

union SDL_Event;

namespace plat {

class cDeviceBase;

// Lets textures and surfaces that outlive their device know it has gone.
struct cDeviceLink {
    cDeviceBase* m_pDevice = nullptr;
};

class cRefCounted {
public:
    uint32_t AddRefImpl() { return ++m_uRefs; }
    // True when the last reference went.
    bool ReleaseImpl(uint32_t& left) {
        left = --m_uRefs;
        return left == 0;
    }
    uint32_t RefCount() const { return m_uRefs; }

private:
    std::atomic<uint32_t> m_uRefs{1};
};

class cTextureBase : public ITexture {
public:
    struct cLevel {
        int m_iWidth = 0, m_iHeight = 0, m_iPitch = 0;
        tNoInitBytes m_vData; // the level in its own format, rows packed
        // A new level's bytes are undefined until it is first locked or
        // looked at: a writing lock of the whole level with LOCK_DISCARD
        // (whose caller writes every byte) takes them as they are, anything
        // else zeroes them first, so a level reads as zero until written.
        bool m_bUndefined = true;
        bool m_bLocked = false;
        bool m_bLockedReadOnly = false;
    };

    cTextureBase(std::shared_ptr<cDeviceLink> link, int width, int height, int levels, uint32_t format, uint32_t pool);

    uint32_t AddRef() override { return m_Refs.AddRefImpl(); }
    uint32_t Release() override;
    uint32_t GetLevelCount() override { return (uint32_t)m_vLevels.size(); }
    HRes GetLevelDesc(uint32_t level, SurfaceDesc* desc) override;
    HRes LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
    HRes UnlockRect(uint32_t level) override;
    HRes AdoptLevel(uint32_t level, tNoInitBytes& bytes) override;
    HRes ReleaseIntoLevels(std::vector<tNoInitBytes>& levels) override;

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    uint32_t GetFormat() const { return m_uFormat; }
    // Zeroes the level first if it was never written.
    const cLevel& Level(int i) const;
    // Bumped whenever a level's content may have changed.
    uint64_t Generation() const { return m_uGeneration; }
    // Never shared by two textures of the process, even one after the other
    // at the same address: with Generation() it names the texels in a
    // fingerprint.
    uint64_t Serial() const { return m_uSerial; }
    bool BelongsTo(const cDeviceBase* device) const { return m_pLink && m_pLink->m_pDevice == device; }

protected:
    ~cTextureBase() override = default;
    // A backend's view of the texture: before a lock (to finish work that
    // reads the old content) and after a writing unlock.
    virtual void OnBeforeLock(uint32_t level, bool readOnly) {
        (void)level;
        (void)readOnly;
    }
    virtual void OnLevelWritten(uint32_t level) { (void)level; }
    // The texture was set on a stage, to be drawn with.
    virtual void OnSetOnStage() {}

    std::shared_ptr<cDeviceLink> m_pLink;
    int m_iWidth, m_iHeight;
    uint32_t m_uFormat, m_uPool;
    std::vector<cLevel> m_vLevels;
    uint64_t m_uGeneration = 1;

private:
    friend class cDeviceBase;
    void ZeroIfUndefined(cLevel& level) const;

    uint64_t m_uSerial;
    cRefCounted m_Refs;
};

class cSurface : public ISurface {
public:
    enum class Kind { Depth, Image };
    // callerOwned: made by CreateDepthStencilSurface, so it holds back Reset.
    cSurface(std::shared_ptr<cDeviceLink> link, Kind kind, int width, int height, uint32_t format,
             bool callerOwned = false);

    uint32_t AddRef() override { return m_Refs.AddRefImpl(); }
    uint32_t Release() override;
    HRes GetDesc(SurfaceDesc* desc) override;
    HRes LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) override;
    HRes UnlockRect() override;

    Kind GetKind() const { return m_eKind; }
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    uint32_t GetFormat() const { return m_uFormat; }
    uint8_t* Bits() { return m_vData.data(); }
    int Pitch() const { return m_iPitch; }
    uint32_t RefCount() const { return m_Refs.RefCount(); }
    bool CallerOwned() const { return m_bCallerOwned; }

private:
    ~cSurface() override;
    bool m_bCallerOwned;
    std::shared_ptr<cDeviceLink> m_pLink;
    Kind m_eKind;
    int m_iWidth, m_iHeight, m_iPitch;
    uint32_t m_uFormat;
    std::vector<uint8_t> m_vData;
    bool m_bLocked = false;
    cRefCounted m_Refs;
};

// The states a draw depends on, as the device holds them.
struct cDeviceState {
    uint32_t m_aRender[kRenderStateCount];
    uint32_t m_aStage[kStageCount][kTextureStageStateCount];
    Matrix m_World, m_View, m_Projection;
    Matrix m_aTexture[kStageCount];
    Viewport m_Viewport;
    Material m_Material;
    uint32_t m_uFvf = 0;
    ITexture* m_apTexture[kStageCount] = {};
};

class cDeviceBase : public IDevice {
public:
    uint32_t AddRef() override { return m_Refs.AddRefImpl(); }
    uint32_t Release() override;

    HRes TestCooperativeLevel() override;
    HRes Reset(PresentParams* params) override;
    HRes BeginScene() override;
    HRes EndScene() override;
    HRes Present(const Rect* src, const Rect* dest, SDL_Window* destWindow, const void* dirty) override;
    HRes GetDeviceCaps(DeviceCaps* caps) override;
    HRes GetDisplayMode(DisplayMode* mode) override;
    HRes GetDepthStencilSurface(ISurface** surface) override;
    HRes CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                   ISurface** surface) override;
    HRes CreateImageSurface(uint32_t width, uint32_t height, uint32_t format, ISurface** surface) override;
    HRes GetFrontBuffer(ISurface* dest) override;
    HRes SetRenderState(uint32_t state, uint32_t value) override;
    HRes GetRenderState(uint32_t state, uint32_t* value) override;
    HRes SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    HRes GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) override;
    HRes SetTransform(uint32_t state, const Matrix* matrix) override;
    HRes GetTransform(uint32_t state, Matrix* matrix) override;
    HRes SetViewport(const Viewport* viewport) override;
    HRes GetViewport(Viewport* viewport) override;
    HRes SetMaterial(const Material* material) override;
    HRes GetMaterial(Material* material) override;
    HRes SetTexture(uint32_t stage, ITexture* texture) override;
    HRes SetVertexShader(uint32_t fvf) override;
    HRes GetVertexShader(uint32_t* fvf) override;
    HRes CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                       ITexture** texture) override;
    HRes DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
    HRes Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    void OnWindowResized(int width, int height) override;
    void SimulateDeviceLost(bool lost) override;

    int BackBufferWidth() const { return m_iBackWidth; }
    int BackBufferHeight() const { return m_iBackHeight; }
    int ClientWidth() const { return m_iClientWidth; }
    int ClientHeight() const { return m_iClientHeight; }
    const cDeviceState& State() const { return m_State; }
    const PresentParams& Params() const { return m_Params; }
    void SurfaceGone(cSurface* surface);

    // Triangles as the draw call gives them, expanded to a list.
    static int TriangleVertexCount(uint32_t type, uint32_t primitiveCount);
    static int ListIndex(uint32_t type, int triangle, int corner);

protected:
    // window null: a device without a window, of the configured size.
    cDeviceBase(SDL_Window* window, int headlessWidth, int headlessHeight);
    ~cDeviceBase() override;
    // Finishes set-up; the backend calls it from its creation function.
    HRes Init(const PresentParams& params);

    // Backend hooks. The base has checked the arguments and updated m_State.
    virtual HRes CreateBackBuffer(int width, int height) = 0;
    virtual cTextureBase* NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) = 0;
    virtual HRes DoDraw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) = 0;
    // rects: pixel rectangles already bounded by the viewport.
    virtual void DoClear(const std::vector<Rect>& rects, uint32_t color) = 0;
    // Shows the back buffer in the client area (scaled) and keeps it as the
    // front image.
    virtual HRes DoPresent() = 0;
    // The front image's pixels, client-sized, A8R8G8B8 rows.
    virtual void ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) = 0;
    virtual void OnStateChanged() {}
    // The client size of the window now (the stored size without one).
    virtual void QueryClientSize(int& width, int& height);

    void SetDefaultStates();
    // Lets go of the bound textures (a backend's destructor does it while
    // it can still free them).
    void UnbindAll();
    SDL_Window* Window() const { return m_pWindow; }
    // Presents to the window wait for the display's refresh.
    bool IsPaced() const { return m_bPaced; }
    bool IsPresentPaced() const override { return m_bPaced; }

    std::shared_ptr<cDeviceLink> m_pLink;
    cDeviceState m_State;
    PresentParams m_Params{};
    int m_iBackWidth = 0, m_iBackHeight = 0;
    int m_iClientWidth = 0, m_iClientHeight = 0;

private:
    HRes CreateDepthBuffer();

    cRefCounted m_Refs;
    SDL_Window* m_pWindow;
    bool m_bPaced;
    cFramePacer m_Pacer;
    bool m_bInScene = false;
    bool m_bLost = false;        // simulated loss
    bool m_bLostReset = false;   // given back after a loss, not reset yet
    bool m_bResizeReset = false; // resized, not reset yet
    bool m_bFailedReset = false; // the last reset failed
    cSurface* m_pAutoDepth = nullptr;
    int m_iLiveDepthSurfaces = 0;
};

// Whether the event tells that the window system may have dropped what the
// window showed (shown, exposed, restored, maximised, resized): the next
// present must show the whole picture again.
bool EventMayLoseShownPicture(const SDL_Event* event, SDL_Window* window);

} // namespace plat
