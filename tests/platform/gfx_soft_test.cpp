// The software device: its rasterisation rules, that its pixels do not
// depend on threads or instruction set, and the device behaviour the engine
// relies on (states, viewports, copy swap, resets, locks, argument checks).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/soft/soft_device.h"
#include "tests/support/gfx_scenes.h"
#include "tests/support/png_io.h"

namespace {

using namespace plat;
using qim_test::cImage;
using qim_test::cVertex2D;

IDevice* MakeSoft(int width = qim_test::kSceneWidth, int height = qim_test::kSceneHeight, int threads = 0) {
    GfxConfig c;
    c.iHeadlessWidth = width;
    c.iHeadlessHeight = height;
    c.iSoftThreads = threads;
    IDevice* d = nullptr;
    EXPECT_EQ(soft::cSoftDevice::Create(nullptr, qim_test::WindowedCopyParams(), c, &d), kOk);
    return d;
}

struct cDevice {
    explicit cDevice(IDevice* d) : p(d) {}
    ~cDevice() {
        if (p)
            p->Release();
    }
    IDevice* operator->() const { return p; }
    IDevice* p;
};

// Pre-transformed vertices: pixel positions, no transform or viewport offset.
struct cScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
};
const uint32_t kScreenFvf = FVF_XYZRHW | FVF_DIFFUSE;

cImage Frame(IDevice* d, int w, int h) {
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
    cImage img;
    EXPECT_TRUE(qim_test::ReadFront(d, w, h, img));
    return img;
}

void BeginScreen(IDevice* d) {
    d->BeginScene();
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetRenderState(RS_LIGHTING, 0);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    d->SetVertexShader(kScreenFvf);
    // Additive: a pixel covered twice shows twice the colour.
    d->SetRenderState(RS_ALPHABLENDENABLE, 1);
    d->SetRenderState(RS_SRCBLEND, BLEND_ONE);
    d->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    d->SetTexture(0, nullptr);
}

TEST(SoftRaster, TopLeftRuleForRectanglesAndTriangles) {
    cDevice d(MakeSoft(16, 16));
    BeginScreen(d.p);
    const uint32_t c = 0xFF404040u;
    // A rectangle on whole pixels: [2, 6) x [3, 5).
    cScreenVertex rect[6] = {{2, 3, 0, 1, c}, {6, 3, 0, 1, c}, {2, 5, 0, 1, c},
                             {2, 5, 0, 1, c}, {6, 3, 0, 1, c}, {6, 5, 0, 1, c}};
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 2, rect, sizeof(cScreenVertex));
    // A right triangle with its corners on pixel centres: the top and left
    // edges are in, the slanted right edge is out.
    cScreenVertex tri[3] = {{8, 8, 0, 1, c}, {12, 8, 0, 1, c}, {8, 12, 0, 1, c}};
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, tri, sizeof(cScreenVertex));
    cImage img = Frame(d.p, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inRect = x >= 2 && x < 6 && y >= 3 && y < 5;
            bool inTri = x >= 8 && y >= 8 && x + y < 20;
            uint32_t want = inRect || inTri ? c : 0xFF000000u;
            EXPECT_EQ(img.At(x, y), want) << x << "," << y;
        }
}

TEST(SoftRaster, SharedEdgesAreDrawnOnce) {
    // A fan of thin triangles around an off-grid centre, a strip, and a
    // quad split along its other diagonal: each pixel once at most.
    cDevice d(MakeSoft(32, 32));
    BeginScreen(d.p);
    const uint32_t c = 0xFF202020u;
    std::vector<cScreenVertex> fan = {{15.3f, 15.7f, 0, 1, c}};
    for (int i = 0; i <= 24; ++i) {
        double a = i * 6.283185307179586 / 24;
        fan.push_back({15.3f + 10.0f * (float)std::cos(a), 15.7f + 10.0f * (float)std::sin(a), 0, 1, c});
    }
    d->DrawPrimitiveUP(PT_TRIANGLEFAN, 24, fan.data(), sizeof(cScreenVertex));
    cScreenVertex strip[6] = {{0.5f, 28, 0, 1, c},     {0.5f, 31.5f, 0, 1, c}, {10.25f, 27.1f, 0, 1, c},
                              {9.75f, 31.5f, 0, 1, c}, {20, 28.3f, 0, 1, c},   {31.5f, 31.9f, 0, 1, c}};
    d->DrawPrimitiveUP(PT_TRIANGLESTRIP, 4, strip, sizeof(cScreenVertex));
    cScreenVertex quad[6] = {{1, 1, 0, 1, c}, {7, 1, 0, 1, c}, {7, 7, 0, 1, c},
                             {1, 1, 0, 1, c}, {7, 7, 0, 1, c}, {1, 7, 0, 1, c}};
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad, sizeof(cScreenVertex));
    cImage img = Frame(d.p, 32, 32);
    int covered = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t p = img.At(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == (c & 0xFFFFFF)) << x << "," << y << " " << std::hex << p;
            covered += p != 0;
        }
    // The quad is 36 pixels and the fan nearly pi * 10^2 of them.
    EXPECT_GT(covered, 36 + 280);
}

// A busy scene: thousands of blended, filtered, coloured quads and some
// triangles, set up on the worker threads.
void Busy(IDevice* d) {
    qim_test::Setup2D(d, 200, 120);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16 * 16; ++i) {
        uint32_t c = (uint32_t)(i * 2654435761u);
        for (int k = 0; k < 4; ++k)
            texels.push_back((uint8_t)(c >> (8 * k)));
    }
    ITexture* t = qim_test::MakeTexture(d, 16, 16, FMT_A8R8G8B8, texels);
    d->SetTexture(0, t);
    d->SetRenderState(RS_ALPHABLENDENABLE, 1);
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    std::vector<cVertex2D> v;
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int i = 0; i < 6000; ++i)
        qim_test::AddQuad(v, (float)(next() % 2000) / 10.0f - 10.0f, (float)(next() % 1200) / 10.0f - 10.0f,
                          (float)(next() % 300) / 10.0f, (float)(next() % 300) / 10.0f, 0.1f, 0.2f, 1.3f, 0.7f,
                          0xFF000000u | next() << 8 | (next() & 0xFF));
    // Some quads with a colour per corner and some slanted ones.
    for (size_t i = 0; i < v.size(); i += 37)
        v[i].color ^= 0x00FF00FFu;
    for (size_t i = 5; i < v.size(); i += 101)
        v[i].x += 3.3f;
    qim_test::Draw(d, v);
    d->SetTextureStageState(0, TSS_MAGFILTER, TEXF_POINT);
    d->SetRenderState(RS_SRCBLEND, BLEND_ONE);
    d->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    v.resize(6 * 500);
    qim_test::Draw(d, v);
    d->SetTexture(0, nullptr);
    t->Release();
}

cImage RenderBusy(int threads) {
    cDevice d(MakeSoft(200, 120, threads));
    d->BeginScene();
    Busy(d.p);
    return Frame(d.p, 200, 120);
}

TEST(SoftRaster, PixelsDoNotDependOnThreadsOrInstructionSet) {
    cImage one = RenderBusy(1);
    int changed = 0;
    for (uint32_t p : one.m_vPixels)
        changed += p != 0xFF102030u;
    ASSERT_GT(changed, 200 * 120 / 2) << "the scene covers most of the picture";
    for (int threads : {2, 7, 16}) {
        cImage many = RenderBusy(threads);
        EXPECT_EQ(one.m_vPixels, many.m_vPixels) << threads << " threads";
    }
    setenv("FAIRHAVEN_SOFT_SIMD", "baseline", 1);
    cImage baseline = RenderBusy(4);
    unsetenv("FAIRHAVEN_SOFT_SIMD");
    EXPECT_EQ(one.m_vPixels, baseline.m_vPixels);
}

TEST(SoftRaster, ClipViewportKeepsEveryPixelInPlace) {
    const qim_test::cGfxScene* clip = nullptr;
    for (auto& s : qim_test::GfxScenes())
        if (std::string(s.m_sName) == "clip_viewport")
            clip = &s;
    ASSERT_NE(clip, nullptr);
    cImage clipped, whole;
    {
        cDevice d(MakeSoft());
        ASSERT_TRUE(qim_test::RenderScene(d.p, *clip, clipped));
    }
    {
        // The same checker without the clip: the clipped picture must be a
        // window onto it.
        cDevice d(MakeSoft());
        qim_test::cGfxScene same{"whole", false, [](IDevice* dev) { qim_test::ClipViewportScene(dev, false); }};
        ASSERT_TRUE(qim_test::RenderScene(d.p, same, whole));
    }
    // Rectangle 12, 20, 30, 18 with y from the bottom of 64 rows.
    int inside = 0;
    for (int y = 0; y < qim_test::kSceneHeight; ++y)
        for (int x = 0; x < qim_test::kSceneWidth; ++x) {
            bool in = x >= 12 && x < 42 && y >= 64 - 38 && y < 64 - 20;
            if (in)
                EXPECT_EQ(clipped.At(x, y), whole.At(x, y)) << x << "," << y;
            else
                EXPECT_EQ(clipped.At(x, y), 0xFF203040u) << x << "," << y;
            inside += in;
        }
    EXPECT_EQ(inside, 30 * 18);
}

TEST(SoftDevice, CopySwapAndViewportBounds) {
    cDevice d(MakeSoft());
    EXPECT_EQ(qim_test::CheckCopySwap(d.p), "");
    EXPECT_EQ(qim_test::CheckViewportBounds(d.p), "");
    EXPECT_EQ(qim_test::CheckUploadsBetweenDraws(d.p), "");
    EXPECT_EQ(qim_test::CheckCullModes(d.p), "");
}

TEST(SoftDevice, ResizeAsksForResetWhichRestoresDefaultsAndKeepsTextures) {
    cDevice d(MakeSoft(64, 48));
    ITexture* t = qim_test::MakeTexture(d.p, 2, 1, FMT_A8R8G8B8, {1, 2, 3, 4, 5, 6, 7, 8});
    d->SetTexture(0, t);
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    Matrix m = IdentityMatrix();
    m._41 = 5.0f;
    d->SetTransform(TS_WORLD, &m);
    // A display change alone does not lose the device.
    EXPECT_EQ(d->TestCooperativeLevel(), kOk);
    d->OnWindowResized(80, 30);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceNotReset);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceNotReset);
    // Until the reset the old back buffer is stretched over the new client.
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    DisplayMode mode;
    d->GetDisplayMode(&mode);
    EXPECT_EQ(mode.Width, 80u);
    EXPECT_EQ(mode.Height, 30u);
    PresentParams pp = qim_test::WindowedCopyParams();
    ASSERT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(d->TestCooperativeLevel(), kOk);
    EXPECT_EQ(pp.BackBufferWidth, 0u) << "the caller's parameters stay as given";
    Viewport vp;
    d->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 80u);
    EXPECT_EQ(vp.Height, 30u);
    uint32_t cull = 0;
    d->GetRenderState(RS_CULLMODE, &cull);
    EXPECT_EQ(cull, (uint32_t)CULL_CCW);
    Matrix w;
    d->GetTransform(TS_WORLD, &w);
    EXPECT_EQ(w._41, 0.0f);
    uint32_t lighting = 0, op = 0;
    d->GetRenderState(RS_LIGHTING, &lighting);
    d->GetTextureStageState(0, TSS_ALPHAOP, &op);
    EXPECT_EQ(lighting, 1u);
    EXPECT_EQ(op, (uint32_t)TOP_SELECTARG1);
    // The managed texture kept its texels.
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, LOCK_READONLY), kOk);
    EXPECT_EQ(static_cast<uint8_t*>(lr.pBits)[5], 6);
    t->UnlockRect(0);
    t->Release();
}

// The engine's frame start, as its device code does it: every resize costs
// exactly one undrawn frame and two sleeps; a display change alone costs a
// sleep but no frame; a lost device skips frames until it is given back.
TEST(SoftDevice, TheEnginesSkippedFrameSequence) {
    cDevice d(MakeSoft(32, 32));
    bool lost = false, resetNeeded = false;
    int sleeps = 0, resets = 0;
    auto begin = [&]() {
        if (lost) {
            ++sleeps;
            HRes r = d->TestCooperativeLevel();
            if (r == kErrDeviceLost)
                return false;
            if (r == kErrDeviceNotReset || resetNeeded) {
                resetNeeded = false;
                PresentParams pp = qim_test::WindowedCopyParams();
                if (!Failed(d->Reset(&pp)))
                    ++resets;
                return false;
            }
            if (Failed(r))
                return false;
            lost = false;
        }
        return !Failed(d->BeginScene());
    };
    auto frame = [&]() {
        bool ok = begin();
        if (ok) {
            d->EndScene();
            if (d->Present(nullptr, nullptr, nullptr, nullptr) == kErrDeviceLost)
                lost = true;
        }
        return ok;
    };
    EXPECT_TRUE(frame());
    // A resize: the window procedure sets both flags, the host tells the device.
    d->OnWindowResized(40, 20);
    lost = resetNeeded = true;
    EXPECT_FALSE(frame());
    EXPECT_TRUE(frame());
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(resets, 1);
    // A display change: lost, no reset wanted.
    lost = true;
    EXPECT_TRUE(frame());
    EXPECT_EQ(sleeps, 3);
    EXPECT_EQ(resets, 1);
    // Lost for real: frames are skipped until it comes back, then one more
    // for the reset.
    d->SimulateDeviceLost(true);
    EXPECT_TRUE(frame()) << "noticed at Present";
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    d->SimulateDeviceLost(false);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(frame());
    EXPECT_EQ(resets, 2);
}

TEST(SoftDevice, LostDeviceAndResetRules) {
    cDevice d(MakeSoft(32, 32));
    PresentParams pp = qim_test::WindowedCopyParams();
    d->SimulateDeviceLost(true);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceLost);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kErrDeviceLost);
    EXPECT_EQ(d->Reset(&pp), kErrDeviceLost);
    d->SimulateDeviceLost(false);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceNotReset);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kErrDeviceLost);
    // A surface the caller made holds the reset back, as does a hold on the
    // automatic depth buffer.
    ISurface* depth = nullptr;
    ASSERT_EQ(d->CreateDepthStencilSurface(32, 32, FMT_D16, MULTISAMPLE_NONE, &depth), kOk);
    EXPECT_EQ(d->Reset(&pp), kErrInvalidCall);
    depth->Release();
    EXPECT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(d->TestCooperativeLevel(), kOk);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    // A reset that fails on a usable device leaves it waiting for one that
    // succeeds, so that the caller's next frame tries again instead of drawing.
    ASSERT_EQ(d->CreateDepthStencilSurface(32, 32, FMT_D16, MULTISAMPLE_NONE, &depth), kOk);
    EXPECT_EQ(d->Reset(&pp), kErrInvalidCall);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceNotReset);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kErrDeviceLost);
    depth->Release();
    EXPECT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(d->TestCooperativeLevel(), kOk);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
}

TEST(SoftDevice, DepthBufferOnlyWithTheSixteenBitBackBuffer) {
    GfxConfig c;
    c.iHeadlessWidth = 16;
    c.iHeadlessHeight = 8;
    PresentParams pp = qim_test::WindowedCopyParams();
    pp.BackBufferFormat = FMT_R5G6B5;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = FMT_D16;
    IDevice* d = nullptr;
    ASSERT_EQ(soft::cSoftDevice::Create(nullptr, pp, c, &d), kOk);
    ISurface* s = nullptr;
    ASSERT_EQ(d->GetDepthStencilSurface(&s), kOk);
    SurfaceDesc desc;
    s->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 16u);
    EXPECT_EQ(desc.Height, 8u);
    EXPECT_EQ(desc.Format, (uint32_t)FMT_D16);
    uint32_t z = 0;
    d->GetRenderState(RS_ZENABLE, &z);
    EXPECT_EQ(z, 1u);
    EXPECT_EQ(d->Reset(&pp), kErrInvalidCall) << "still held";
    s->Release();
    EXPECT_EQ(d->Reset(&pp), kOk);
    d->Release();
    cDevice plain(MakeSoft(16, 8));
    EXPECT_EQ(plain->GetDepthStencilSurface(&s), kErrNotFound);
    EXPECT_EQ(plain->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0), kErrInvalidCall);
}

TEST(SoftDevice, RejectsWhatTheWindowsDeviceRejects) {
    cDevice d(MakeSoft(32, 32));
    Viewport tooWide{8, 0, 30, 10, 0.0f, 1.0f}, empty{0, 0, 0, 10, 0.0f, 1.0f};
    EXPECT_EQ(d->SetViewport(&tooWide), kErrInvalidCall);
    EXPECT_EQ(d->SetViewport(&empty), kErrInvalidCall);
    cVertex2D v[3] = {};
    d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1);
    EXPECT_EQ(d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, v, sizeof(cVertex2D)), kErrInvalidCall) << "outside a scene";
    d->BeginScene();
    EXPECT_EQ(d->BeginScene(), kErrInvalidCall);
    EXPECT_EQ(d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, v, 20), kErrInvalidCall) << "stride below the vertex";
    EXPECT_EQ(d->DrawPrimitiveUP(PT_TRIANGLELIST, 0, v, sizeof(cVertex2D)), kErrInvalidCall);
    EXPECT_EQ(d->DrawPrimitiveUP(PT_LINELIST, 1, v, sizeof(cVertex2D)), kErrInvalidCall);
    EXPECT_EQ(d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, v, sizeof(cVertex2D)), kOk);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kErrInvalidCall) << "inside a scene";
    d->EndScene();
    EXPECT_EQ(d->EndScene(), kErrInvalidCall);
    ITexture* t = nullptr;
    EXPECT_EQ(d->CreateTexture(4, 4, 1, 0, FMT_A4R4G4B4, POOL_MANAGED, &t), kErrInvalidCall);
    EXPECT_EQ(d->CreateTexture(0, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), kErrInvalidCall);
    EXPECT_EQ(d->CreateTexture(4, 4, 4, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), kErrInvalidCall) << "only 3 levels";
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(d->SetRenderState(256, 0), kErrInvalidCall);
    EXPECT_EQ(d->SetTextureStageState(8, TSS_COLOROP, 0), kErrInvalidCall);
    EXPECT_EQ(d->SetTransform(1, nullptr), kErrInvalidCall);
}

TEST(SoftDevice, TextureLevelsAndLocks) {
    cDevice d(MakeSoft(16, 16));
    struct {
        uint32_t format;
        uint32_t w, h;
        uint32_t levels;
        int wantLevels;
        int pitch0, lastW, lastH;
    } cases[] = {
        {FMT_A8R8G8B8, 16, 4, 0, 5, 64, 1, 1}, // full chain: 16x4 .. 1x1
        {FMT_L8, 5, 3, 1, 1, 5, 5, 3},         // not a power of two
        {FMT_A8L8, 6, 2, 2, 2, 12, 3, 1},      {FMT_R5G6B5, 3, 3, 0, 2, 6, 1, 1},
        {FMT_DXT1, 8, 8, 0, 4, 16, 1, 1}, // pitch of a row of 4x4 blocks
        {FMT_DXT5, 4, 4, 1, 1, 16, 4, 4},
    };
    for (auto& c : cases) {
        ITexture* t = nullptr;
        ASSERT_EQ(d->CreateTexture(c.w, c.h, c.levels, 0, c.format, POOL_MANAGED, &t), kOk) << c.format;
        EXPECT_EQ((int)t->GetLevelCount(), c.wantLevels) << c.format;
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        EXPECT_EQ(lr.Pitch, c.pitch0) << c.format;
        EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kErrInvalidCall) << "locked twice";
        EXPECT_EQ(t->UnlockRect(0), kOk);
        EXPECT_EQ(t->UnlockRect(0), kErrInvalidCall);
        SurfaceDesc desc;
        ASSERT_EQ(t->GetLevelDesc(t->GetLevelCount() - 1, &desc), kOk);
        EXPECT_EQ((int)desc.Width, c.lastW) << c.format;
        EXPECT_EQ((int)desc.Height, c.lastH) << c.format;
        EXPECT_EQ(t->LockRect(t->GetLevelCount(), &lr, nullptr, 0), kErrInvalidCall);
        t->Release();
    }
}

TEST(SoftDevice, NewTexturesAreZeroUntilWritten) {
    cDevice d(MakeSoft());
    std::string why;
    EXPECT_TRUE(qim_test::NewTexturesReadAsZeros(d.p, why)) << why;
}

// A draw reads the texels it was made with, even if the texture is written
// or released before the picture is finished.
TEST(SoftDevice, DrawsKeepTheirTexels) {
    cDevice d(MakeSoft(8, 8));
    ITexture* t = qim_test::MakeTexture(d.p, 1, 1, FMT_A8R8G8B8, {0, 0, 255, 255});
    d->BeginScene();
    qim_test::Setup2D(d.p, 8, 8);
    d->SetTexture(0, t);
    std::vector<cVertex2D> v;
    qim_test::AddQuad(v, 0, 0, 4, 8, 0, 0, 1, 1, 0xFFFFFFFFu);
    qim_test::Draw(d.p, v);
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    static_cast<uint8_t*>(lr.pBits)[0] = 255; // now blue-ish: 0xFFFF00FF
    static_cast<uint8_t*>(lr.pBits)[2] = 0;
    t->UnlockRect(0);
    v.clear();
    qim_test::AddQuad(v, 4, 0, 4, 8, 0, 0, 1, 1, 0xFFFFFFFFu);
    qim_test::Draw(d.p, v);
    // Released while bound: the stage's hold keeps it drawable.
    t->Release();
    qim_test::Draw(d.p, v);
    d->SetTexture(0, nullptr);
    cImage img = Frame(d.p, 8, 8);
    EXPECT_EQ(img.At(1, 3), 0xFFFF0000u);
    EXPECT_EQ(img.At(6, 3), 0xFF0000FFu);
}

TEST(SoftDevice, DefaultsCullCounterClockwiseAndLightWithTheMaterial) {
    cDevice d(MakeSoft(8, 8));
    d->BeginScene();
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE);
    struct {
        float x, y, z;
        uint32_t c;
    } cw[3] = {{-1, 1, 0.5f, 0x80FFFFFFu}, {1, 1, 0.5f, 0x80FFFFFFu}, {-1, -1, 0.5f, 0x80FFFFFFu}},
      ccw[3] = {{1, 1, 0.5f, 0x80FFFFFFu}, {-1, 1, 0.5f, 0x80FFFFFFu}, {1, -1, 0.5f, 0x80FFFFFFu}};
    // Lighting is on by default: with no lights the emissive colour shows,
    // with the vertex alpha.
    Material m{};
    m.Emissive = {0.0f, 1.0f, 0.0f, 1.0f};
    d->SetMaterial(&m);
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, cw, 16);
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 1, ccw, 16);
    cImage img = Frame(d.p, 8, 8);
    EXPECT_EQ(img.At(1, 1), 0xFF00FF00u) << "clockwise on screen: drawn";
    EXPECT_EQ(img.At(6, 6), 0xFF000000u) << "counter-clockwise: culled";
}

TEST(SoftDevice, PresentStretchesToTheClientUntilReset) {
    cDevice d(MakeSoft(4, 2));
    d->BeginScene();
    Rect left{0, 0, 2, 2};
    d->Clear(1, &left, CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    Rect right{2, 0, 4, 2};
    d->Clear(1, &right, CLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    d->EndScene();
    d->OnWindowResized(8, 4);
    d->Present(nullptr, nullptr, nullptr, nullptr);
    cImage img;
    ASSERT_TRUE(qim_test::ReadFront(d.p, 8, 4, img));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(img.At(x, y), x < 4 ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
}

} // namespace
