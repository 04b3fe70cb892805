// The OpenGL device redraws only the tiles whose draws changed; every frame
// it presents must equal the same frame drawn whole (FAIRHAVEN_GL_DEFER=off),
// pixel for pixel, through moving sprites, accumulating frames, texel
// changes, size changes, reads in the middle of a frame and the kept picture
// of the ops that frames begin with alike. The window's back buffer, which
// a present may only patch, must hold it too, and so must the window.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/gl/gl_device.h"
#include "tests/support/gfx_scenes.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace plat;
using qim_test::cImage;
using qim_test::cVertex2D;

const int kWidth = 200, kHeight = 120; // several tiles each way

// What one frame draws, between BeginScene and EndScene; the frame's own
// textures live in the context. Reads it makes mid-frame go into reads.
struct cContext {
    IDevice* m_pDevice = nullptr;
    std::vector<ITexture*> m_vTextures;
    std::vector<cImage> m_vReads;
    int m_iWidth = kWidth, m_iHeight = kHeight;
};
using FrameFn = std::function<void(cContext&, int frame)>;

struct cCase {
    const char* m_sName;
    int m_iFrames;
    FrameFn m_Setup; // before the first frame (frame -1)
    FrameFn m_Frame;
};

std::vector<uint8_t> Pattern(int w, int h, int seed, bool opaque) {
    std::vector<uint8_t> b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b.push_back((uint8_t)(x * 9 + seed * 40));
            b.push_back((uint8_t)(y * 13 + seed * 17));
            b.push_back((uint8_t)((x ^ y) * 5 + seed));
            b.push_back(opaque ? 0xFF : (uint8_t)(96 + ((x + y + seed) & 63) * 2));
        }
    return b;
}

void Fill(ITexture* t, int w, int h, int seed, bool opaque) {
    const std::vector<uint8_t> b = Pattern(w, h, seed, opaque);
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch, b.data() + (size_t)y * w * 4,
                    (size_t)w * 4);
    t->UnlockRect(0);
}

void Blend(IDevice* d, bool on) {
    d->SetRenderState(RS_ALPHABLENDENABLE, on ? 1 : 0);
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

void Quad(IDevice* d, float x, float y, float w, float h, uint32_t color) {
    std::vector<cVertex2D> v;
    qim_test::AddQuad(v, x, y, w, h, 0, 0, 1, 1, color);
    qim_test::Draw(d, v);
}

// A scaled, bilinear, opaque backdrop over the whole back buffer.
void Backdrop(cContext& c) {
    IDevice* d = c.m_pDevice;
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF203040u, 1.0f, 0);
    d->SetTexture(0, c.m_vTextures[0]);
    Blend(d, false);
    Quad(d, 0, 0, (float)c.m_iWidth, (float)c.m_iHeight, 0xFFFFFFFFu);
}

// Frames after the first draw untextured, blending, over what was there.
IDevice* Accumulating(cContext& c, int frame) {
    if (frame == 0)
        Backdrop(c);
    c.m_pDevice->SetTexture(0, nullptr);
    Blend(c.m_pDevice, true);
    return c.m_pDevice;
}

void MakeTextures(cContext& c, int frame) {
    (void)frame;
    c.m_vTextures.push_back(qim_test::MakeTexture(c.m_pDevice, 16, 16, FMT_A8R8G8B8, Pattern(16, 16, 1, true)));
    c.m_vTextures.push_back(qim_test::MakeTexture(c.m_pDevice, 8, 8, FMT_A8R8G8B8, Pattern(8, 8, 2, false)));
}

// The window's back buffer, rows from the top, as ARGB.
bool ReadWindowBackBuffer(int w, int h, cImage& out) {
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto getInt = reinterpret_cast<void (*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
    auto read = reinterpret_cast<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>(
        SDL_GL_GetProcAddress("glReadPixels"));
    if (!bind || !getInt || !read)
        return false;
    GLint was = 0;
    getInt(GL_READ_FRAMEBUFFER_BINDING, &was);
    bind(GL_READ_FRAMEBUFFER, 0);
    std::vector<uint32_t> rows((size_t)w * h);
    read(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    bind(GL_READ_FRAMEBUFFER, (GLuint)was);
    out.m_iWidth = w;
    out.m_iHeight = h;
    out.m_vPixels.resize(rows.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(out.m_vPixels.data() + (size_t)y * w, rows.data() + (size_t)(h - 1 - y) * w, (size_t)w * 4);
    return true;
}

// What the X server shows in the window, against a picture (the window
// has no alpha); empty when they agree.
std::string CompareShown(SDL_Window* window, const cImage& img) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return "not an X11 window";
    Display* dpy = info.info.x11.display;
    XSync(dpy, False);
    XImage* shown =
        XGetImage(dpy, info.info.x11.window, 0, 0, (unsigned)img.m_iWidth, (unsigned)img.m_iHeight, AllPlanes, ZPixmap);
    if (!shown)
        return "no image of the window";
    std::string diff;
    for (int y = 0; y < img.m_iHeight && diff.empty(); ++y)
        for (int x = 0; x < img.m_iWidth && diff.empty(); ++x) {
            const uint32_t want = img.At(x, y) & 0xFFFFFFu, got = (uint32_t)XGetPixel(shown, x, y) & 0xFFFFFFu;
            if (want != got) {
                char text[80];
                std::snprintf(text, sizeof(text), "first at %d,%d: %06x against %06x", x, y, got, want);
                diff = text;
            }
        }
    XDestroyImage(shown);
    return diff;
}

// Paints over the window behind the device's back.
void Scribble(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    Display* dpy = info.info.x11.display;
    GC gc = XCreateGC(dpy, info.info.x11.window, 0, nullptr);
    XSetForeground(dpy, gc, 0xFF00FFu);
    XFillRectangle(dpy, info.info.x11.window, gc, 0, 0, kWidth, kHeight);
    XFreeGC(dpy, gc);
    XSync(dpy, False);
}

const std::vector<cCase>& Cases() {
    static const std::vector<cCase> cases = {
        {"one translucent sprite moves over the backdrop", 6, MakeTextures,
         [](cContext& c, int k) {
             Backdrop(c);
             IDevice* d = c.m_pDevice;
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             Quad(d, 5.0f + 23.0f * k, 7.0f + 11.0f * k, 14, 14, 0xFFFFFFFFu);
             // A still one, the same every frame.
             Quad(d, 150, 80, 20, 20, 0xC0FFFFFFu);
         }},
        // Translucent sprites change over all the picture but its lower
        // right corner, where a still one stays: about all of it changed,
        // in two rectangles, and is drawn whole, from the frame's clear and
        // backdrop and, once the backdrop's ops repeat, from their kept
        // picture.
        {"about all of the picture changes around a still corner", 7, MakeTextures,
         [](cContext& c, int k) {
             Backdrop(c);
             IDevice* d = c.m_pDevice;
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             // A band over the top, a block below it left of the corner.
             for (int block = 0; block < 2; ++block) {
                 std::vector<cVertex2D> v;
                 for (int y = block ? 84 : 0; y < (block ? kHeight : 80); y += 12)
                     for (int x = 0; x < (block ? 160 : kWidth); x += 12)
                         qim_test::AddQuad(v, (float)x + (float)(k % 3), (float)y, 10, 10, 0, 0, 1, 1,
                                           0x90FFFFFFu ^ (uint32_t)(k * 0x00112233));
                 qim_test::Draw(d, v);
             }
             Quad(d, 175, 100, 16, 16, 0xC0FFFFFFu);
         }},
        // The frames begin with the same ops: their picture is kept and the
        // changed tiles start from a copy of it, until the backdrop's texels
        // change (frame 4) and a still sprite among those ops moves (frame
        // 6); the picture is kept again half a second later and its texels
        // change once more (frame 36).
        {"the ops the frames begin with alike, their texels and their order changing", 38, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             if (k == 4 || k == 36)
                 Fill(c.m_vTextures[0], 16, 16, 7 + k, true);
             // Drawn before the clear: no part of what the frame shows.
             d->SetTexture(0, nullptr);
             Blend(d, true);
             Quad(d, 10, 10, 60, 40, 0x80FF0000u);
             Backdrop(c);
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             Quad(d, k < 6 ? 150.0f : 100.0f, k < 6 ? 80.0f : 20.0f, 20, 20, 0xC0FFFFFFu);
             Quad(d, 5.0f + (float)(17 * k % 180), 60.0f - (float)(5 * k % 50), 14, 14, 0xFFFFFFFFu);
         }},
        {"frames without a clear blend onto the last one", 5, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = Accumulating(c, k);
             // The same translucent quad every frame: it darkens step by step.
             Quad(d, 40, 30, 50, 40, 0x60000000u);
             if (k == 3)
                 Quad(d, 120, 10, 30, 30, 0x80FF0000u);
         }},
        {"an opaque quad over part of the tiles keeps what blends around it", 4, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = Accumulating(c, k);
             Quad(d, 28, 30, 80, 70, 0x50FFFF00u); // accumulates each frame
             Blend(d, false);
             // Opaque; its left edge half a pixel short of a tile's.
             Quad(d, 32.5f, 50.25f, 63, 45, 0xFF0000C0u);
             // A turned opaque quad: its bounding box is not its cover.
             std::vector<cVertex2D> v = {{120, 20, 0, 0xFF00C000u, 0, 0}, {170, 40, 0, 0xFF00C000u, 0, 0},
                                         {100, 70, 0, 0xFF00C000u, 0, 0}, {100, 70, 0, 0xFF00C000u, 0, 0},
                                         {170, 40, 0, 0xFF00C000u, 0, 0}, {150, 90, 0, 0xFF00C000u, 0, 0}};
             qim_test::Draw(d, v);
             Blend(d, true);
             Quad(d, 95, 15, 80, 80, 0x40FFFFFFu); // accumulates over it
         }},
        {"texels change between frames with the same draws", 4, MakeTextures,
         [](cContext& c, int k) {
             if (k == 1 || k == 2)
                 Fill(c.m_vTextures[1], 8, 8, 10 + k, false);
             c.m_pDevice->BeginScene();
             Backdrop(c);
             c.m_pDevice->SetTexture(0, c.m_vTextures[1]);
             Blend(c.m_pDevice, true);
             Quad(c.m_pDevice, 60, 40, 24, 24, 0xFFFFFFFFu);
             c.m_pDevice->EndScene();
         }},
        {"texels change in the middle of a frame", 4, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             Backdrop(c);
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             Quad(d, 10, 10, 24, 24, 0xFFFFFFFFu);
             if (k == 1 || k == 2) {
                 // The first quad must keep the old texels.
                 Fill(c.m_vTextures[1], 8, 8, 20 + k, false);
             }
             Quad(d, 100, 50, 24, 24, 0xFFFFFFFFu);
             Quad(d, 30.0f + 9.0f * k, 70, 16, 16, 0x90FFFFFFu);
         }},
        {"the front is read in the middle of a frame", 4, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             Backdrop(c);
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             Quad(d, 20.0f + 30.0f * k, 20, 20, 20, 0xFFFFFFFFu);
             if (k == 1) {
                 cImage mid;
                 EXPECT_TRUE(qim_test::ReadFront(d, kWidth, kHeight, mid));
                 c.m_vReads.push_back(mid);
             }
             Quad(d, 140, 60.0f + 10.0f * k, 20, 20, 0xA0FFFFFFu);
         }},
        // From the second frame that changed everywhere on, frames are drawn
        // as they come; one that then changes little still shows only what
        // changed. Texel changes and reads in the middle of such a frame
        // come out as in a held one.
        {"frames that change everywhere, then a little, then everywhere again", 10, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             const bool everywhere = k < 6 || k >= 8;
             d->Clear(0, nullptr, CLEAR_TARGET, 0xFF203040u, 1.0f, 0);
             d->SetTexture(0, c.m_vTextures[0]);
             Blend(d, true);
             Quad(d, everywhere ? (float)(k % 3) : 0.0f, 0, (float)c.m_iWidth, (float)c.m_iHeight, 0xE0FFFFFFu);
             d->SetTexture(0, c.m_vTextures[1]);
             Quad(d, 10, 10, 24, 24, 0xFFFFFFFFu);
             if (k == 3 || k == 9)
                 Fill(c.m_vTextures[1], 8, 8, 30 + k, false); // the quad before keeps the old texels
             if (k == 4) {
                 cImage mid;
                 EXPECT_TRUE(qim_test::ReadFront(d, kWidth, kHeight, mid));
                 c.m_vReads.push_back(mid);
             }
             Quad(d, 100, 50, 24, 24, 0xFFFFFFFFu);
             Quad(d, 30.0f + (everywhere ? 0.0f : 9.0f * k), 70, 16, 16, 0x90FFFFFFu);
         }},
        {"a texture let go while its draw waits, and a new one in its place", 3, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             Backdrop(c);
             ITexture* t = qim_test::MakeTexture(d, 8, 8, FMT_A8R8G8B8, Pattern(8, 8, 30 + k, false));
             ASSERT_NE(t, nullptr);
             d->SetTexture(0, t);
             Blend(d, true);
             Quad(d, 70, 30, 32, 32, 0xFFFFFFFFu);
             d->SetTexture(0, nullptr);
             t->Release();
             Quad(d, 10, 90, 20, 20, 0x80FFFFFFu);
         }},
        {"viewports and their clears", 4, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             Backdrop(c);
             Viewport vp{(uint32_t)(30 + 8 * k), 20, 64, 48, 0.0f, 1.0f};
             d->SetViewport(&vp);
             d->Clear(0, nullptr, CLEAR_TARGET, 0xFF00A000u, 1.0f, 0);
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             // Larger than the viewport: cut by it.
             Quad(d, 0, 0, (float)kWidth, (float)kHeight, 0xFFFFFFFFu);
             Viewport full{0, 0, (uint32_t)kWidth, (uint32_t)kHeight, 0.0f, 1.0f};
             d->SetViewport(&full);
         }},
        {"a triangle reaching behind the eye", 4, MakeTextures,
         [](cContext& c, int k) {
             IDevice* d = c.m_pDevice;
             Backdrop(c);
             // A perspective projection; one corner lies behind the eye, so
             // only clipping knows where the triangle lands.
             Matrix saved;
             d->GetTransform(TS_PROJECTION, &saved);
             Matrix view, world;
             d->GetTransform(TS_VIEW, &view);
             d->GetTransform(TS_WORLD, &world);
             Matrix p{};
             p._11 = 1.0f;
             p._22 = 1.6f;
             p._33 = 1.0f;
             p._34 = 1.0f;
             p._43 = -0.1f;
             Matrix id = IdentityMatrix();
             d->SetTransform(TS_PROJECTION, &p);
             d->SetTransform(TS_VIEW, &id);
             d->SetTransform(TS_WORLD, &id);
             d->SetTexture(0, nullptr);
             Blend(d, true);
             const float s = 0.2f * (float)k;
             std::vector<cVertex2D> v = {{-0.5f + s, -0.2f, 1.0f, 0xA0FF8000u, 0, 0},
                                         {0.3f + s, 0.4f, 2.0f, 0xA0FF8000u, 0, 0},
                                         {0.2f, -0.3f, -1.0f, 0xA0FF8000u, 0, 0}};
             qim_test::Draw(d, v);
             d->SetTransform(TS_PROJECTION, &saved);
             d->SetTransform(TS_VIEW, &view);
             d->SetTransform(TS_WORLD, &world);
         }},
        // Frames that change nothing, then one small change, then none:
        // the window gets only what changed, or nothing.
        {"still frames, a change, still frames", 8, MakeTextures,
         [](cContext& c, int k) {
             Backdrop(c);
             IDevice* d = c.m_pDevice;
             d->SetTexture(0, c.m_vTextures[1]);
             Blend(d, true);
             Quad(d, k < 4 ? 30.0f : 130.0f, k < 4 ? 20.0f : 70.0f, 14, 14, 0xFFFFFFFFu);
         }},
    };
    return cases;
}

const cCase& StillCase() { return Cases().back(); }

class GlRedraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        m_pWindow = SDL_CreateWindow("redraw", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_DestroyWindow(m_pWindow); }

    static PresentParams Params(int w, int h) {
        PresentParams pp{};
        pp.BackBufferFormat = FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = SWAPEFFECT_COPY;
        pp.Windowed = 1;
        pp.BackBufferWidth = (uint32_t)w;
        pp.BackBufferHeight = (uint32_t)h;
        return pp;
    }

    // Every presented frame, then every read made mid-frame. resizeAt: the
    // frame before which the back buffer is reset to a smaller size;
    // presented: called with each presented frame.
    std::vector<cImage> Run(const cCase& cs, bool defer, int resizeAt = -1,
                            const std::function<void(int, const cImage&)>& presented = {}) {
        qim_test::cScopedEnv env("FAIRHAVEN_GL_DEFER", defer ? nullptr : "off");
        cContext c;
        PresentParams pp = Params(0, 0);
        pp.hDeviceWindow = m_pWindow;
        EXPECT_EQ(gl::CreateGlDevice(m_pWindow, pp, GfxConfig(), false, &c.m_pDevice), kOk);
        std::vector<cImage> out;
        if (!c.m_pDevice)
            return out;
        // Frames shown through shared memory never reach the window's back
        // buffer: what the window shows is checked instead, so it is shown.
        gl::sGlPresentCounts counts;
        EXPECT_TRUE(gl::GetGlPresentCounts(c.m_pDevice, counts));
        if (counts.bSharedMemory) {
            SDL_ShowWindow(m_pWindow);
            SDL_PumpEvents();
        }
        cs.m_Setup(c, -1);
        for (int k = 0; k < cs.m_iFrames; ++k) {
            if (k == resizeAt) {
                c.m_iWidth = kWidth - 56;
                c.m_iHeight = kHeight - 30;
                PresentParams small = Params(c.m_iWidth, c.m_iHeight);
                EXPECT_EQ(c.m_pDevice->Reset(&small), kOk);
            }
            // A frame that begins its own scene does so to change texels first.
            const bool own = std::string(cs.m_sName).find("between frames") != std::string::npos;
            if (!own) {
                c.m_pDevice->BeginScene();
                qim_test::Setup2D(c.m_pDevice, c.m_iWidth, c.m_iHeight);
            } else {
                qim_test::Setup2D(c.m_pDevice, c.m_iWidth, c.m_iHeight);
            }
            cs.m_Frame(c, k);
            if (!own)
                c.m_pDevice->EndScene();
            EXPECT_EQ(c.m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), kOk);
            cImage img;
            EXPECT_TRUE(qim_test::ReadFront(c.m_pDevice, kWidth, kHeight, img));
            if (c.m_iWidth == kWidth && c.m_iHeight == kHeight) {
                if (counts.bSharedMemory) {
                    EXPECT_TRUE(gl::WaitGlShown(c.m_pDevice));
                    EXPECT_EQ(CompareShown(m_pWindow, img), "") << "the window differs after frame " << k;
                } else {
                    cImage window;
                    EXPECT_TRUE(ReadWindowBackBuffer(kWidth, kHeight, window));
                    EXPECT_TRUE(window.m_vPixels == img.m_vPixels)
                        << "the window's back buffer differs after frame " << k;
                }
            }
            if (presented)
                presented(k, img);
            out.push_back(img);
        }
        out.insert(out.end(), c.m_vReads.begin(), c.m_vReads.end());
        for (ITexture* t : c.m_vTextures)
            if (t)
                t->Release();
        c.m_pDevice->Release();
        return out;
    }

    void ExpectSame(const cCase& cs, int resizeAt = -1) {
        SCOPED_TRACE(cs.m_sName);
        const std::vector<cImage> whole = Run(cs, false, resizeAt), deferred = Run(cs, true, resizeAt);
        ASSERT_EQ(whole.size(), deferred.size());
        for (size_t i = 0; i < whole.size(); ++i) {
            int diffs = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (whole[i].At(x, y) != deferred[i].At(x, y) && diffs++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(diffs, 0) << "picture " << i << ", first at " << firstX << "," << firstY << std::hex << ": "
                                << deferred[i].At(firstX, firstY) << " against " << whole[i].At(firstX, firstY);
        }
    }

    SDL_Window* m_pWindow = nullptr;
};

TEST_F(GlRedraw, EveryFrameEqualsTheFrameDrawnWhole) {
    for (const char* shm : {static_cast<const char*>(nullptr), "off"}) {
        SCOPED_TRACE(shm ? "through the window's back buffer" : "through shared memory where it can");
        qim_test::cScopedEnv env("FAIRHAVEN_GL_SHM", shm);
        for (const cCase& cs : Cases())
            ExpectSame(cs);
    }
}

// Rows counted from the bottom (no clip control): the kept picture's copies
// land where the tiles are.
TEST_F(GlRedraw, TheKeptPictureLinesUpWithRowsFromTheBottom) {
    qim_test::cScopedEnv off("FAIRHAVEN_GL_CLIP_CONTROL", "off");
    ExpectSame(Cases()[0]);
    ExpectSame(Cases()[1]);
}

// A reset to another size in the middle of the run: nothing of the old
// size's tiles may be kept.
TEST_F(GlRedraw, ASizeChangeRedrawsEverything) {
    ExpectSame(Cases()[0], 3);
    ExpectSame(Cases()[1], 2);
    // The back buffer stretched over the window.
    ExpectSame(StillCase(), 5);
}

// A shown window shows every present; after the window system says its
// content may be gone, the next present, though nothing changed, shows it
// all again.
TEST_F(GlRedraw, TheWindowShowsEveryPresentAndAnExposureRepaintsIt) {
    SDL_ShowWindow(m_pWindow);
    SDL_PumpEvents();
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.windowID = SDL_GetWindowID(m_pWindow);
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    for (int run = 0; run < 4; ++run) {
        const bool defer = run % 2 == 0;
        SCOPED_TRACE(defer ? "deferred" : "whole");
        qim_test::cScopedEnv env("FAIRHAVEN_GL_SHM", run < 2 ? nullptr : "off");
        Run(StillCase(), defer, -1, [&](int k, const cImage& img) {
            EXPECT_EQ(CompareShown(m_pWindow, img), "") << "frame " << k;
            if (k == 1 || k == 5) {
                Scribble(m_pWindow);
                SDL_PushEvent(&expose);
            }
        });
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Each present shows its frame the cheapest way, and the window shows every
// frame: the first whole, an unchanged one not at all, a small change by its
// parts, frames that changed everywhere by a swap, and an unchanged one
// after a swap whole (the swap left the window's back buffer unknown).
// Through shared memory there is no swap: a frame that changed everywhere
// is put whole, and the image still holds it for the unchanged one after.
TEST_F(GlRedraw, EachPresentShowsItsFrameTheCheapestWay) {
    SDL_ShowWindow(m_pWindow);
    SDL_PumpEvents();
    IDevice* device = nullptr;
    const cCase cs{"a small change, changes everywhere", 7, MakeTextures, [&](cContext& c, int k) {
                       device = c.m_pDevice;
                       IDevice* d = c.m_pDevice;
                       d->Clear(0, nullptr, CLEAR_TARGET, 0xFF203040u, 1.0f, 0);
                       d->SetTexture(0, c.m_vTextures[0]);
                       Blend(d, false);
                       const uint32_t tint = k < 3 ? 0xFFFFFFFFu : k == 3 ? 0xFFE0C0A0u : 0xFFA0C0E0u;
                       Quad(d, 0, 0, (float)c.m_iWidth, (float)c.m_iHeight, tint);
                       d->SetTexture(0, c.m_vTextures[1]);
                       Blend(d, true);
                       Quad(d, k < 2 ? 30.0f : 130.0f, k < 6 ? 20.0f : 70.0f, 14, 14, 0xFFFFFFFFu);
                   }};
    const char* const wantSwapping[7] = {"whole", "none", "parts", "swap", "swap", "whole", "parts"};
    const char* const wantShared[7] = {"whole", "none", "parts", "whole", "whole", "none", "parts"};
    for (const char* shm : {static_cast<const char*>(nullptr), "off"}) {
        qim_test::cScopedEnv env("FAIRHAVEN_GL_SHM", shm);
        gl::sGlPresentCounts last;
        bool shared = false;
        Run(cs, true, -1, [&](int k, const cImage& img) {
            EXPECT_TRUE(gl::WaitGlShown(device));
            EXPECT_EQ(CompareShown(m_pWindow, img), "") << "frame " << k;
            gl::sGlPresentCounts now;
            ASSERT_TRUE(gl::GetGlPresentCounts(device, now));
            shared = now.bSharedMemory;
            const char* const* want = shared ? wantShared : wantSwapping;
            const char* took = now.uParts > last.uParts       ? "parts"
                               : now.uWhole > last.uWhole     ? "whole"
                               : now.uSwap > last.uSwap       ? "swap"
                               : now.uNothing > last.uNothing ? "none"
                                                              : "?";
            EXPECT_STREQ(took, want[k]) << "frame " << k;
            EXPECT_EQ(now.uParts + now.uWhole + now.uSwap + now.uNothing, (uint64_t)k + 1);
            last = now;
        });
        // Xvfb shares memory with us: the first run takes that way.
        EXPECT_EQ(shared, shm == nullptr);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace
