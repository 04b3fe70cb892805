/*
 * Turns each graphics call into one line of text in a shared log and draws nothing. A device call
 * builds its line first, then asks the log for a scripted result; if one is due, it is returned at
 * once, otherwise cDeviceBase does the call and keeps the state. Done adds the line, with the code
 * in hex when the result is a failure, so such a line lands in the log after the work it names.
 * The device object, its devices and their textures all hold the same cCallLog, so their lines
 * form one sequence and draw on the same scripts.
 */
#include "platform/gfx/recording_device.h"

#include <cstdarg>
#include <cstdio>

namespace plat {

namespace {

// Formats into a fixed buffer: vsnprintf cuts the text at 511 characters and always terminates it,
// so an overlong line is shortened, not overrun. The arguments must match the format exactly, as
// with printf; that is why callers cast floats, enums and results.
std::string Fmt(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    return buf;
}

// Lists the 16 values row by row: i = 6 reads m[1][2]. Each number goes through Fmt on its own, so
// the buffer limit there applies to one number and not to the whole matrix. %g keeps six
// significant digits, so values that differ only beyond those read the same in the log.
std::string MatrixText(const Matrix* m) {
    if (!m)
        return "null";
    std::string s = "[";
    for (int i = 0; i < 16; ++i)
        s += Fmt(i ? " %g" : "%g", (double)m->m[i / 4][i % 4]);
    return s + "]";
}

} // namespace

// Results queue up behind those already waiting for the same name: two of A and then one of B
// answer the next three calls A, A, B. A count of zero or less queues nothing. The result is not
// checked to be a failure; a success code also makes the call skip its work.
void cCallLog::FailNext(const std::string& call, HRes result, int times) {
    for (int i = 0; i < times; ++i)
        m_Scripts[call].push_back(result);
}

// Takes one result off the queue for this name, so each scripted result answers one call. When it
// returns false, result has not been written and the caller must set its own. A queue that has run
// out stays in the map, hence the test for empty beside the test for missing.
bool cCallLog::Scripted(const std::string& call, HRes& result) {
    auto it = m_Scripts.find(call);
    if (it == m_Scripts.end() || it->second.empty())
        return false;
    result = it->second.front();
    it->second.pop_front();
    return true;
}

// A texture that logs its locks under the device's log.
class cRecordingTexture : public cTextureBase {
public:
    // The texture shares ownership of the log, so it can still record its locks if it outlives the
    // device that made it.
    cRecordingTexture(std::shared_ptr<cDeviceLink> link, std::shared_ptr<cCallLog> log, int id, int width, int height,
                      int levels, uint32_t format, uint32_t pool)
        : cTextureBase(std::move(link), width, height, levels, format, pool),
          m_pLog(std::move(log)),
          m_iId(id) {}
    int Id() const { return m_iId; }

    // A scripted result skips the base lock altogether: nothing is locked and *locked is left as
    // the caller had it. The script goes by the bare name, so the next lock of whichever texture
    // comes first uses it up. The rectangle is not part of the line.
    HRes LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override {
        std::string line = Fmt("tex#%d.LockRect(%u, 0x%X)", m_iId, level, flags);
        HRes r;
        if (!m_pLog->Scripted("LockRect", r))
            r = cTextureBase::LockRect(level, locked, rect, flags);
        m_pLog->Add(line + (Failed(r) ? Fmt(" -> 0x%08X", (uint32_t)r) : std::string()));
        return r;
    }
    // Not scriptable, and the line reads the same whatever the result; only the caller sees the
    // code.
    HRes UnlockRect(uint32_t level) override {
        HRes r = cTextureBase::UnlockRect(level);
        m_pLog->Add(Fmt("tex#%d.UnlockRect(%u)", m_iId, level));
        return r;
    }
    // Refused, so that the callers' writes and reads go through the locks it
    // records.
    HRes AdoptLevel(uint32_t, tNoInitBytes&) override { return kErrInvalidCall; }
    HRes ReleaseIntoLevels(std::vector<tNoInitBytes>&) override { return kErrInvalidCall; }

private:
    std::shared_ptr<cCallLog> m_pLog;
    int m_iId;
};

cRecordingDevice::cRecordingDevice(std::shared_ptr<cCallLog> log, SDL_Window* window, int clientWidth, int clientHeight)
    : cDeviceBase(window, clientWidth, clientHeight),
      m_pLog(std::move(log)) {}

// Init runs on the finished object, when virtual calls reach this class's overrides such as
// CreateBackBuffer. A device whose Init fails is given up through Release and the caller gets
// null.
cRecordingDevice* cRecordingDevice::Create(std::shared_ptr<cCallLog> log, SDL_Window* window,
                                           const PresentParams& params, int clientWidth, int clientHeight) {
    // The window is only logged: the client size is the one given.
    auto* d = new cRecordingDevice(std::move(log), nullptr, clientWidth, clientHeight);
    (void)window;
    if (Failed(d->Init(params))) {
        d->Release();
        return nullptr;
    }
    return d;
}

// The cast gives null both for a null texture and for one of another class, so both yield 0. Real
// ids start at 1, which keeps 0 free for this.
int cRecordingDevice::TextureId(ITexture* texture) const {
    auto* t = dynamic_cast<cRecordingTexture*>(texture);
    return t ? t->Id() : 0;
}

// The common end of the logged device calls: the result passes through unchanged, and only a
// failure adds its code, as " -> 0x" and eight hex digits. A success therefore leaves the bare
// line.
HRes cRecordingDevice::Done(const std::string& line, const std::string& call, HRes result) {
    (void)call;
    m_pLog->Add(Failed(result) ? line + Fmt(" -> 0x%08X", (uint32_t)result) : line);
    return result;
}

// Needs a local named line in the calling method and declares scripted there, so it can stand only
// once in a scope. It returns from that method before the base is called, which is what keeps the
// device's state unchanged; out parameters are not written either.
#define SCRIPTED(name)                                                                                                 \
    HRes scripted;                                                                                                     \
    if (m_pLog->Scripted(name, scripted))                                                                              \
        return Done(line, name, scripted);

// Answers come from the device's own queue, not from the log's scripts, so FailNext has no effect
// on this name. A queued answer is used once and leaves the base's state alone. Unlike in Done,
// the code is logged for success too.
HRes cRecordingDevice::TestCooperativeLevel() {
    std::string line = "TestCooperativeLevel()";
    HRes r;
    if (!m_qCooperative.empty()) {
        r = m_qCooperative.front();
        m_qCooperative.pop_front();
    } else {
        r = cDeviceBase::TestCooperativeLevel();
    }
    m_pLog->Add(line + Fmt(" -> 0x%08X", (uint32_t)r));
    return r;
}

// The line is built before the base sees params, so it shows the values as the caller passed them.
HRes cRecordingDevice::Reset(PresentParams* params) {
    std::string line =
        params ? Fmt("Reset(%u, %u, %u, %d, %u)", params->BackBufferWidth, params->BackBufferHeight,
                     params->BackBufferFormat, params->EnableAutoDepthStencil, params->AutoDepthStencilFormat)
               : std::string("Reset(null)");
    SCRIPTED("Reset");
    return Done(line, "Reset", cDeviceBase::Reset(params));
}

HRes cRecordingDevice::BeginScene() {
    std::string line = "BeginScene()";
    SCRIPTED("BeginScene");
    return Done(line, "BeginScene", cDeviceBase::BeginScene());
}

HRes cRecordingDevice::EndScene() {
    std::string line = "EndScene()";
    SCRIPTED("EndScene");
    return Done(line, "EndScene", cDeviceBase::EndScene());
}

HRes cRecordingDevice::Present(const Rect* src, const Rect* dest, SDL_Window* destWindow, const void* dirty) {
    std::string line = "Present()";
    SCRIPTED("Present");
    return Done(line, "Present", cDeviceBase::Present(src, dest, destWindow, dirty));
}

// cRecordingGfx asks for scripts under this same name in the same log, so a result queued for
// GetDeviceCaps goes to whichever of the two is called first.
HRes cRecordingDevice::GetDeviceCaps(DeviceCaps* caps) {
    std::string line = "GetDeviceCaps()";
    SCRIPTED("GetDeviceCaps");
    return Done(line, "GetDeviceCaps", cDeviceBase::GetDeviceCaps(caps));
}

HRes cRecordingDevice::GetDisplayMode(DisplayMode* mode) {
    std::string line = "GetDisplayMode()";
    SCRIPTED("GetDisplayMode");
    return Done(line, "GetDisplayMode", cDeviceBase::GetDisplayMode(mode));
}

HRes cRecordingDevice::GetDepthStencilSurface(ISurface** surface) {
    std::string line = "GetDepthStencilSurface()";
    SCRIPTED("GetDepthStencilSurface");
    return Done(line, "GetDepthStencilSurface", cDeviceBase::GetDepthStencilSurface(surface));
}

HRes cRecordingDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                                 ISurface** surface) {
    std::string line = Fmt("CreateDepthStencilSurface(%u, %u, %u, %u)", width, height, format, multiSample);
    SCRIPTED("CreateDepthStencilSurface");
    return Done(line, "CreateDepthStencilSurface",
                cDeviceBase::CreateDepthStencilSurface(width, height, format, multiSample, surface));
}

HRes cRecordingDevice::CreateImageSurface(uint32_t width, uint32_t height, uint32_t format, ISurface** surface) {
    std::string line = Fmt("CreateImageSurface(%u, %u, %u)", width, height, format);
    SCRIPTED("CreateImageSurface");
    return Done(line, "CreateImageSurface", cDeviceBase::CreateImageSurface(width, height, format, surface));
}

HRes cRecordingDevice::GetFrontBuffer(ISurface* dest) {
    std::string line = "GetFrontBuffer()";
    SCRIPTED("GetFrontBuffer");
    return Done(line, "GetFrontBuffer", cDeviceBase::GetFrontBuffer(dest));
}

HRes cRecordingDevice::SetRenderState(uint32_t state, uint32_t value) {
    std::string line = Fmt("SetRenderState(%u, %u)", state, value);
    SCRIPTED("SetRenderState");
    return Done(line, "SetRenderState", cDeviceBase::SetRenderState(state, value));
}

HRes cRecordingDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    std::string line = Fmt("SetTextureStageState(%u, %u, %u)", stage, type, value);
    SCRIPTED("SetTextureStageState");
    return Done(line, "SetTextureStageState", cDeviceBase::SetTextureStageState(stage, type, value));
}

HRes cRecordingDevice::SetTransform(uint32_t state, const Matrix* matrix) {
    std::string line = Fmt("SetTransform(%u, ", state) + MatrixText(matrix) + ")";
    SCRIPTED("SetTransform");
    return Done(line, "SetTransform", cDeviceBase::SetTransform(state, matrix));
}

HRes cRecordingDevice::GetTransform(uint32_t state, Matrix* matrix) {
    std::string line = Fmt("GetTransform(%u)", state);
    SCRIPTED("GetTransform");
    return Done(line, "GetTransform", cDeviceBase::GetTransform(state, matrix));
}

HRes cRecordingDevice::SetViewport(const Viewport* vp) {
    std::string line = vp ? Fmt("SetViewport(%u, %u, %u, %u, %g, %g)", vp->X, vp->Y, vp->Width, vp->Height,
                                (double)vp->MinZ, (double)vp->MaxZ)
                          : std::string("SetViewport(null)");
    SCRIPTED("SetViewport");
    return Done(line, "SetViewport", cDeviceBase::SetViewport(vp));
}

HRes cRecordingDevice::GetViewport(Viewport* vp) {
    std::string line = "GetViewport()";
    SCRIPTED("GetViewport");
    return Done(line, "GetViewport", cDeviceBase::GetViewport(vp));
}

// Only the diffuse and emissive colours go into the line; the whole material is passed to the
// base.
HRes cRecordingDevice::SetMaterial(const Material* m) {
    std::string line = m ? Fmt("SetMaterial(diffuse %g %g %g %g, emissive %g %g %g %g)", (double)m->Diffuse.r,
                               (double)m->Diffuse.g, (double)m->Diffuse.b, (double)m->Diffuse.a, (double)m->Emissive.r,
                               (double)m->Emissive.g, (double)m->Emissive.b, (double)m->Emissive.a)
                         : std::string("SetMaterial(null)");
    SCRIPTED("SetMaterial");
    return Done(line, "SetMaterial", cDeviceBase::SetMaterial(m));
}

// A texture that is not a cRecordingTexture has id 0 and is logged as null, though the pointer
// itself still goes to the base.
HRes cRecordingDevice::SetTexture(uint32_t stage, ITexture* texture) {
    int id = TextureId(texture);
    std::string line = id ? Fmt("SetTexture(%u, tex#%d)", stage, id) : Fmt("SetTexture(%u, null)", stage);
    SCRIPTED("SetTexture");
    return Done(line, "SetTexture", cDeviceBase::SetTexture(stage, texture));
}

HRes cRecordingDevice::SetVertexShader(uint32_t fvf) {
    std::string line = Fmt("SetVertexShader(0x%X)", fvf);
    SCRIPTED("SetVertexShader");
    return Done(line, "SetVertexShader", cDeviceBase::SetVertexShader(fvf));
}

// The id is known only once the texture exists, so it is appended after the base call, and
// *texture is read only on success. A scripted result returns earlier and uses up no id: if tex#1
// exists and the next creation is scripted, the one after it is tex#2.
HRes cRecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                     uint32_t pool, ITexture** texture) {
    std::string line = Fmt("CreateTexture(%u, %u, %u, %u, %u, %u)", width, height, levels, usage, format, pool);
    SCRIPTED("CreateTexture");
    HRes r = cDeviceBase::CreateTexture(width, height, levels, usage, format, pool, texture);
    if (!Failed(r))
        line += Fmt(" -> tex#%d", TextureId(*texture));
    return Done(line, "CreateTexture", r);
}

HRes cRecordingDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
    std::string line = Fmt("DrawPrimitiveUP(%u, %u, %u)", type, primitiveCount, stride);
    SCRIPTED("DrawPrimitiveUP");
    return Done(line, "DrawPrimitiveUP", cDeviceBase::DrawPrimitiveUP(type, primitiveCount, vertices, stride));
}

HRes cRecordingDevice::Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z,
                             uint32_t stencil) {
    std::string line = Fmt("Clear(%u, %u, 0x%08X, %g, %u)", count, flags, color, (double)z, stencil);
    SCRIPTED("Clear");
    return Done(line, "Clear", cDeviceBase::Clear(count, rects, flags, color, z, stencil));
}

// Logged before the base acts, so lines the base may cause come after this one. There is no result
// to script.
void cRecordingDevice::OnWindowResized(int width, int height) {
    m_pLog->Add(Fmt("OnWindowResized(%d, %d)", width, height));
    cDeviceBase::OnWindowResized(width, height);
}

void cRecordingDevice::SimulateDeviceLost(bool lost) {
    m_pLog->Add(Fmt("SimulateDeviceLost(%d)", lost ? 1 : 0));
    cDeviceBase::SimulateDeviceLost(lost);
}

// Allocates nothing; it only refuses a size with a side of zero or less.
HRes cRecordingDevice::CreateBackBuffer(int width, int height) {
    return width > 0 && height > 0 ? kOk : kErrInvalidCall;
}

// Ids count up in order of creation and are not reused after a texture goes, so one id names one
// texture for the device's whole life.
cTextureBase* cRecordingDevice::NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) {
    return new cRecordingTexture(m_pLink, m_pLog, m_iNextTexture++, width, height, levels, format, pool);
}

HRes cRecordingDevice::DoDraw(uint32_t, uint32_t, const uint8_t*, uint32_t) { return kOk; }

void cRecordingDevice::DoClear(const std::vector<Rect>&, uint32_t) {}

// Fills the picture with one constant, since nothing was drawn. The pitch counts pixels, not
// bytes: with a pitch of 8, x = 3 in row 2 is element 19. Elements between width and the pitch are
// left untouched.
void cRecordingDevice::ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dest[(size_t)y * destPitchPixels + x] = 0xFF000000u;
}

// ---- the device object ----

cRecordingGfx::cRecordingGfx() : m_pLog(std::make_shared<cCallLog>()) {}

// The count is copied first because the member is gone after delete. It starts at 1 for the
// creator and is a plain integer, so references must not be changed from several threads at once.
uint32_t cRecordingGfx::Release() {
    uint32_t left = --m_uRefs;
    if (left == 0)
        delete this;
    return left;
}

// The cast holds because CreateDevice stores only links taken from a cRecordingDevice. No
// reference is added, so the caller must not release the result.
cRecordingDevice* cRecordingGfx::LastDevice() const {
    return m_pLastLink ? static_cast<cRecordingDevice*>(m_pLastLink->m_pDevice) : nullptr;
}

// The size also serves CreateDevice, as the back buffer size where the parameters give 0. The
// refresh rate stays 60.
void cRecordingGfx::SetDesktop(uint32_t width, uint32_t height, uint32_t format) {
    m_Desktop = DisplayMode{width, height, 60, format};
}

// Only adapter 0 exists. A scripted result, even a success, leaves *mode unwritten.
HRes cRecordingGfx::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) {
    std::string line = Fmt("GetAdapterDisplayMode(%u)", adapter);
    HRes r;
    if (!m_pLog->Scripted("GetAdapterDisplayMode", r)) {
        r = mode && adapter == 0 ? kOk : kErrInvalidCall;
        if (!Failed(r))
            *mode = m_Desktop;
    }
    m_pLog->Add(Failed(r) ? line + Fmt(" -> 0x%08X", (uint32_t)r) : line);
    return r;
}

// Every combination is accepted unless a test scripts a refusal, so the line is the only trace of
// what was asked.
HRes cRecordingGfx::CheckDeviceFormat(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t usage,
                                      uint32_t resourceType, uint32_t checkFormat) {
    std::string line = Fmt("CheckDeviceFormat(%u, %u, %u, 0x%X, %u, %u)", adapter, devType, adapterFormat, usage,
                           resourceType, checkFormat);
    HRes r;
    if (!m_pLog->Scripted("CheckDeviceFormat", r))
        r = kOk;
    m_pLog->Add(Failed(r) ? line + Fmt(" -> 0x%08X", (uint32_t)r) : line);
    return r;
}

HRes cRecordingGfx::CheckDepthStencilMatch(uint32_t adapter, uint32_t devType, uint32_t adapterFormat,
                                           uint32_t renderTargetFormat, uint32_t depthStencilFormat) {
    std::string line = Fmt("CheckDepthStencilMatch(%u, %u, %u, %u, %u)", adapter, devType, adapterFormat,
                           renderTargetFormat, depthStencilFormat);
    HRes r;
    if (!m_pLog->Scripted("CheckDepthStencilMatch", r))
        r = kOk;
    m_pLog->Add(Failed(r) ? line + Fmt(" -> 0x%08X", (uint32_t)r) : line);
    return r;
}

HRes cRecordingGfx::GetDeviceCaps(uint32_t adapter, uint32_t devType, DeviceCaps* caps) {
    std::string line = Fmt("GetDeviceCaps(%u, %u)", adapter, devType);
    HRes r;
    if (!m_pLog->Scripted("GetDeviceCaps", r)) {
        r = caps ? kOk : kErrInvalidCall;
        if (caps)
            *caps = DeviceCaps{DEVTYPE_HAL, 0, 0, PRESENT_INTERVAL_IMMEDIATE, 8192, 8192, 1, 1, 0xFFFFF, 0xFFFFF, 255};
    }
    m_pLog->Add(Failed(r) ? line + Fmt(" -> 0x%08X", (uint32_t)r) : line);
    return r;
}

// Creation can fail by script, by bad arguments or by the device's Init; each way is logged once
// at the end, and *device is null by then.
HRes cRecordingGfx::CreateDevice(uint32_t adapter, uint32_t devType, SDL_Window* focusWindow, uint32_t flags,
                                 PresentParams* params, IDevice** device) {
    std::string line = Fmt("CreateDevice(%u, %u, 0x%X)", adapter, devType, flags);
    HRes r;
    // Cleared before the script is asked, so a scripted failure also leaves the caller with null.
    if (device)
        *device = nullptr;
    if (!m_pLog->Scripted("CreateDevice", r)) {
        r = kOk;
        if (!device || !params || adapter != 0 || devType != DEVTYPE_HAL) {
            r = kErrInvalidCall;
        } else {
            // Each side falls back on its own: 0 x 600 on the default desktop becomes 1366 x 600.
            int w = params->BackBufferWidth ? (int)params->BackBufferWidth : (int)m_Desktop.Width;
            int h = params->BackBufferHeight ? (int)params->BackBufferHeight : (int)m_Desktop.Height;
            cRecordingDevice* d = cRecordingDevice::Create(m_pLog, focusWindow, *params, w, h);
            if (!d) {
                r = kErrInvalidCall;
            } else {
                // Keeps the link and not a reference, so the caller alone decides how long the
                // device lives. A failed creation leaves the link to the earlier device in place.
                m_pLastLink = d->Link();
                *device = d;
            }
        }
    }
    m_pLog->Add(Failed(r) ? line + Fmt(" -> 0x%08X", (uint32_t)r) : line);
    return r;
}

} // namespace plat
