/*
 * Implements the parts of a fixed-function 3D device that do not depend on how pixels are drawn:
 * textures and surfaces in system memory, the device state, argument checks and the protocol for a
 * lost device. Valid requests go on to hooks such as CreateBackBuffer, DoDraw, DoClear and
 * DoPresent. Setters store into m_State and call OnStateChanged, while texture writes raise a
 * generation count and call OnLevelWritten. Objects are reference counted, and a surface reaches
 * its device through a shared link that is cleared when the device goes.
 */
#include "platform/gfx/device_base.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace plat {

// ---- textures ----

cTextureBase::cTextureBase(std::shared_ptr<cDeviceLink> link, int width, int height, int levels, uint32_t format,
                           uint32_t pool)
    : m_pLink(std::move(link)),
      m_iWidth(width),
      m_iHeight(height),
      m_uFormat(format),
      m_uPool(pool) {
    // Atomic and shared by all textures, so each gets its own serial even when several threads
    // create them.
    static std::atomic<uint64_t> s_uNextSerial{1};
    m_uSerial = s_uNextSerial++;
    m_vLevels.resize(levels);
    int w = width, h = height;
    // Each level halves the one before, rounded down but never below 1: 5x2 is followed by 2x1 and
    // 1x1.
    for (auto& lv : m_vLevels) {
        lv.m_iWidth = w;
        lv.m_iHeight = h;
        lv.m_iPitch = FormatPitch(format, w);
        // Left undefined: most levels are written whole at once.
        lv.m_vData.resize((size_t)FormatLevelSize(format, w, h));
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
}

// Does the zero fill that the constructor put off. It has to run before a level's bytes are read,
// unless the whole level has been written first.
void cTextureBase::ZeroIfUndefined(cLevel& level) const {
    if (!level.m_bUndefined)
        return;
    std::fill(level.m_vData.begin(), level.m_vData.end(), uint8_t(0));
    level.m_bUndefined = false;
}

// The cast allows the delayed fill on a const texture. The first call for a level may therefore
// write, so threads that share a texture must treat it as a write.
const cTextureBase::cLevel& cTextureBase::Level(int i) const {
    // Undefined bytes read as the zeros they stand for.
    cLevel& level = const_cast<cLevel&>(m_vLevels[i]);
    ZeroIfUndefined(level);
    return level;
}

uint32_t cTextureBase::Release() {
    uint32_t left;
    // The count comes back in a local variable because no member can be read after the delete.
    if (m_Refs.ReleaseImpl(left))
        delete this;
    return left;
}

HRes cTextureBase::GetLevelDesc(uint32_t level, SurfaceDesc* desc) {
    if (!desc || level >= m_vLevels.size())
        return kErrInvalidCall;
    const cLevel& lv = m_vLevels[level];
    *desc = SurfaceDesc{m_uFormat,
                        RTYPE_SURFACE,
                        0,
                        m_uPool,
                        (uint32_t)lv.m_vData.size(),
                        MULTISAMPLE_NONE,
                        (uint32_t)lv.m_iWidth,
                        (uint32_t)lv.m_iHeight};
    return kOk;
}

// Gives direct access to a level's bytes until UnlockRect. A level can be locked once at a time,
// and a refused call leaves the level as it was.
HRes cTextureBase::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
    if (!locked || level >= m_vLevels.size())
        return kErrInvalidCall;
    cLevel& lv = m_vLevels[level];
    if (lv.m_bLocked)
        return kErrInvalidCall;
    size_t offset = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > lv.m_iWidth || rect->bottom > lv.m_iHeight ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return kErrInvalidCall;
        // Block formats store 4x4 pixels together, so the rectangle must start on a block corner.
        // In DXT1, left 8 and top 4 give one row of blocks plus 2 * 8 bytes.
        if (IsBlockFormat(m_uFormat)) {
            if ((rect->left & 3) || (rect->top & 3))
                return kErrInvalidCall;
            offset =
                (size_t)(rect->top / 4) * lv.m_iPitch + (size_t)(rect->left / 4) * (m_uFormat == FMT_DXT1 ? 8 : 16);
        } else {
            // The pointer starts at the rectangle's first pixel, but the pitch handed out stays
            // that of the whole level.
            offset = (size_t)rect->top * lv.m_iPitch + (size_t)rect->left * FormatBytesPerPixel(m_uFormat);
        }
    }
    bool readOnly = (flags & LOCK_READONLY) != 0;
    if (lv.m_bUndefined) {
        // Discarding the whole level for writing means the caller replaces all of it, so the fill
        // is skipped. In the other cases, bytes the caller does not write must read as zeros.
        if (!rect && !readOnly && (flags & LOCK_DISCARD))
            lv.m_bUndefined = false;
        else
            ZeroIfUndefined(lv);
    }
    // The hook runs while the old bytes are still untouched and learns whether a write may follow.
    OnBeforeLock(level, readOnly);
    lv.m_bLocked = true;
    lv.m_bLockedReadOnly = readOnly;
    locked->Pitch = lv.m_iPitch;
    locked->pBits = lv.m_vData.data() + offset;
    return kOk;
}

HRes cTextureBase::UnlockRect(uint32_t level) {
    if (level >= m_vLevels.size() || !m_vLevels[level].m_bLocked)
        return kErrInvalidCall;
    cLevel& lv = m_vLevels[level];
    lv.m_bLocked = false;
    if (!lv.m_bLockedReadOnly) {
        // The generation rises at the unlock because the new bytes are complete only then. A
        // read-only lock raises nothing, so an unchanged texture does not look new.
        ++m_uGeneration;
        OnLevelWritten(level);
    }
    return kOk;
}

// Replaces a level's content by a swap instead of a copy. The bytes must have exactly the level's
// size, and the caller's vector comes back with the former content. The same hooks run, in the
// same order, as for a lock for writing and its unlock.
HRes cTextureBase::AdoptLevel(uint32_t level, tNoInitBytes& bytes) {
    if (level >= m_vLevels.size() || m_vLevels[level].m_bLocked || bytes.size() != m_vLevels[level].m_vData.size())
        return kErrInvalidCall;
    OnBeforeLock(level, false);
    cLevel& lv = m_vLevels[level];
    lv.m_vData.swap(bytes);
    lv.m_bUndefined = false;
    ++m_uGeneration;
    OnLevelWritten(level);
    return kOk;
}

// Moves the bytes out and gives up the caller's reference. On success the texture is deleted and
// its pointer must not be used again; on failure the caller still owns it. There must be exactly
// one reference, because another holder, such as a texture stage, would be left with a deleted
// texture.
HRes cTextureBase::ReleaseIntoLevels(std::vector<tNoInitBytes>& levels) {
    if (m_Refs.RefCount() != 1)
        return kErrInvalidCall;
    for (const cLevel& lv : m_vLevels)
        if (lv.m_bLocked)
            return kErrInvalidCall;
    levels.clear();
    levels.reserve(m_vLevels.size());
    for (cLevel& lv : m_vLevels) {
        // A level never written reads as zeros.
        ZeroIfUndefined(lv);
        levels.push_back(std::move(lv.m_vData));
    }
    Release();
    return kOk;
}

// ---- surfaces ----

cSurface::cSurface(std::shared_ptr<cDeviceLink> link, Kind kind, int width, int height, uint32_t format,
                   bool callerOwned)
    : m_bCallerOwned(callerOwned),
      m_pLink(std::move(link)),
      m_eKind(kind),
      m_iWidth(width),
      m_iHeight(height),
      m_uFormat(format) {
    m_iPitch = FormatPitch(format, width);
    // Only an image has pixels; a depth surface is no more than its description.
    if (kind == Kind::Image)
        m_vData.assign((size_t)m_iPitch * height, 0);
}

// A surface may outlive its device. The link's pointer is null by then and nobody needs to be
// told.
cSurface::~cSurface() {
    if (m_pLink && m_pLink->m_pDevice)
        m_pLink->m_pDevice->SurfaceGone(this);
}

uint32_t cSurface::Release() {
    uint32_t left;
    if (m_Refs.ReleaseImpl(left))
        delete this;
    return left;
}

HRes cSurface::GetDesc(SurfaceDesc* desc) {
    if (!desc)
        return kErrInvalidCall;
    *desc = SurfaceDesc{m_uFormat,
                        RTYPE_SURFACE,
                        m_eKind == Kind::Depth ? (uint32_t)USAGE_DEPTHSTENCIL : 0u,
                        m_eKind == Kind::Depth ? (uint32_t)POOL_DEFAULT : (uint32_t)POOL_SYSTEMMEM,
                        (uint32_t)(m_iPitch * m_iHeight),
                        MULTISAMPLE_NONE,
                        (uint32_t)m_iWidth,
                        (uint32_t)m_iHeight};
    return kOk;
}

HRes cSurface::LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) {
    (void)flags;
    // Depth buffers here hold nothing to read.
    if (!locked || m_eKind != Kind::Image || m_bLocked)
        return kErrInvalidCall;
    size_t offset = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > m_iWidth || rect->bottom > m_iHeight ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return kErrInvalidCall;
        // Plain pixel arithmetic is enough here, since CreateImageSurface refuses formats whose
        // bytes per pixel are 0.
        offset = (size_t)rect->top * m_iPitch + (size_t)rect->left * FormatBytesPerPixel(m_uFormat);
    }
    m_bLocked = true;
    locked->Pitch = m_iPitch;
    locked->pBits = m_vData.data() + offset;
    return kOk;
}

HRes cSurface::UnlockRect() {
    if (!m_bLocked)
        return kErrInvalidCall;
    m_bLocked = false;
    return kOk;
}

// ---- device ----

cDeviceBase::cDeviceBase(SDL_Window* window, int headlessWidth, int headlessHeight)
    : m_pLink(std::make_shared<cDeviceLink>()),
      m_pWindow(window),
      m_bPaced(window && IsPacingWanted()) {
    m_pLink->m_pDevice = this;
    // At least 1x1, so that a back buffer sized from the client area is never empty. With a
    // window, QueryClientSize puts the real size in their place.
    m_iClientWidth = std::max(1, headlessWidth);
    m_iClientHeight = std::max(1, headlessHeight);
    m_State = cDeviceState();
}

cDeviceBase::~cDeviceBase() {
    UnbindAll();
    if (m_pAutoDepth) {
        cSurface* s = m_pAutoDepth;
        m_pAutoDepth = nullptr;
        s->Release();
    }
    // Cleared after the depth surface is released, so that its destructor still reaches
    // SurfaceGone. Surfaces the caller keeps longer find null and skip that call.
    m_pLink->m_pDevice = nullptr;
}

uint32_t cDeviceBase::Release() {
    uint32_t left;
    if (m_Refs.ReleaseImpl(left))
        delete this;
    return left;
}

void cDeviceBase::QueryClientSize(int& width, int& height) {
    if (m_pWindow) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_pWindow, &w, &h);
        // An empty size is ignored and the last usable one stays.
        if (w > 0 && h > 0) {
            m_iClientWidth = w;
            m_iClientHeight = h;
        }
    }
    width = m_iClientWidth;
    height = m_iClientHeight;
}

HRes cDeviceBase::Init(const PresentParams& params) {
    m_Params = params;
    int cw, ch;
    QueryClientSize(cw, ch);
    // A size of 0 asks for the client size, for width and height separately. Both are stored first
    // because the depth buffer and the default viewport take them over.
    m_iBackWidth = params.BackBufferWidth ? (int)params.BackBufferWidth : cw;
    m_iBackHeight = params.BackBufferHeight ? (int)params.BackBufferHeight : ch;
    HRes r = CreateBackBuffer(m_iBackWidth, m_iBackHeight);
    if (Failed(r))
        return r;
    r = CreateDepthBuffer();
    if (Failed(r))
        return r;
    SetDefaultStates();
    return kOk;
}

// Gives up the device's own reference and makes a new surface at the current back buffer size. A
// surface held elsewhere would live on with the old size, which is why Reset first checks the
// reference count.
HRes cDeviceBase::CreateDepthBuffer() {
    if (m_pAutoDepth) {
        m_pAutoDepth->Release();
        m_pAutoDepth = nullptr;
    }
    if (m_Params.EnableAutoDepthStencil) {
        m_pAutoDepth =
            new cSurface(m_pLink, cSurface::Kind::Depth, m_iBackWidth, m_iBackHeight, m_Params.AutoDepthStencilFormat);
    }
    return kOk;
}

// Called from the surface's destructor. CreateDepthStencilSurface raises the count only for
// surfaces it marks as owned by the caller, so only those may lower it.
void cDeviceBase::SurfaceGone(cSurface* surface) {
    if (surface->CallerOwned())
        --m_iLiveDepthSurfaces;
}

// Gives back the references that SetTexture took for the stages.
void cDeviceBase::UnbindAll() {
    for (auto& t : m_State.m_apTexture)
        if (t) {
            t->Release();
            t = nullptr;
        }
}

// Runs at the end of Init and of each successful Reset, so callers must set their states,
// transforms and textures again after a reset. Render and stage states are zeroed first; those not
// listed below are therefore 0.
void cDeviceBase::SetDefaultStates() {
    UnbindAll();
    std::memset(m_State.m_aRender, 0, sizeof(m_State.m_aRender));
    uint32_t* rs = m_State.m_aRender;
    rs[RS_ZENABLE] = m_Params.EnableAutoDepthStencil ? 1 : 0;
    rs[RS_FILLMODE] = FILL_SOLID;
    rs[RS_SHADEMODE] = SHADE_GOURAUD;
    rs[RS_ZWRITEENABLE] = 1;
    rs[RS_LASTPIXEL] = 1;
    rs[RS_SRCBLEND] = BLEND_ONE;
    rs[RS_DESTBLEND] = BLEND_ZERO;
    rs[RS_CULLMODE] = CULL_CCW;
    rs[RS_ZFUNC] = CMP_LESSEQUAL;
    rs[RS_ALPHAFUNC] = CMP_ALWAYS;
    rs[RS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[RS_CLIPPING] = 1;
    rs[RS_LIGHTING] = 1;
    rs[RS_COLORVERTEX] = 1;
    rs[RS_DIFFUSEMATERIALSOURCE] = MCS_COLOR1;
    rs[RS_SPECULARMATERIALSOURCE] = MCS_COLOR2;
    rs[RS_AMBIENTMATERIALSOURCE] = MCS_MATERIAL;
    rs[RS_EMISSIVEMATERIALSOURCE] = MCS_MATERIAL;
    rs[RS_COLORWRITEENABLE] = 0xF;
    rs[RS_BLENDOP] = BLENDOP_ADD;
    for (uint32_t s = 0; s < kStageCount; ++s) {
        uint32_t* ts = m_State.m_aStage[s];
        std::memset(ts, 0, sizeof(m_State.m_aStage[s]));
        // Only stage 0 works at first: it multiplies the texture with the current colour and takes
        // its alpha from the texture. The later stages stay off until a caller sets them.
        ts[TSS_COLOROP] = s == 0 ? TOP_MODULATE : TOP_DISABLE;
        ts[TSS_COLORARG1] = TA_TEXTURE;
        ts[TSS_COLORARG2] = TA_CURRENT;
        ts[TSS_ALPHAOP] = s == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
        ts[TSS_ALPHAARG1] = TA_TEXTURE;
        ts[TSS_ALPHAARG2] = TA_CURRENT;
        // Each stage starts with the texture coordinate set of its own number.
        ts[TSS_TEXCOORDINDEX] = s;
        ts[TSS_ADDRESSU] = ts[TSS_ADDRESSV] = ts[TSS_ADDRESSW] = TADDRESS_WRAP;
        ts[TSS_MAGFILTER] = ts[TSS_MINFILTER] = TEXF_POINT;
        ts[TSS_MIPFILTER] = TEXF_NONE;
        ts[TSS_MAXANISOTROPY] = 1;
        ts[TSS_TEXTURETRANSFORMFLAGS] = TTFF_DISABLE;
        ts[TSS_COLORARG0] = ts[TSS_ALPHAARG0] = ts[TSS_RESULTARG] = TA_CURRENT;
        m_State.m_aTexture[s] = IdentityMatrix();
    }
    m_State.m_World = m_State.m_View = m_State.m_Projection = IdentityMatrix();
    // Covers the whole back buffer, so its size must be up to date before this method is called.
    m_State.m_Viewport = Viewport{0, 0, (uint32_t)m_iBackWidth, (uint32_t)m_iBackHeight, 0.0f, 1.0f};
    std::memset(&m_State.m_Material, 0, sizeof(m_State.m_Material));
    m_State.m_uFvf = 0;
    // One notice for the whole set, sent once it is complete.
    OnStateChanged();
}

// While the device is lost a caller can only wait; "not reset" tells it to call Reset. A resized
// window gives that answer too, yet Present goes on working meanwhile because it does not test
// m_bResizeReset.
HRes cDeviceBase::TestCooperativeLevel() {
    if (m_bLost)
        return kErrDeviceLost;
    if (m_bLostReset || m_bResizeReset || m_bFailedReset)
        return kErrDeviceNotReset;
    return kOk;
}

HRes cDeviceBase::Reset(PresentParams* params) {
    if (!params)
        return kErrInvalidCall;
    if (m_bLost)
        return kErrDeviceLost;
    // As on Windows, a reset that fails leaves the device unusable: it
    // answers "not reset" until a reset succeeds, so the caller tries again.
    // Every surface the caller made, and every extra hold on the automatic
    // depth buffer, must be given back first.
    if (m_iLiveDepthSurfaces > 0 || (m_pAutoDepth && m_pAutoDepth->RefCount() > 1) || m_bInScene) {
        m_bFailedReset = true;
        return kErrInvalidCall;
    }
    // The parameters and the back buffer size are stored only after CreateBackBuffer succeeds, so
    // a failed reset keeps the former values.
    PresentParams pp = *params;
    int cw, ch;
    QueryClientSize(cw, ch);
    int w = pp.BackBufferWidth ? (int)pp.BackBufferWidth : cw;
    int h = pp.BackBufferHeight ? (int)pp.BackBufferHeight : ch;
    HRes r = CreateBackBuffer(w, h);
    if (Failed(r)) {
        m_bFailedReset = true;
        return r;
    }
    m_Params = pp;
    m_iBackWidth = w;
    m_iBackHeight = h;
    CreateDepthBuffer();
    SetDefaultStates();
    // One successful reset settles a past loss, a resize and an earlier failed reset together.
    m_bLostReset = m_bResizeReset = m_bFailedReset = false;
    return kOk;
}

// Scenes do not nest. Drawing needs an open one, while Present and Reset refuse to run inside it.
HRes cDeviceBase::BeginScene() {
    if (m_bInScene)
        return kErrInvalidCall;
    m_bInScene = true;
    return kOk;
}

HRes cDeviceBase::EndScene() {
    if (!m_bInScene)
        return kErrInvalidCall;
    m_bInScene = false;
    return kOk;
}

HRes cDeviceBase::Present(const Rect* src, const Rect* dest, SDL_Window* destWindow, const void* dirty) {
    // Only the whole picture can be shown, in the device's own window, so each argument must be
    // null.
    if (src || dest || destWindow || dirty || m_bInScene)
        return kErrInvalidCall;
    if (m_bLost || m_bLostReset || m_bFailedReset)
        return kErrDeviceLost;
    // The client size now: the back buffer is stretched over it.
    int cw, ch;
    // Called to renew m_iClientWidth and m_iClientHeight; the two local values are not used.
    QueryClientSize(cw, ch);
    const HRes r = DoPresent();
    // The wait comes after the picture is handed over, and a failed present returns without it.
    if (m_bPaced && !Failed(r))
        m_Pacer.Wait(RefreshPeriodNs(m_pWindow));
    return r;
}

// The values 8192, 0xFFFFF and 255 are also the limits that CreateTexture and DrawPrimitiveUP
// enforce, so they must change together.
HRes cDeviceBase::GetDeviceCaps(DeviceCaps* caps) {
    if (!caps)
        return kErrInvalidCall;
    *caps = DeviceCaps{DEVTYPE_HAL, 0, 0, PRESENT_INTERVAL_IMMEDIATE, 8192, 8192, 1, 1, 0xFFFFF, 0xFFFFF, 255};
    return kOk;
}

HRes cDeviceBase::GetDisplayMode(DisplayMode* mode) {
    if (!mode)
        return kErrInvalidCall;
    // The display here is the window itself: its client area is the screen.
    int cw, ch;
    QueryClientSize(cw, ch);
    *mode = DisplayMode{(uint32_t)cw, (uint32_t)ch, 60, FMT_X8R8G8B8};
    return kOk;
}

HRes cDeviceBase::GetDepthStencilSurface(ISurface** surface) {
    if (!surface)
        return kErrInvalidCall;
    *surface = nullptr;
    if (!m_pAutoDepth)
        return kErrNotFound;
    // The caller gets a reference of its own and must release it before a Reset, which refuses
    // while the depth buffer has another holder.
    m_pAutoDepth->AddRef();
    *surface = m_pAutoDepth;
    return kOk;
}

HRes cDeviceBase::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                            ISurface** surface) {
    if (!surface)
        return kErrInvalidCall;
    *surface = nullptr;
    if (width == 0 || height == 0 || width > 8192 || height > 8192 || multiSample != MULTISAMPLE_NONE)
        return kErrInvalidCall;
    if (format != FMT_D16 && format != FMT_D16_LOCKABLE && format != FMT_D24S8 && format != FMT_D24X8 &&
        format != FMT_D32)
        return kErrInvalidCall;
    // SurfaceGone takes this back when the last reference to the surface goes. Until then Reset
    // fails.
    ++m_iLiveDepthSurfaces;
    *surface = new cSurface(m_pLink, cSurface::Kind::Depth, (int)width, (int)height, format, true);
    return kOk;
}

HRes cDeviceBase::CreateImageSurface(uint32_t width, uint32_t height, uint32_t format, ISurface** surface) {
    if (!surface)
        return kErrInvalidCall;
    *surface = nullptr;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || FormatBytesPerPixel(format) == 0 ||
        format == FMT_D16 || format == FMT_D16_LOCKABLE || format == FMT_D32 || format == FMT_D24S8 ||
        format == FMT_D24X8)
        return kErrInvalidCall;
    *surface = new cSurface(m_pLink, cSurface::Kind::Image, (int)width, (int)height, format);
    return kOk;
}

HRes cDeviceBase::GetFrontBuffer(ISurface* dest) {
    auto* s = dynamic_cast<cSurface*>(dest);
    if (!s || s->GetKind() != cSurface::Kind::Image || s->GetFormat() != FMT_A8R8G8B8)
        return kErrInvalidCall;
    // Cleared first so that what lies outside the client area ends up black. For a 1024x768
    // surface and an 800x600 window, only 800x600 pixels are read.
    std::memset(s->Bits(), 0, (size_t)s->Pitch() * s->Height());
    int w = std::min(s->Width(), m_iClientWidth);
    int h = std::min(s->Height(), m_iClientHeight);
    if (w > 0 && h > 0)
        ReadFront(reinterpret_cast<uint32_t*>(s->Bits()), s->Pitch() / 4, w, h);
    // What the window shows has no alpha.
    uint32_t* px = reinterpret_cast<uint32_t*>(s->Bits());
    for (size_t i = 0, n = (size_t)(s->Pitch() / 4) * s->Height(); i < n; ++i)
        px[i] |= 0xFF000000u;
    return kOk;
}

HRes cDeviceBase::SetRenderState(uint32_t state, uint32_t value) {
    if (state >= kRenderStateCount)
        return kErrInvalidCall;
    // Setting the same value again sends no notice, so repeated settings do not make the hook do
    // work for nothing.
    if (m_State.m_aRender[state] != value) {
        m_State.m_aRender[state] = value;
        OnStateChanged();
    }
    return kOk;
}

HRes cDeviceBase::GetRenderState(uint32_t state, uint32_t* value) {
    if (state >= kRenderStateCount || !value)
        return kErrInvalidCall;
    *value = m_State.m_aRender[state];
    return kOk;
}

HRes cDeviceBase::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    if (stage >= kStageCount || type >= kTextureStageStateCount)
        return kErrInvalidCall;
    if (m_State.m_aStage[stage][type] != value) {
        m_State.m_aStage[stage][type] = value;
        OnStateChanged();
    }
    return kOk;
}

HRes cDeviceBase::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) {
    if (stage >= kStageCount || type >= kTextureStageStateCount || !value)
        return kErrInvalidCall;
    *value = m_State.m_aStage[stage][type];
    return kOk;
}

// Finds the matrix for a transform number, or null for one that is not supported; TS_TEXTURE0 + 3
// gives m_aTexture[3]. SetTransform and GetTransform share it and so accept the same numbers.
static Matrix* TransformSlot(cDeviceState& s, uint32_t state) {
    switch (state) {
    case TS_WORLD:
        return &s.m_World;
    case TS_VIEW:
        return &s.m_View;
    case TS_PROJECTION:
        return &s.m_Projection;
    default:
        if (state >= TS_TEXTURE0 && state <= TS_TEXTURE7)
            return &s.m_aTexture[state - TS_TEXTURE0];
        return nullptr;
    }
}

HRes cDeviceBase::SetTransform(uint32_t state, const Matrix* matrix) {
    Matrix* slot = TransformSlot(m_State, state);
    if (!slot || !matrix)
        return kErrInvalidCall;
    *slot = *matrix;
    OnStateChanged();
    return kOk;
}

HRes cDeviceBase::GetTransform(uint32_t state, Matrix* matrix) {
    Matrix* slot = TransformSlot(m_State, state);
    if (!slot || !matrix)
        return kErrInvalidCall;
    *matrix = *slot;
    return kOk;
}

HRes cDeviceBase::SetViewport(const Viewport* vp) {
    // The sums are made in 64 bits so that a huge X or Y cannot wrap round and pass. The depth
    // tests ask for a value inside the range and negate that, so NaN is refused as well.
    if (!vp || vp->Width == 0 || vp->Height == 0 || (uint64_t)vp->X + vp->Width > (uint64_t)m_iBackWidth ||
        (uint64_t)vp->Y + vp->Height > (uint64_t)m_iBackHeight || !(vp->MinZ >= 0.0f && vp->MinZ <= 1.0f) ||
        !(vp->MaxZ >= 0.0f && vp->MaxZ <= 1.0f))
        return kErrInvalidCall;
    m_State.m_Viewport = *vp;
    OnStateChanged();
    return kOk;
}

HRes cDeviceBase::GetViewport(Viewport* vp) {
    if (!vp)
        return kErrInvalidCall;
    *vp = m_State.m_Viewport;
    return kOk;
}

HRes cDeviceBase::SetMaterial(const Material* material) {
    if (!material)
        return kErrInvalidCall;
    m_State.m_Material = *material;
    OnStateChanged();
    return kOk;
}

HRes cDeviceBase::GetMaterial(Material* material) {
    if (!material)
        return kErrInvalidCall;
    *material = m_State.m_Material;
    return kOk;
}

HRes cDeviceBase::SetTexture(uint32_t stage, ITexture* texture) {
    if (stage >= kStageCount)
        return kErrInvalidCall;
    // Null unbinds the stage. Any other texture must be of this class and belong to this device,
    // or the call is refused with the stage unchanged.
    auto* t = dynamic_cast<cTextureBase*>(texture);
    if (texture && (!t || !t->BelongsTo(this)))
        return kErrInvalidCall;
    if (m_State.m_apTexture[stage] == texture)
        return kOk;
    // The stage holds a reference, so a texture released while bound stays
    // valid until it is unbound.
    if (t) {
        t->AddRef();
        t->OnSetOnStage();
    }
    // The old texture loses just the stage's reference and is deleted here if that was its last.
    if (m_State.m_apTexture[stage])
        m_State.m_apTexture[stage]->Release();
    m_State.m_apTexture[stage] = texture;
    OnStateChanged();
    return kOk;
}

// Takes a vertex format, which is stored without a check. DrawPrimitiveUP refuses to draw when
// FvfVertexSize gives 0 for it.
HRes cDeviceBase::SetVertexShader(uint32_t fvf) {
    m_State.m_uFvf = fvf;
    OnStateChanged();
    return kOk;
}

HRes cDeviceBase::GetVertexShader(uint32_t* fvf) {
    if (!fvf)
        return kErrInvalidCall;
    *fvf = m_State.m_uFvf;
    return kOk;
}

HRes cDeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                uint32_t pool, ITexture** texture) {
    if (!texture)
        return kErrInvalidCall;
    *texture = nullptr;
    if (width == 0 || height == 0 || width > 8192 || height > 8192 || usage != 0 || !IsTextureFormat(format) ||
        (pool != POOL_MANAGED && pool != POOL_SYSTEMMEM))
        return kErrInvalidCall;
    int full = FullMipCount((int)width, (int)height);
    if (levels > (uint32_t)full)
        return kErrInvalidCall;
    // Asking for 0 levels means the full chain; a smaller number stops the chain early.
    int n = levels == 0 ? full : (int)levels;
    cTextureBase* t = NewTexture((int)width, (int)height, n, format, pool);
    if (!t)
        return kErrOutOfVideoMemory;
    *texture = t;
    return kOk;
}

// A list takes three vertices for each triangle, while strips and fans share them: 4 triangles
// need 12 or 6. The result fits an int because DrawPrimitiveUP limits the count to 0xFFFFF.
int cDeviceBase::TriangleVertexCount(uint32_t type, uint32_t primitiveCount) {
    switch (type) {
    case PT_TRIANGLELIST:
        return (int)primitiveCount * 3;
    case PT_TRIANGLESTRIP:
    case PT_TRIANGLEFAN:
        return (int)primitiveCount + 2;
    default:
        return 0;
    }
}

// Gives the vertex number for a corner, so that strips and fans can be drawn like lists. In a
// strip, triangle 1 uses vertices 2, 1, 3 and triangle 2 uses 2, 3, 4. In a fan, triangle 2 uses
// 0, 3, 4.
int cDeviceBase::ListIndex(uint32_t type, int triangle, int corner) {
    switch (type) {
    case PT_TRIANGLESTRIP:
        // Odd triangles swap two corners so that every one keeps its winding.
        if (triangle & 1)
            return triangle + (corner == 0 ? 1 : corner == 1 ? 0 : 2);
        return triangle + corner;
    case PT_TRIANGLEFAN:
        return corner == 0 ? 0 : triangle + corner;
    default:
        return triangle * 3 + corner;
    }
}

HRes cDeviceBase::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
    if (!m_bInScene || !vertices || primitiveCount == 0 || primitiveCount > 0xFFFFF)
        return kErrInvalidCall;
    if (type != PT_TRIANGLELIST && type != PT_TRIANGLESTRIP && type != PT_TRIANGLEFAN)
        return kErrInvalidCall;
    int size = FvfVertexSize(m_State.m_uFvf);
    // The stride may exceed the size of the current vertex format, which leaves room for data the
    // device ignores. A smaller one would make neighbouring vertices overlap.
    if (size == 0 || stride < (uint32_t)size || stride > 255)
        return kErrInvalidCall;
    return DoDraw(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
}

HRes cDeviceBase::Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) {
    (void)z;
    (void)stencil;
    // At least one known flag is needed and no unknown one may be set.
    if ((count && !rects) || (flags & ~(uint32_t)(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL)) || flags == 0)
        return kErrInvalidCall;
    if ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) && !m_pAutoDepth)
        return kErrInvalidCall;
    // Depth and stencil hold nothing that drawing here reads.
    if (!(flags & CLEAR_TARGET))
        return kOk;
    const Viewport& vp = m_State.m_Viewport;
    // Clearing stays inside the viewport. Without rectangles all of it is cleared; otherwise each
    // is cut to it and dropped if nothing is left. With a viewport from 0 to 640, a rectangle from
    // 600 to 700 becomes 600 to 640.
    Rect v{(int32_t)vp.X, (int32_t)vp.Y, (int32_t)(vp.X + vp.Width), (int32_t)(vp.Y + vp.Height)};
    std::vector<Rect> out;
    if (count == 0) {
        out.push_back(v);
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            Rect r{std::max(v.left, rects[i].left), std::max(v.top, rects[i].top), std::min(v.right, rects[i].right),
                   std::min(v.bottom, rects[i].bottom)};
            if (r.left < r.right && r.top < r.bottom)
                out.push_back(r);
        }
    }
    if (!out.empty())
        DoClear(out, color);
    return kOk;
}

// Only notes the new size and asks for a reset; the back buffer keeps its own size until then. An
// empty size leaves the known client size alone but still asks for the reset.
void cDeviceBase::OnWindowResized(int width, int height) {
    if (width > 0 && height > 0) {
        m_iClientWidth = width;
        m_iClientHeight = height;
    }
    m_bResizeReset = true;
}

// Plays a loss in two steps: true makes Present and Reset answer "device lost", and false then
// moves on to "not reset", which a successful Reset ends. False without a loss before it does
// nothing.
void cDeviceBase::SimulateDeviceLost(bool lost) {
    if (lost) {
        m_bLost = true;
    } else if (m_bLost) {
        m_bLost = false;
        m_bLostReset = true;
    }
}

// True for events after which the window may no longer show the last picture, such as being
// uncovered, restored or resized. Events of other windows and other kinds give false, and so does
// a null event or window.
bool EventMayLoseShownPicture(const SDL_Event* e, SDL_Window* window) {
    if (!e || !window || e->type != SDL_WINDOWEVENT || e->window.windowID != SDL_GetWindowID(window))
        return false;
    switch (e->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return true;
    default:
        return false;
    }
}

} // namespace plat
