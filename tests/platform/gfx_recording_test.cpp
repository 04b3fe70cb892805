// The recording device (the call log that renderer tests read, with scripted
// results) and the device library the engine loads by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/recording_device.h"

namespace {

using namespace plat;
using ::testing::ElementsAre;

// Exercises the recording device through the engine's graphics interfaces, then the module that
// hands out the real device object. Calls made on a device are read back as text lines from the
// log, and failures queued in that log by method name come out of later calls before normal
// behaviour resumes. The module test goes from library name to create procedure to device, and
// ends by undoing the global configuration and factory override it set.
PresentParams Params(uint32_t format = FMT_A8R8G8B8) {
    PresentParams pp{};
    pp.BackBufferFormat = format;
    pp.BackBufferCount = 1;
    pp.SwapEffect = SWAPEFFECT_COPY;
    pp.Windowed = 1;
    return pp;
}

TEST(RecordingDevice, LogsEveryCallWithItsArguments) {
    cRecordingGfx* gfx = new cRecordingGfx();
    PresentParams pp = Params();
    IDevice* d = nullptr;
    ASSERT_EQ(gfx->CreateDevice(kDefaultAdapter, DEVTYPE_HAL, nullptr, CREATE_HARDWARE_VERTEXPROCESSING, &pp, &d), kOk);
    // Drops what creating the device logged; the match below covers the whole list in order, so
    // one extra line would fail it.
    gfx->Log().Clear();
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    Viewport vp{10, 698, 100, 50, 0.0f, 1.0f};
    d->SetViewport(&vp);
    Matrix m = IdentityMatrix();
    m._41 = -0.5f;
    d->SetTransform(TS_VIEW, &m);
    ITexture* t = nullptr;
    d->CreateTexture(64, 32, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t);
    d->SetTexture(0, t);
    d->SetTexture(0, nullptr);
    d->SetVertexShader(0x142);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF003F3Fu, 1.0f, 0);
    // Enums are logged as numbers, handles and colours in hex, and objects by kind and number. The
    // translation set in _41 shows up as the thirteenth matrix value, -0.5.
    EXPECT_THAT(gfx->Log().Lines(),
                ElementsAre("SetRenderState(22, 1)", "SetTextureStageState(0, 1, 4)",
                            "SetViewport(10, 698, 100, 50, 0, 1)",
                            "SetTransform(2, [1 0 0 0 0 1 0 0 0 0 1 0 -0.5 0 0 1])",
                            "CreateTexture(64, 32, 1, 0, 21, 1) -> tex#1", "SetTexture(0, tex#1)",
                            "SetTexture(0, null)", "SetVertexShader(0x142)", "Clear(0, 1, 0xFF003F3F, 1, 0)"));
    // States are kept for the Get calls, as on a real device.
    Viewport back;
    d->GetViewport(&back);
    EXPECT_EQ(back.Y, 698u);
    t->Release();
    d->Release();
    gfx->Release();
}

TEST(RecordingDevice, ScriptedResults) {
    cRecordingGfx* gfx = new cRecordingGfx();
    gfx->SetDesktop(1024, 768, FMT_R5G6B5);
    DisplayMode mode;
    ASSERT_EQ(gfx->GetAdapterDisplayMode(0, &mode), kOk);
    EXPECT_EQ(mode.Format, (uint32_t)FMT_R5G6B5);
    // The first two creation attempts fail, the third succeeds.
    gfx->Log().FailNext("CreateDevice", kErrNotAvailable, 2);
    // Without a count the failure is good for one call, which the check further down uses up.
    gfx->Log().FailNext("CheckDepthStencilMatch", kErrNotAvailable);
    PresentParams pp = Params(FMT_R5G6B5);
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = FMT_D16;
    IDevice* d = nullptr;
    EXPECT_EQ(gfx->CheckDepthStencilMatch(0, DEVTYPE_HAL, FMT_R5G6B5, FMT_R5G6B5, FMT_D16), kErrNotAvailable);
    EXPECT_EQ(gfx->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_HARDWARE_VERTEXPROCESSING, &pp, &d), kErrNotAvailable);
    EXPECT_EQ(gfx->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &d), kErrNotAvailable);
    // A failed creation must leave the caller's pointer null, since the attempts share the same d.
    EXPECT_EQ(d, nullptr);
    ASSERT_EQ(gfx->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_SOFTWARE_VERTEXPROCESSING, &pp, &d), kOk);
    EXPECT_EQ(gfx->LastDevice(), d);
    cRecordingDevice* rd = gfx->LastDevice();

    // The 16-bit desktop's depth buffer is there, of the back-buffer size.
    ISurface* s = nullptr;
    // Params leaves the back-buffer size at zero, so the expected width of 1024 comes from the
    // desktop set above. The surface arrives with a reference that the test has to release.
    ASSERT_EQ(d->GetDepthStencilSurface(&s), kOk);
    SurfaceDesc desc;
    s->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 1024u);
    s->Release();

    // Queues a single answer: the first query takes it and the second no longer sees it.
    rd->QueueCooperativeLevel(kErrDeviceLost);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceLost);
    EXPECT_EQ(d->TestCooperativeLevel(), kOk) << "then the emulated state answers";
    rd->Log().FailNext("Present", kErrDeviceLost);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kErrDeviceLost);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    rd->Log().FailNext("DrawPrimitiveUP", kErrInvalidCall);
    d->BeginScene();
    d->SetVertexShader(0x142);
    // One triangle of three vertices at a stride of 24 bytes needs 3 * 24 = 72 bytes.
    char vertices[72] = {};
    EXPECT_EQ(d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, vertices, 24), kErrInvalidCall);
    // A failing call is still logged, with its result code appended; the vertex pointer is left
    // out of the line.
    EXPECT_EQ(rd->Log().Lines().back(), "DrawPrimitiveUP(4, 1, 24) -> 0x8876086C");
    ITexture* t = nullptr;
    // Zero levels asks for the full mip chain, 4x4, 2x2 and 1x1, so level 1 exists for the locks
    // below.
    d->CreateTexture(4, 4, 0, 0, FMT_L8, POOL_MANAGED, &t);
    rd->Log().FailNext("LockRect", kErrInvalidCall);
    LockedRect lr;
    EXPECT_EQ(t->LockRect(1, &lr, nullptr, 0), kErrInvalidCall);
    // The scripted failure took no lock, so the same level can be locked now, and one UnlockRect
    // balances it.
    EXPECT_EQ(t->LockRect(1, &lr, nullptr, LOCK_READONLY), kOk);
    EXPECT_EQ(rd->Log().Lines().back(), "tex#1.LockRect(1, 0x10)");
    t->UnlockRect(1);
    t->Release();
    d->EndScene();
    d->Release();
    // Releasing the last reference makes the factory forget its device, so rd must not be used
    // from here on.
    EXPECT_EQ(gfx->LastDevice(), nullptr);
    gfx->Release();
}

TEST(GfxModule, LoadsByNameAndCreatesTheDeviceObject) {
    EXPECT_EQ(LoadGfxModule("d3d9.dll"), nullptr);
    GfxModule* m = LoadGfxModule("d3d8.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetGfxProc(m, "Direct3DCreate9"), nullptr);
    GfxCreateProc create = GetGfxProc(m, "Direct3DCreate8");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(219), nullptr) << "only the version the engine was built for";

    GfxConfig config;
    config.iHeadlessWidth = 320;
    config.iHeadlessHeight = 200;
    // Has to come before create, because the 320 by 200 size set here is expected in both the
    // display mode and the device's viewport.
    SetGfxConfig(config);
    IGfx* gfx = create(kGfxSdkVersion);
    ASSERT_NE(gfx, nullptr);
    DisplayMode mode;
    ASSERT_EQ(gfx->GetAdapterDisplayMode(kDefaultAdapter, &mode), kOk);
    EXPECT_EQ(mode.Format, (uint32_t)FMT_X8R8G8B8);
    EXPECT_EQ(mode.Width, 320u);
    EXPECT_EQ(gfx->CheckDeviceFormat(0, DEVTYPE_HAL, FMT_X8R8G8B8, USAGE_DEPTHSTENCIL, RTYPE_SURFACE, FMT_D16), kOk);
    // Without a window only the third attempt, the software device, works.
    PresentParams pp = Params();
    IDevice* d = nullptr;
    EXPECT_EQ(gfx->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_HARDWARE_VERTEXPROCESSING, &pp, &d), kErrNotAvailable);
    EXPECT_EQ(gfx->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &d), kErrNotAvailable);
    ASSERT_EQ(gfx->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_SOFTWARE_VERTEXPROCESSING, &pp, &d), kOk);
    Viewport vp;
    d->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 320u);
    d->Release();
    gfx->Release();

    // Tests can put a device object of their own behind the same calls.
    cRecordingGfx* mine = new cRecordingGfx();
    // The factory gives its caller a reference of its own: the count goes from 1 to 2 here, back
    // to 1 at got->Release, and to 0 at mine->Release. The create pointer fetched earlier is
    // reused, so the override is looked up on each call.
    SetGfxFactoryOverride([mine](uint32_t) {
        mine->AddRef();
        return mine;
    });
    IGfx* got = create(kGfxSdkVersion);
    EXPECT_EQ(got, mine);
    got->Release();
    // Cleared before mine is released, or the lambda would keep a pointer to a destroyed object.
    // The configuration is put back too, as both are global and would reach later tests.
    SetGfxFactoryOverride(nullptr);
    mine->Release();
    SetGfxConfig(GfxConfig());
    FreeGfxModule(m);
}

} // namespace
