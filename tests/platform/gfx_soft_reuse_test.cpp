// The software device leaves a tile as it is when the tile would come out
// the same: every picture must still be the one a fresh device draws, and
// the present must copy and report only the tiles that changed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/soft/soft_device.h"
#include "tests/support/gfx_scenes.h"
#include "tests/support/png_io.h"

namespace {

using namespace plat;
using qim_test::cImage;

const int kW = 300, kH = 100; // tiles of 128 x 32: three columns, four rows

soft::cSoftDevice* MakeSoft(int width, int height, SDL_Window* window = nullptr) {
    GfxConfig c;
    c.iHeadlessWidth = width;
    c.iHeadlessHeight = height;
    c.iSoftThreads = 3;
    IDevice* d = nullptr;
    EXPECT_EQ(soft::cSoftDevice::Create(window, qim_test::WindowedCopyParams(), c, &d), kOk);
    return static_cast<soft::cSoftDevice*>(d);
}

struct cDevice {
    explicit cDevice(soft::cSoftDevice* d) : p(d) {}
    ~cDevice() {
        if (p)
            p->Release();
    }
    soft::cSoftDevice* operator->() const { return p; }
    soft::cSoftDevice* p;
};

// Texels as bytes (blue, green, red, alpha): a gradient backdrop and a
// round sprite with a soft edge.
std::vector<uint8_t> BackdropTexels(int w, int h, int seed) {
    std::vector<uint8_t> b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b.push_back((uint8_t)(x + seed));
            b.push_back((uint8_t)(y * 2));
            b.push_back((uint8_t)((x ^ y) + seed * 3));
            b.push_back(255);
        }
    return b;
}

std::vector<uint8_t> SpriteTexels(int tint) {
    std::vector<uint8_t> b;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            b.push_back((uint8_t)(40 + tint));
            b.push_back((uint8_t)(200 - tint));
            b.push_back(250);
            b.push_back((uint8_t)(d < 36 ? 255 : d < 64 ? 128 : 0));
        }
    return b;
}

// One device's textures.
struct cArt {
    ITexture* m_pBackdrop = nullptr;
    ITexture* m_pSprite = nullptr;
    cArt(IDevice* d, int w, int h, int seed = 0) {
        m_pBackdrop = qim_test::MakeTexture(d, w, h, FMT_A8R8G8B8, BackdropTexels(w, h, seed));
        m_pSprite = qim_test::MakeTexture(d, 16, 16, FMT_A8R8G8B8, SpriteTexels(0));
    }
    ~cArt() {
        m_pBackdrop->Release();
        m_pSprite->Release();
    }
};

void Write(ITexture* t, const std::vector<uint8_t>& bytes) {
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    std::memcpy(lr.pBits, bytes.data(), bytes.size());
    t->UnlockRect(0);
}

struct cTexVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

// Covers the pixels [x, x + w) x [y, y + h) exactly.
void Quad(IDevice* d, float x, float y, float w, float h) {
    float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
    const uint32_t c = 0xFFFFFFFFu;
    cTexVertex v[6] = {{l, t, 0, 1, c, 0, 0}, {r, t, 0, 1, c, 1, 0}, {l, b, 0, 1, c, 0, 1},
                       {r, t, 0, 1, c, 1, 0}, {r, b, 0, 1, c, 1, 1}, {l, b, 0, 1, c, 0, 1}};
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(cTexVertex));
}

struct cFrame {
    int m_iSpriteX, m_iSpriteY;
    bool m_bClear = true;
    bool m_bBackdrop = true, m_bBlendBackdrop = false;
    bool m_bAddSprite = false; // added to what is under it, not blended
    // Between the backdrop and the sprite, the sprite's texels are written
    // with this tint (-1: not), which finishes the drawing so far.
    int m_iMidFrameTint = -1;
    Viewport m_Viewport{0, 0, 0, 0, 0.0f, 1.0f}; // Width 0: the whole back buffer
};

void Begin(IDevice* d, const cFrame& f, int w, int h) {
    d->BeginScene();
    Viewport vp = f.m_Viewport.Width ? f.m_Viewport : Viewport{0, 0, (uint32_t)w, (uint32_t)h, 0.0f, 1.0f};
    d->SetViewport(&vp);
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetRenderState(RS_LIGHTING, 0);
    d->SetVertexShader(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1);
    if (f.m_bClear)
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF203040u, 1.0f, 0);
}

cImage End(IDevice* d, int w, int h) {
    d->SetTexture(0, nullptr);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
    cImage img;
    EXPECT_TRUE(qim_test::ReadFront(d, w, h, img));
    return img;
}

// A full-screen backdrop drawn one to one, a sprite blended over it.
cImage DrawFrame(IDevice* d, cArt& art, const cFrame& f, int w = kW, int h = kH) {
    Begin(d, f, w, h);
    d->SetRenderState(RS_ALPHABLENDENABLE, f.m_bBlendBackdrop ? 1 : 0);
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    d->SetTextureStageState(0, TSS_MAGFILTER, TEXF_POINT);
    d->SetTexture(0, art.m_pBackdrop);
    if (f.m_bBackdrop)
        Quad(d, 0, 0, (float)w, (float)h);
    if (f.m_iMidFrameTint >= 0)
        Write(art.m_pSprite, SpriteTexels(f.m_iMidFrameTint));
    d->SetRenderState(RS_ALPHABLENDENABLE, 1);
    d->SetRenderState(RS_SRCBLEND, f.m_bAddSprite ? BLEND_ONE : BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, f.m_bAddSprite ? BLEND_ONE : BLEND_INVSRCALPHA);
    d->SetTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
    d->SetTexture(0, art.m_pSprite);
    Quad(d, (float)f.m_iSpriteX, (float)f.m_iSpriteY, 16, 16);
    return End(d, w, h);
}

// "" when the pictures are the same, else the first pixel that differs.
std::string Diff(const cImage& got, const cImage& want) {
    if (got.m_iWidth != want.m_iWidth || got.m_iHeight != want.m_iHeight)
        return "sizes differ";
    for (int y = 0; y < got.m_iHeight; ++y)
        for (int x = 0; x < got.m_iWidth; ++x)
            if (got.At(x, y) != want.At(x, y)) {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d, %d): %08X, want %08X", x, y, got.At(x, y), want.At(x, y));
                return text;
            }
    return "";
}

cImage Fresh(const cFrame& f, int w = kW, int h = kH, int seed = 0, int spriteTint = 0) {
    cDevice d(MakeSoft(w, h));
    cArt art(d.p, kW, kH, seed);
    if (spriteTint)
        Write(art.m_pSprite, SpriteTexels(spriteTint));
    return DrawFrame(d.p, art, f, w, h);
}

std::string Rects(const std::vector<Rect>& rects) {
    std::string s;
    for (const Rect& r : rects)
        s += "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + "]";
    return s;
}

TEST(SoftTileReuse, OneMovingSpriteRedrawsAndPresentsOnlyTheTilesItLeavesAndEnters) {
    struct {
        int x, y;
        const char* rects;
        int drawn; // tiles drawn
    } frames[] = {
        {10, 10, "[0,0,300,100]", 12},
        {10, 10, "", 0},                             // nothing moved
        {150, 40, "[0,0,128,32][128,32,256,64]", 2}, // from one tile to another
        {120, 28, "[0,0,256,64]", 4},                // onto a corner of four tiles
        {120, 28, "", 0},
        {290, 90, "[0,0,256,64][256,64,300,100]", 6}, // into the clipped last tiles
    };
    cDevice d(MakeSoft(kW, kH));
    cArt art(d.p, kW, kH);
    for (auto& f : frames) {
        cFrame frame{f.x, f.y};
        cImage img = DrawFrame(d.p, art, frame);
        SCOPED_TRACE("sprite at " + std::to_string(f.x) + "," + std::to_string(f.y));
        EXPECT_EQ(Diff(img, Fresh(frame)), "");
        EXPECT_EQ(Rects(d->PresentedRects()), f.rects);
        EXPECT_EQ(d->Raster().TilesDrawn(), f.drawn);
    }
}

// What the tiles read changes while the draws stay the same: the texels of
// a texture, a texture made anew, the texels written in the middle of a
// frame (which finishes the drawing so far), the viewport.
TEST(SoftTileReuse, SameDrawsOverChangedTexelsOrViewportAreDrawnAgain) {
    cDevice d(MakeSoft(kW, kH));
    cArt art(d.p, kW, kH);
    cFrame f{60, 20};
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f), Fresh(f)), "");

    Write(art.m_pBackdrop, BackdropTexels(kW, kH, 7));
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f), Fresh(f, kW, kH, 7)), "") << "backdrop written";

    // A new texture, perhaps where the old one was, with other texels.
    art.m_pBackdrop->Release();
    art.m_pBackdrop = qim_test::MakeTexture(d.p, kW, kH, FMT_A8R8G8B8, BackdropTexels(kW, kH, 0));
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f), Fresh(f)), "") << "backdrop made anew";

    cFrame mid = f;
    mid.m_iMidFrameTint = 90;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Diff(DrawFrame(d.p, art, mid), Fresh(mid)), "") << "written mid-frame, frame " << i;
    f.m_iSpriteX = 130;
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f), Fresh(f, kW, kH, 0, 90)), "") << "after the mid-frame writes";
}

// A narrower viewport clears and draws only inside it; outside it the last
// frame stays, so the reference is a device drawing every tile each frame.
TEST(SoftTileReuse, AViewportChangeRedrawsInsideAndKeepsTheRest) {
    cDevice d(MakeSoft(kW, kH)), plain(MakeSoft(kW, kH));
    plain->SetTileReuse(false);
    cArt art(d.p, kW, kH), plainArt(plain.p, kW, kH);
    cFrame full{100, 20}, narrow{100, 20}, moved{30, 20};
    narrow.m_Viewport = Viewport{0, 0, 140, 50, 0.0f, 1.0f};
    moved.m_Viewport = narrow.m_Viewport;
    int i = 0;
    for (const cFrame& f : {full, narrow, narrow, moved, full}) {
        cImage got = DrawFrame(d.p, art, f);
        EXPECT_EQ(Diff(got, DrawFrame(plain.p, plainArt, f)), "") << "frame " << i++;
    }
}

// Without a clear a frame's pixels depend on the last one's: the same
// additive draws brighten the picture each frame.
TEST(SoftTileReuse, FramesWithoutAClearAreNeverReused) {
    cDevice d(MakeSoft(kW, kH));
    cDevice plain(MakeSoft(kW, kH));
    plain->SetTileReuse(false);
    cArt art(d.p, kW, kH), plainArt(plain.p, kW, kH);
    DrawFrame(d.p, art, cFrame{40, 8});
    DrawFrame(plain.p, plainArt, cFrame{40, 8});
    cFrame add{40, 8};
    add.m_bClear = add.m_bBackdrop = false;
    add.m_bAddSprite = true;
    for (int i = 0; i < 3; ++i) {
        cImage got = DrawFrame(d.p, art, add);
        EXPECT_EQ(Diff(got, DrawFrame(plain.p, plainArt, add)), "") << "frame " << i;
    }
}

// Without a clear, a backdrop over the whole picture that hides what is
// under it starts the tiles afresh; one that lets some of it through (a
// single translucent texel here) does not.
TEST(SoftTileReuse, AnOpaqueBackdropStartsTheTilesLikeAClear) {
    cDevice d(MakeSoft(kW, kH)), plain(MakeSoft(kW, kH));
    plain->SetTileReuse(false);
    cArt art(d.p, kW, kH), plainArt(plain.p, kW, kH);
    for (bool blend : {false, true}) {
        cFrame f{70, 50};
        f.m_bClear = false;
        f.m_bBlendBackdrop = blend;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Diff(DrawFrame(d.p, art, f), Fresh(f)), "") << "blend " << blend << " frame " << i;
            DrawFrame(plain.p, plainArt, f);
            if (i == 1) {
                EXPECT_EQ(d->Raster().TilesDrawn(), 0) << "blend " << blend;
            }
        }
    }
    std::vector<uint8_t> texels = BackdropTexels(kW, kH, 0);
    const size_t at = (size_t)(5 * kW + 200) * 4;
    texels[at] = texels[at + 1] = texels[at + 2] = 255;
    texels[at + 3] = 128;
    Write(art.m_pBackdrop, texels);
    Write(plainArt.m_pBackdrop, texels);
    cFrame f{70, 50};
    f.m_bClear = false;
    f.m_bBlendBackdrop = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Diff(DrawFrame(d.p, art, f), DrawFrame(plain.p, plainArt, f)), "") << "translucent, frame " << i;
}

TEST(SoftTileReuse, ResizeAndResetDrawEverythingAgain) {
    cDevice d(MakeSoft(kW, kH));
    cArt art(d.p, kW, kH);
    cFrame f{20, 20};
    DrawFrame(d.p, art, f);
    // Reset at the same size: the back buffer starts black again.
    PresentParams pp = qim_test::WindowedCopyParams();
    ASSERT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f), Fresh(f)), "") << "reset";
    EXPECT_EQ(Rects(d->PresentedRects()), "[0,0,300,100]");

    d->OnWindowResized(200, 70);
    ASSERT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f, 200, 70), Fresh(f, 200, 70)), "") << "smaller";
    EXPECT_EQ(Rects(d->PresentedRects()), "[0,0,200,70]");
    EXPECT_EQ(Diff(DrawFrame(d.p, art, f, 200, 70), Fresh(f, 200, 70)), "") << "smaller again";
    EXPECT_EQ(Rects(d->PresentedRects()), "");
}

// A window: its surface keeps the last picture, so only changed tiles go
// to it, until the window system says its content is gone.
TEST(SoftTileReuse, WindowGetsTheWholePictureAfterAnExposure) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no off-screen video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("reuse", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        cDevice d(MakeSoft(kW, kH, window));
        ASSERT_NE(d.p, nullptr);
        cArt art(d.p, kW, kH);
        SDL_Event expose{};
        expose.type = SDL_WINDOWEVENT;
        expose.window.windowID = SDL_GetWindowID(window);
        expose.window.event = SDL_WINDOWEVENT_EXPOSED;
        struct {
            int x;
            bool exposeBefore;
            const char* rects;
        } frames[] = {
            {10, false, "[0,0,300,100]"},
            {10, false, ""},
            {10, true, "[0,0,300,100]"},
            {140, false, "[0,0,256,32]"},
        };
        for (auto& f : frames) {
            if (f.exposeBefore)
                SDL_PushEvent(&expose);
            cFrame frame{f.x, 4};
            cImage img = DrawFrame(d.p, art, frame);
            EXPECT_EQ(Diff(img, Fresh(frame)), "") << "sprite at " << f.x;
            EXPECT_EQ(Rects(d->PresentedRects()), f.rects) << "sprite at " << f.x;
        }
    }
    SDL_DestroyWindow(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
