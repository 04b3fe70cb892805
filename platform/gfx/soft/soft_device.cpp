/*
 * Translates fixed-function device state and draw calls into records for the tile rasteriser
 * m_Raster, then shows the finished picture. A state change sets a dirty flag; the next DoDraw has
 * CurrentState build a cSoftState from it, adds transform, viewport and lighting, and queues the
 * triangles. Pixels are made later, when FinishDrawing or DoPresent runs m_Raster.Finish. Queued
 * states point straight into texture memory, so m_vHeld keeps a reference to those textures until
 * the raster is finished or resized. DoPresent leaves the picture in the window's surface or in
 * m_vFront, and ReadFront reads whichever holds it.
 */
#include "platform/gfx/soft/soft_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/gfx/soft/soft_texture.h"
#include "platform/gfx/tile_grid.h"

namespace plat {
namespace soft {

namespace {

// The environment variable overrides the configuration, and the result is between 1 and 64: a
// request for 200 gives 64.
int ThreadCount(const GfxConfig& config) {
    int n = config.iSoftThreads;
    if (const char* env = std::getenv("FAIRHAVEN_SOFT_THREADS"))
        n = std::atoi(env);
    // atoi gives 0 for text that is no number, so such a value also falls back to the machine's
    // count.
    if (n <= 0)
        n = (int)std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
    // one thread.
    return std::max(1, std::min(n, 64));
}

// Packs source and modifiers into one byte: a complemented texture becomes 0x01 | 0x10 = 0x11. The
// order of the two tests is free, because the kernel's Arg fixes the order in which the modifiers
// apply.
uint8_t MapArg(uint32_t arg) {
    uint8_t src;
    switch (arg & TA_SELECTMASK) {
    case TA_TEXTURE:
        src = ARG_TEXTURE;
        break;
    case TA_TFACTOR:
        src = ARG_FACTOR;
        break;
    default: // diffuse, current (the diffuse colour on the first stage), others
        src = ARG_DIFFUSE;
        break;
    }
    if (arg & TA_COMPLEMENT)
        src |= ARG_COMPLEMENT;
    if (arg & TA_ALPHAREPLICATE)
        src |= ARG_ALPHAREPLICATE;
    return src;
}

// TOP_DISABLE would fall into the default and modulate, so CurrentState tests for it before
// calling this.
uint8_t MapOp(uint32_t op) {
    switch (op) {
    case TOP_SELECTARG1:
        return OP_SELECT1;
    case TOP_SELECTARG2:
        return OP_SELECT2;
    case TOP_MODULATE2X:
        return OP_MODULATE2X;
    case TOP_MODULATE4X:
        return OP_MODULATE4X;
    case TOP_ADD:
        return OP_ADD;
    default:
        return OP_MODULATE;
    }
}

// A power of two has no bit in common with itself minus one: 256 & 255 is 0, so wrapping can be a
// plain mask. 100 & 99 is 96, so that size needs the slower wrap by division.
uint8_t MapAddress(uint32_t mode, int size) {
    if (mode == TADDRESS_WRAP)
        return (size & (size - 1)) == 0 ? ADDR_WRAP_POT : ADDR_WRAP;
    // Mirror and border are read as clamp.
    return ADDR_CLAMP;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

} // namespace

cSoftDevice::cSoftDevice(SDL_Window* window, int headlessWidth, int headlessHeight, int threads)
    : cDeviceBase(window, headlessWidth, headlessHeight),
      m_Raster(threads) {
    // SDL may call the watch from whichever thread adds the event, so WatchWindow does no more
    // than set an atomic flag.
    if (window)
        SDL_AddEventWatch(&cSoftDevice::WatchWindow, this);
}

cSoftDevice::~cSoftDevice() {
    // SDL finds the watch by the same function and user pointer it was added with; left in place,
    // it would call into a destroyed device.
    if (Window())
        SDL_DelEventWatch(&cSoftDevice::WatchWindow, this);
    // Queued states hold raw texel pointers, so the raster is emptied before the texture
    // references are dropped.
    m_Raster.Resize(0, 0);
    ReleaseHeld();
}

HRes cSoftDevice::Create(SDL_Window* window, const PresentParams& params, const GfxConfig& config, IDevice** device) {
    if (!device)
        return kErrInvalidCall;
    *device = nullptr;
    // The window's surface as a shared-memory image of the display, not
    // SDL's default of an OpenGL texture: several times faster to show on a
    // software OpenGL (bench/bench_present measures both). SDL reads
    // this when it first makes a surface; its environment variable wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Asking for the surface here lets an unusable window fail before any device exists, and after
    // the hint above has been set.
    if (window && !SDL_GetWindowSurface(window))
        return kErrNotAvailable;
    auto* d = new cSoftDevice(window, config.iHeadlessWidth, config.iHeadlessHeight, ThreadCount(config));
    HRes r = d->Init(params);
    if (Failed(r)) {
        d->Release();
        return r;
    }
    *device = d;
    return kOk;
}

std::string cSoftDevice::Describe() const {
    return Window() ? "the software device, shown through the window's surface" : "the software device, without a window";
}

// DoPresent picks the flag up on its next run. SDL ignores the return value of an event watch.
int cSoftDevice::WatchWindow(void* self, SDL_Event* event) {
    auto* d = static_cast<cSoftDevice*>(self);
    if (EventMayLoseShownPicture(event, d->Window()))
        d->m_bShowWhole = true;
    return 0;
}

// Gives back one reference for each entry. A texture can be in the list several times, once per
// state built with it. Call this only when no queued draw still needs the texels.
void cSoftDevice::ReleaseHeld() {
    for (ITexture* t : m_vHeld)
        t->Release();
    m_vHeld.clear();
}

// The flag is set because the current state's texture is no longer held: the next draw must build
// its state again and take a new reference.
void cSoftDevice::FinishDrawing() {
    if (m_Raster.Pending())
        m_Raster.Finish();
    ReleaseHeld();
    m_bStateDirty = true;
}

HRes cSoftDevice::CreateBackBuffer(int width, int height) {
    // Both sides must be 1 to 8192; a bad size leaves the old buffer and its queued draws as they
    // were.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return kErrInvalidCall;
    m_Raster.Resize(width, height);
    ReleaseHeld();
    m_bStateDirty = true;
    return kOk;
}

// CurrentState casts the bound texture to cSoftTexture unchecked, which relies on this being the
// class the device makes.
cTextureBase* cSoftDevice::NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) {
    return new cSoftTexture(m_pLink, width, height, levels, format, pool);
}

// Returns the raster's index for the present state, building it only when something changed. Draws
// in between share one index and one texture reference.
uint32_t cSoftDevice::CurrentState() {
    if (!m_bStateDirty)
        return m_uState;
    const cDeviceState& ds = State();
    const uint32_t* ts = ds.m_aStage[0];
    const uint32_t* rs = ds.m_aRender;
    cSoftState s;
    auto* tex = static_cast<cSoftTexture*>(static_cast<cTextureBase*>(ds.m_apTexture[0]));
    bool stageOn = ts[TSS_COLOROP] != TOP_DISABLE;
    if (tex && stageOn) {
        s.m_pTexels = tex->Texels();
        s.m_iTexWidth = tex->Width();
        s.m_iTexHeight = tex->Height();
        // Texel rows are packed without padding, so the pitch in texels is the width.
        s.m_iTexPitch = tex->Width();
        // The kernel's Address uses the inverses to estimate a quotient when it wraps sizes that
        // are no power of two.
        s.m_fInvTexWidth = 1.0f / (float)tex->Width();
        s.m_fInvTexHeight = 1.0f / (float)tex->Height();
        // Level 0 only: without mip levels the magnification filter decides.
        s.m_eTex = ts[TSS_MAGFILTER] >= TEXF_LINEAR ? TexMode::Linear : TexMode::Point;
        s.m_uAddrU = MapAddress(ts[TSS_ADDRESSU], tex->Width());
        s.m_uAddrV = MapAddress(ts[TSS_ADDRESSV], tex->Height());
        // The caller may release the texture before the queued draw is rasterised; this reference
        // keeps the texels alive until ReleaseHeld.
        tex->AddRef();
        m_vHeld.push_back(tex);
    }
    if (!stageOn) {
        // A disabled first stage passes the diffuse colour through.
        s.m_uColorOp = s.m_uAlphaOp = OP_SELECT1;
        s.m_uColorArg1 = s.m_uAlphaArg1 = ARG_DIFFUSE;
        s.m_uColorArg2 = s.m_uAlphaArg2 = ARG_DIFFUSE;
    } else {
        s.m_uColorOp = MapOp(ts[TSS_COLOROP]);
        s.m_uColorArg1 = MapArg(ts[TSS_COLORARG1]);
        s.m_uColorArg2 = MapArg(ts[TSS_COLORARG2]);
        // With only the alpha half disabled, the colour is still combined while alpha comes from
        // the diffuse colour.
        if (ts[TSS_ALPHAOP] == TOP_DISABLE) {
            s.m_uAlphaOp = OP_SELECT1;
            s.m_uAlphaArg1 = s.m_uAlphaArg2 = ARG_DIFFUSE;
        } else {
            s.m_uAlphaOp = MapOp(ts[TSS_ALPHAOP]);
            s.m_uAlphaArg1 = MapArg(ts[TSS_ALPHAARG1]);
            s.m_uAlphaArg2 = MapArg(ts[TSS_ALPHAARG2]);
        }
    }
    s.m_uFactor = rs[RS_TEXTUREFACTOR];
    s.m_bAlphaTest = rs[RS_ALPHATESTENABLE] != 0;
    // A comparison outside the known range, such as 0, lets each pixel pass.
    s.m_uAlphaFunc =
        (uint8_t)(rs[RS_ALPHAFUNC] >= CMP_NEVER && rs[RS_ALPHAFUNC] <= CMP_ALWAYS ? rs[RS_ALPHAFUNC] : CMP_ALWAYS);
    s.m_uAlphaRef = rs[RS_ALPHAREF] & 0xFF;
    // With blending off, the defaults of cSoftState stay: source one, destination zero,
    // BlendKind::Off.
    if (rs[RS_ALPHABLENDENABLE]) {
        s.m_uSrcBlend = (uint8_t)rs[RS_SRCBLEND];
        s.m_uDestBlend = (uint8_t)rs[RS_DESTBLEND];
        s.m_uBlendOp = (uint8_t)rs[RS_BLENDOP];
        bool add = s.m_uBlendOp == BLENDOP_ADD;
        // The common factor pairs get their own vector loops; the rest go pixel by pixel through
        // BlendGeneral. One and zero with addition yields the source unchanged, so it counts as no
        // blending.
        if (add && s.m_uSrcBlend == BLEND_SRCALPHA && s.m_uDestBlend == BLEND_INVSRCALPHA)
            s.m_eBlend = BlendKind::Alpha;
        else if (add && s.m_uSrcBlend == BLEND_ONE && s.m_uDestBlend == BLEND_ONE)
            s.m_eBlend = BlendKind::Add;
        else if (add && s.m_uSrcBlend == BLEND_ONE && s.m_uDestBlend == BLEND_ZERO)
            s.m_eBlend = BlendKind::Off;
        else
            s.m_eBlend = BlendKind::General;
    }
    // Bits 0 to 3 enable red, green, blue and alpha. A value of 7 gives 0x00FFFFFF, which leaves
    // the alpha byte of the back buffer alone.
    uint32_t cw = rs[RS_COLORWRITEENABLE];
    s.m_uWriteMask = ((cw & 1) ? 0x00FF0000u : 0) | ((cw & 2) ? 0x0000FF00u : 0) | ((cw & 4) ? 0x000000FFu : 0) |
                     ((cw & 8) ? 0xFF000000u : 0);
    if (tex && stageOn) {
        // Whether the texels are all opaque matters only where alpha does.
        bool opaque = (s.m_eBlend == BlendKind::Alpha || s.m_bAlphaTest) && tex->Opaque();
        m_uState = m_Raster.AddState(s, tex->Serial(), tex->Generation(), opaque);
    } else {
        m_uState = m_Raster.AddState(s);
    }
    // The index stays in use until a state change, a finish, a present or a new back buffer sets
    // the flag again.
    m_bStateDirty = false;
    return m_uState;
}

// Gathers what the set-up needs into a cVertexInput and queues it; no pixel is written here.
HRes cSoftDevice::DoDraw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) {
    const cDeviceState& ds = State();
    const uint32_t* rs = ds.m_aRender;
    const uint32_t* ts = ds.m_aStage[0];
    cVertexInput in;
    in.m_uState = CurrentState();
    in.m_pData = vertices;
    in.m_uStride = stride;
    in.m_uType = type;
    in.m_uPrimitives = primitiveCount;
    uint32_t fvf = ds.m_uFvf;
    const sVertexLayout layout = FvfLayout(fvf, ts[TSS_TEXCOORDINDEX]);
    in.m_bPreTransformed = layout.m_bPre;
    // A negative offset means the vertex has no such element, and the default of cVertexInput then
    // stands.
    if (layout.m_iColor >= 0)
        in.m_iDiffuse = layout.m_iColor;
    if (layout.m_iTex >= 0) {
        in.m_iTex = layout.m_iTex;
        in.m_iTexComponents = layout.m_iTexComponents;
    }
    // World, view and projection are joined once per draw, in the order they apply to a row
    // vector.
    in.m_Transform = MultiplyMatrix(MultiplyMatrix(ds.m_World, ds.m_View), ds.m_Projection);
    const Viewport& vp = ds.m_Viewport;
    in.m_fVpX = (float)vp.X;
    in.m_fVpY = (float)vp.Y;
    // Clip space runs from -1 to 1, so half sizes are the natural scale: 640 pixels give 320.
    in.m_fVpHalfW = (float)vp.Width * 0.5f;
    in.m_fVpHalfH = (float)vp.Height * 0.5f;
    in.m_fVpMinZ = vp.MinZ;
    in.m_fVpMaxZ = vp.MaxZ;
    in.m_iScissorX0 = (int32_t)vp.X;
    in.m_iScissorY0 = (int32_t)vp.Y;
    // The right and bottom edges are exclusive: X 10 with Width 100 gives 110, and column 109 is
    // the last one drawn.
    in.m_iScissorX1 = (int32_t)(vp.X + vp.Width);
    in.m_iScissorY1 = (int32_t)(vp.Y + vp.Height);
    uint32_t ttff = ts[TSS_TEXTURETRANSFORMFLAGS] & 0xFF;
    if (ttff >= TTFF_COUNT2 && ttff <= TTFF_COUNT4) {
        const Matrix& m = ds.m_aTexture[0];
        in.m_bTexTransform = true;
        // A two-dimensional transform needs just the first two columns: two rows that scale and
        // turn, and a third that moves.
        float c[6] = {m._11, m._12, m._21, m._22, m._31, m._32};
        std::memcpy(in.m_aTex, c, sizeof(c));
    }
    // The texture planes are in texels, not in 0..1, so the set-up needs the size: u = 0.5 on a
    // width of 256 is texel 128.
    if (auto* tex = static_cast<cTextureBase*>(ds.m_apTexture[0])) {
        in.m_fTexWidth = (float)tex->Width();
        in.m_fTexHeight = (float)tex->Height();
    }
    // Vertices already in screen space skip lighting and keep their own colour.
    if (rs[RS_LIGHTING] && !in.m_bPreTransformed) {
        // No lights are ever switched on: what shows is the emissive colour
        // plus the ambient light on the material, with the diffuse alpha.
        const Material& m = ds.m_Material;
        // The ambient colour is an A8R8G8B8 word: 0x00804020 gives red 128 / 255, about 0.5.
        uint32_t amb = rs[RS_AMBIENT];
        float ar = (float)((amb >> 16) & 0xFF) / 255.0f, ag = (float)((amb >> 8) & 0xFF) / 255.0f,
              ab = (float)(amb & 0xFF) / 255.0f;
        in.m_bLighting = true;
        in.m_aLitColor[0] = Clamp01(m.Emissive.r + ar * m.Ambient.r);
        in.m_aLitColor[1] = Clamp01(m.Emissive.g + ag * m.Ambient.g);
        in.m_aLitColor[2] = Clamp01(m.Emissive.b + ab * m.Ambient.b);
        // Vertex alpha is used only if vertex colours are on, the vertex has one and the material
        // source names it; otherwise m_fLitAlpha applies.
        in.m_bLitAlphaFromVertex =
            rs[RS_COLORVERTEX] && in.m_iDiffuse >= 0 && rs[RS_DIFFUSEMATERIALSOURCE] == MCS_COLOR1;
        in.m_fLitAlpha = Clamp01(m.Diffuse.a);
    }
    in.m_uCull = rs[RS_CULLMODE];
    in.m_bFlat = rs[RS_SHADEMODE] == SHADE_FLAT;
    in.m_bClipZ = rs[RS_CLIPPING] != 0;
    m_Raster.AddTriangles(in);
    return kOk;
}

void cSoftDevice::DoClear(const std::vector<Rect>& rects, uint32_t color) {
    for (const Rect& r : rects)
        m_Raster.AddClear(r, color);
}

void cSoftDevice::CollectChangedRects(int width, int height) {
    const int tw = cSoftRaster::kTileWidth, th = cSoftRaster::kTileHeight;
    // TileRuns answers in tile units, which the loop below turns into pixels.
    m_vPresented =
        TileRuns(m_Raster.TilesX(), m_Raster.TilesY(), [this](int tx, int ty) { return m_Raster.TileChanged(tx, ty); });
    // Edge tiles can reach past the picture. With tiles 128 wide and a width of 800, a run ending
    // at tile 7 would end at 896 and is cut to 800.
    for (Rect& r : m_vPresented)
        r = Rect{r.left * tw, r.top * th, std::min(width, r.right * tw), std::min(height, r.bottom * th)};
}

// Finishes the queued drawing, copies the picture to the front image and tells the window what
// changed. The changed marks must be read before ClearChanged, and the textures released after
// Finish.
HRes cSoftDevice::DoPresent() {
    int cw = ClientWidth(), ch = ClientHeight();
    // Reading and clearing in one step loses no event: an exposure that arrives during this
    // present sets the flag again for the next one.
    bool whole = m_bShowWhole.exchange(false);
    if (m_iFrontWidth != cw || m_iFrontHeight != ch) {
        m_vFront.assign((size_t)cw * ch, 0xFF000000u);
        m_iFrontWidth = cw;
        m_iFrontHeight = ch;
        whole = true;
    }
    int bw = m_Raster.Width(), bh = m_Raster.Height();
    SDL_Surface* surface = Window() ? SDL_GetWindowSurface(Window()) : nullptr;
    // With the same size and the same channel layout as the back buffer, rows can be copied to the
    // surface byte for byte.
    bool direct = surface && surface->w == cw && surface->h == ch && surface->format->BytesPerPixel == 4 &&
                  surface->format->Rmask == 0x00FF0000u && surface->format->Gmask == 0x0000FF00u &&
                  surface->format->Bmask == 0x000000FFu;
    // A new surface holds nothing of the last picture.
    if (surface && (surface != m_pFrontSurface || surface->w != m_iSurfaceW || surface->h != m_iSurfaceH ||
                    surface->pitch != m_iSurfacePitch)) {
        m_pFrontSurface = surface;
        m_iSurfaceW = surface->w;
        m_iSurfaceH = surface->h;
        m_iSurfacePitch = surface->pitch;
        whole = true;
    }
    // If the lock fails the picture goes to m_vFront instead and the window is not updated this
    // time.
    if (surface && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        surface = nullptr;
        direct = false;
    }
    bool same = bw == cw && bh == ch;
    int target = same && direct ? 1 : 2;
    // Copying only the changed tiles is right only if the target already holds the previous
    // picture. After one failed lock the target goes from 1 to 2 and later back to 1, and both
    // switches force a full copy.
    if (target != m_iFrontTarget || !same || (surface && !direct))
        whole = true;
    m_iFrontTarget = target;
    if (same) {
        // The changed tiles go to the front image (and the window) while
        // they are still in the cache of the thread that drew them.
        struct cCopy {
            const uint32_t* src;
            int pitch, cw;
            bool direct;
            SDL_Surface* surface;
            uint32_t* front;
        } ctx{m_Raster.Pixels(), m_Raster.Pitch(), cw, direct, surface, m_vFront.data()};
        // The callback keeps a pointer to ctx, so ctx has to live until Finish returns.
        const cCopy* c = &ctx;
        std::function<void(int, int, int, int)> copy = [c](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y) {
                const uint32_t* row = c->src + (size_t)y * c->pitch + x0;
                // Just one of the two targets is written here; m_bFrontInSurface records which one
                // for ReadFront.
                if (c->direct)
                    std::memcpy(static_cast<uint8_t*>(c->surface->pixels) + (size_t)y * c->surface->pitch + x0 * 4, row,
                                (size_t)(x1 - x0) * 4);
                else
                    std::memcpy(c->front + (size_t)y * c->cw + x0, row, (size_t)(x1 - x0) * 4);
            }
        };
        m_Raster.Finish(&copy, whole);
        m_bFrontInSurface = direct;
    } else {
        // As the Windows device did in a window: the back buffer is
        // stretched to the client area.
        if (m_Raster.Pending())
            m_Raster.Finish();
        const uint32_t* src = m_Raster.Pixels();
        int pitch = m_Raster.Pitch();
        // Each row of the client area is written by one call, so the threads share no output. The
        // nearest source row is taken: 480 rows shown on 960 make output row 5 read row 2.
        m_Raster.Parallel(ch, [&](int y, int) {
            const uint32_t* row = src + (size_t)((int64_t)y * bh / ch) * pitch;
            uint32_t* out = m_vFront.data() + (size_t)y * cw;
            for (int x = 0; x < cw; ++x)
                out[x] = row[(int64_t)x * bw / cw];
            if (direct)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + (size_t)y * surface->pitch, out, (size_t)cw * 4);
        });
        // The stretched picture is always written to m_vFront, even when the surface gets a copy
        // too.
        m_bFrontInSurface = false;
    }
    if (whole) {
        m_vPresented.assign(1, Rect{0, 0, cw, ch});
    } else {
        CollectChangedRects(cw, ch);
    }
    m_Raster.ClearChanged();
    ReleaseHeld();
    m_bStateDirty = true;
    if (surface) {
        if (!direct) {
            // This surface borrows the pixels of m_vFront; freeing it leaves the vector untouched.
            SDL_Surface* front =
                SDL_CreateRGBSurfaceWithFormatFrom(m_vFront.data(), cw, ch, 32, cw * 4, SDL_PIXELFORMAT_ARGB8888);
            if (front) {
                // SDL does not allow a blit on a locked surface, so the lock is given up for the
                // blit and taken again to pair with the unlock below.
                if (SDL_MUSTLOCK(surface))
                    SDL_UnlockSurface(surface);
                SDL_BlitScaled(front, nullptr, surface, nullptr);
                SDL_FreeSurface(front);
                surface = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0 ? nullptr : surface;
            }
        }
        if (surface && SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        // A frame without changed tiles reports nothing to the window.
        if (whole) {
            SDL_UpdateWindowSurface(Window());
        } else if (!m_vPresented.empty()) {
            m_vSdlRects.clear();
            for (const Rect& r : m_vPresented)
                m_vSdlRects.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
            SDL_UpdateWindowSurfaceRects(Window(), m_vSdlRects.data(), (int)m_vSdlRects.size());
        }
    }
    return kOk;
}

// Copies the last presented picture to dest and fills whatever lies outside it with opaque black.
// Asked for a width of 800 from a front image of 640, it copies 640 pixels and fills 160.
void cSoftDevice::ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) {
    SDL_Surface* surface = m_bFrontInSurface && Window() ? SDL_GetWindowSurface(Window()) : nullptr;
    // The lock is tried last, so a surface refused for its size was never locked and needs no
    // unlock.
    if (surface && (surface->w != m_iFrontWidth || surface->h != m_iFrontHeight ||
                    (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)))
        surface = nullptr;
    for (int y = 0; y < height; ++y) {
        uint32_t* out = dest + (size_t)y * destPitchPixels;
        if (y < m_iFrontHeight) {
            int n = std::min(width, m_iFrontWidth);
            // Surface rows are a pitch in bytes apart, rows of m_vFront a width in pixels.
            const void* row = surface ? static_cast<const uint8_t*>(surface->pixels) + (size_t)y * surface->pitch
                                      : static_cast<const void*>(m_vFront.data() + (size_t)y * m_iFrontWidth);
            std::memcpy(out, row, (size_t)n * 4);
            std::fill(out + n, out + width, 0xFF000000u);
        } else {
            std::fill(out, out + width, 0xFF000000u);
        }
    }
    if (surface && SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

} // namespace soft
} // namespace plat
