// The OpenGL device draws the shared scenes as the software device does:
// exactly for pixel-snapped, texel-for-texel drawing, within a small
// tolerance elsewhere (filtering and blending round differently). Needs a
// display with OpenGL (run through with-xvfb).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/gfx/gl/gl_device.h"
#include "tests/support/gfx_scenes.h"
#include "tests/support/png_io.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace plat;
using qim_test::cImage;

class GlDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        m_pWindow = SDL_CreateWindow("gfx", 0, 0, qim_test::kSceneWidth, qim_test::kSceneHeight,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (m_pDevice)
            m_pDevice->Release();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }

    // backWidth 0: the back buffer takes the client size.
    IDevice* Make(bool lowerProfile, int backWidth = 0, int backHeight = 0) {
        PresentParams pp{};
        pp.BackBufferFormat = FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = SWAPEFFECT_COPY;
        pp.hDeviceWindow = m_pWindow;
        pp.Windowed = 1;
        pp.BackBufferWidth = (uint32_t)backWidth;
        pp.BackBufferHeight = (uint32_t)backHeight;
        EXPECT_EQ(gl::CreateGlDevice(m_pWindow, pp, GfxConfig(), lowerProfile, &m_pDevice), kOk);
        return m_pDevice;
    }

    SDL_Window* m_pWindow = nullptr;
    IDevice* m_pDevice = nullptr;
};

// What the window shows, read through OpenGL itself, rows from the top:
// the window's back buffer, which this driver keeps as it was presented.
void ReadWindow(cImage& out) {
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto readBuffer = reinterpret_cast<decltype(&::glReadBuffer)>(SDL_GL_GetProcAddress("glReadBuffer"));
    auto readPixels = reinterpret_cast<decltype(&::glReadPixels)>(SDL_GL_GetProcAddress("glReadPixels"));
    out.m_iWidth = qim_test::kSceneWidth;
    out.m_iHeight = qim_test::kSceneHeight;
    std::vector<uint32_t> rows((size_t)out.m_iWidth * out.m_iHeight);
    bind(GL_READ_FRAMEBUFFER, 0);
    readBuffer(GL_BACK);
    readPixels(0, 0, out.m_iWidth, out.m_iHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    readBuffer(GL_BACK);
    out.m_vPixels.resize(rows.size());
    for (int y = 0; y < out.m_iHeight; ++y)
        std::copy(rows.begin() + (size_t)(out.m_iHeight - 1 - y) * out.m_iWidth,
                  rows.begin() + (size_t)(out.m_iHeight - y) * out.m_iWidth,
                  out.m_vPixels.begin() + (size_t)y * out.m_iWidth);
}

std::string GoldenPath(const char* name) { return std::string(FAIRHAVEN_GFX_GOLDEN_DIR) + "/" + name + ".png"; }

// Largest channel difference over the picture, and where.
int Compare(const cImage& a, const cImage& b, int& atX, int& atY) {
    int worst = 0;
    for (int y = 0; y < a.m_iHeight; ++y)
        for (int x = 0; x < a.m_iWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int d = std::abs((int)((a.At(x, y) >> (8 * c)) & 0xFF) - (int)((b.At(x, y) >> (8 * c)) & 0xFF));
                if (d > worst) {
                    worst = d;
                    atX = x;
                    atY = y;
                }
            }
    return worst;
}

void ExpectEveryScene(IDevice* d) {
    for (const qim_test::cGfxScene& scene : qim_test::GfxScenes()) {
        cImage got, want;
        ASSERT_TRUE(qim_test::RenderScene(d, scene, got)) << scene.m_sName;
        ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want)) << scene.m_sName;
        int x = 0, y = 0;
        int worst = Compare(got, want, x, y);
        // Filtering and blending round once more or less per step.
        EXPECT_LE(worst, scene.m_bExact ? 0 : 3) << scene.m_sName << " at " << x << "," << y << std::hex << ": "
                                                 << got.At(x, y) << " against " << want.At(x, y);
    }
}

TEST_F(GlDevice, DrawsEverySceneAsTheSoftwareDevice) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    ExpectEveryScene(d);
}

// A driver without clip control keeps its rows from the bottom, and a
// device that draws every draw at once (rather than only the tiles that
// changed, at the present) draws them whole: the same pictures, the same
// device behaviour.
TEST_F(GlDevice, DrawsTheSameWithoutClipControlOrWithoutDeferring) {
    for (const char* setting : {"FAIRHAVEN_GL_CLIP_CONTROL", "FAIRHAVEN_GL_DEFER"}) {
        SCOPED_TRACE(setting);
        qim_test::cScopedEnv off(setting, "off");
        IDevice* d = Make(false);
        ASSERT_NE(d, nullptr);
        ExpectEveryScene(d);
        EXPECT_EQ(qim_test::CheckCopySwap(d), "");
        EXPECT_EQ(qim_test::CheckViewportBounds(d), "");
        EXPECT_EQ(qim_test::CheckUploadsBetweenDraws(d), "");
        EXPECT_EQ(qim_test::CheckCullModes(d), "");
        d->Release();
        m_pDevice = nullptr;
    }
}

// A back buffer smaller than the window is stretched over it, right side
// up, and the front image read back is what the window showed.
TEST_F(GlDevice, StretchesASmallerBackBufferOverTheWindow) {
    for (const char* clip : {static_cast<const char*>(nullptr), "off"}) {
        qim_test::cScopedEnv env("FAIRHAVEN_GL_CLIP_CONTROL", clip);
        SCOPED_TRACE(clip ? "without clip control" : "with clip control");
        IDevice* d = Make(false, 32, 16);
        ASSERT_NE(d, nullptr);
        d->BeginScene();
        qim_test::Setup2D(d, 32, 16);
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
        d->SetTexture(0, nullptr);
        // Green at the bottom left (the projection's y is up), blue at the
        // top right.
        std::vector<qim_test::cVertex2D> v;
        qim_test::AddQuad(v, 0, 0, 8, 4, 0, 0, 1, 1, 0xFF00FF00u);
        qim_test::AddQuad(v, 24, 12, 8, 4, 0, 0, 1, 1, 0xFF0000FFu);
        qim_test::Draw(d, v);
        d->EndScene();
        ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        cImage img;
        ASSERT_TRUE(qim_test::ReadFront(d, qim_test::kSceneWidth, qim_test::kSceneHeight, img));
        const struct {
            int m_iX, m_iY;
            uint32_t m_uColor;
        } probes[] = {{2, 62, 0xFF00FF00u},  {14, 50, 0xFF00FF00u}, {18, 46, 0xFFFF0000u}, {62, 2, 0xFF0000FFu},
                      {50, 14, 0xFF0000FFu}, {46, 18, 0xFFFF0000u}, {2, 2, 0xFFFF0000u},   {62, 62, 0xFFFF0000u}};
        for (const auto& p : probes)
            EXPECT_EQ(img.At(p.m_iX, p.m_iY), p.m_uColor) << p.m_iX << "," << p.m_iY;
        // What the window itself shows.
        cImage shown;
        ReadWindow(shown);
        for (const auto& p : probes)
            EXPECT_EQ(shown.At(p.m_iX, p.m_iY), p.m_uColor) << "window " << p.m_iX << "," << p.m_iY;
        d->Release();
        m_pDevice = nullptr;
    }
}

// Bilinear drawing that reads texel centres only, and blending of a fully
// opaque source, come out as drawn exactly; a half-texel shift still
// filters and a translucent vertex still blends.
TEST_F(GlDevice, OpaqueTexelForTexelDrawingIsExact) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    // Columns alternate black and white, every row the same.
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c)
                bytes.push_back(c == 3 || x % 2 ? 0xFF : 0x00);
    ITexture* t = qim_test::MakeTexture(d, 8, 4, FMT_A8R8G8B8, bytes);
    ASSERT_NE(t, nullptr);
    d->BeginScene();
    qim_test::Setup2D(d, qim_test::kSceneWidth, qim_test::kSceneHeight);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    d->SetTexture(0, t);
    qim_test::SetFilter(d, true);
    qim_test::SetBlend(d, 1);
    std::vector<qim_test::cVertex2D> v;
    qim_test::AddQuad(v, 4, 4, 8, 4, 0, 0, 1, 1, 0xFFFFFFFFu);     // texel for texel
    qim_test::AddQuad(v, 20.5f, 4, 8, 4, 0, 0, 1, 1, 0xFFFFFFFFu); // half a texel off
    qim_test::AddQuad(v, 36, 4, 8, 4, 0, 0, 1, 1, 0x80FFFFFFu);    // translucent
    qim_test::Draw(d, v);
    d->SetTexture(0, nullptr);
    qim_test::SetBlend(d, 0);
    d->EndScene();
    ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    cImage img;
    ASSERT_TRUE(qim_test::ReadFront(d, qim_test::kSceneWidth, qim_test::kSceneHeight, img));
    t->Release();
    const int row = qim_test::kSceneHeight - 6;
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(img.At(4 + x, row), x % 2 ? 0xFFFFFFFFu : 0xFF000000u) << "texel " << x;
    // Between two columns: a mix of black and white.
    const uint32_t mixed = img.At(24, row) & 0xFF;
    EXPECT_GT(mixed, 64u);
    EXPECT_LT(mixed, 192u);
    // Half white over red: red stays, green and blue come halfway.
    const uint32_t blended = img.At(37, row);
    EXPECT_EQ((blended >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR((int)((blended >> 8) & 0xFF), 128, 3);
}

// The scenes' own numbers, 24 bits at a time, the same at every run.
struct cSeeded {
    explicit cSeeded(uint32_t seed) : m_uSeed(seed) {}
    uint32_t operator()() {
        m_uSeed = m_uSeed * 1103515245u + 12345u;
        return (m_uSeed >> 8) & 0xFFFFFF;
    }
    uint32_t m_uSeed;
};

// 8 x 8 texels of a soft-edged sprite.
ITexture* SoftSprite(IDevice* d) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int r = std::abs(2 * x - 7) + std::abs(2 * y - 7);
            bytes.insert(bytes.end(),
                         {(uint8_t)(200 + 7 * x), (uint8_t)(255 - 9 * y), 255, (uint8_t)std::max(0, 255 - 26 * r)});
        }
    return qim_test::MakeTexture(d, 8, 8, FMT_A8R8G8B8, bytes);
}

// Sprites of one colour each at sub-pixel places over a gradient, through
// a soft-edged texture, blended, point-sampled and then bilinear.
void SpriteField(IDevice* d) {
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    const float w = (float)qim_test::kSceneWidth, h = (float)qim_test::kSceneHeight;
    const std::vector<qim_test::cVertex2D> gradient = {{0, 0, 0, 0xFFFF0000u, 0, 0}, {w, 0, 0, 0xFF00FF00u, 1, 0},
                                                       {0, h, 0, 0xFF0000FFu, 0, 1}, {0, h, 0, 0xFF0000FFu, 0, 1},
                                                       {w, 0, 0, 0xFF00FF00u, 1, 0}, {w, h, 0, 0x80FFFFFFu, 1, 1}};
    d->SetTexture(0, nullptr);
    qim_test::SetBlend(d, 1);
    qim_test::Draw(d, gradient);
    ITexture* t = SoftSprite(d);
    ASSERT_NE(t, nullptr);
    d->SetTexture(0, t);
    cSeeded next(7);
    for (bool linear : {false, true}) {
        qim_test::SetFilter(d, linear);
        std::vector<qim_test::cVertex2D> v;
        for (int i = 0; i < 120; ++i) {
            const float size = 5.0f + (float)(next() % 9);
            qim_test::AddQuad(v, (float)(next() % 60) - 4.0f + (float)(next() % 256) / 256.0f,
                              (float)(next() % 60) - 4.0f + (float)(next() % 256) / 256.0f, size, size, 0, 0, 1, 1,
                              (next() & 0xFFFFFF) | (next() % 256) << 24);
        }
        qim_test::Draw(d, v);
    }
    d->SetTexture(0, nullptr);
    t->Release();
}

// Sprites read one to one over a plain clear, at whole pixels and at
// thirty-seconds of one: some turned over, all blended, point-sampled and then
// bilinear, one colour each and then lighter to the right.
void SpritesOneToOne(IDevice* d) {
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    qim_test::SetBlend(d, 1);
    ITexture* t = SoftSprite(d);
    ASSERT_NE(t, nullptr);
    d->SetTexture(0, t);
    cSeeded next(11);
    for (bool linear : {false, true}) {
        qim_test::SetFilter(d, linear);
        for (bool corner : {false, true}) {
            std::vector<qim_test::cVertex2D> v;
            for (int i = 0; i < 30; ++i) {
                // Whole pixels, then thirty-seconds of a pixel: on the grid
                // positions snap to, and halfway between two of its steps.
                const float x = (float)(next() % 56) + (i >= 15 ? (float)(next() % 32) / 32.0f : 0.0f);
                const float y = (float)(next() % 56) + (i >= 15 ? (float)(next() % 32) / 32.0f : 0.0f);
                const bool over = i % 4 == 3;
                const uint32_t colour = (next() & (corner ? 0x7F7F7Fu : 0xFFFFFFu)) | (next() % 256) << 24;
                qim_test::AddQuad(v, x, y, 8, 8, over ? 1.0f : 0.0f, 0, over ? -1.0f : 1.0f, 1, colour);
                if (corner) // lighter to the right
                    for (size_t k : {1, 4, 5})
                        v[v.size() - 6 + k].color += 0x00403020u;
            }
            qim_test::Draw(d, v);
        }
    }
    d->SetTexture(0, nullptr);
    t->Release();
}

// The shortcuts that change no pixel, against none of them (every colour
// interpolated, with perspective): a colour that each triangle's corners
// share given to the rasteriser as that colour, textured quads that stay
// upright rectangles sent in runs it draws as rectangles, attributes
// interpolated without perspective where w is one at every corner, and
// sprites read one to one in one colour each left to its 8-bit spans.
TEST_F(GlDevice, ShortcutsChangeNoPixel) {
    std::vector<qim_test::cGfxScene> scenes = qim_test::GfxScenes();
    scenes.push_back({"sprite field", false, SpriteField});
    scenes.push_back({"sprites one to one", false, SpritesOneToOne});
    struct sConfig {
        const char* m_sName;
        const char *m_sFlat, *m_sRects, *m_sAffine, *m_sSpans; // FAIRHAVEN_GL_FLAT, _RECTS, _AFFINE, _SPANS
    };
    const sConfig configs[] = {{"none", "off", nullptr, "off", "off"},
                               {"all", nullptr, nullptr, nullptr, nullptr},
                               {"flat everywhere", nullptr, "off", nullptr, nullptr},
                               {"interpolated", "off", nullptr, nullptr, "off"},
                               {"spans with perspective", "off", nullptr, "off", nullptr}};
    const int n = (int)(sizeof(configs) / sizeof(configs[0]));
    std::vector<std::vector<cImage>> pictures(n);
    for (int c = 0; c < n; ++c) {
        qim_test::cScopedEnv flat("FAIRHAVEN_GL_FLAT", configs[c].m_sFlat);
        qim_test::cScopedEnv rects("FAIRHAVEN_GL_RECTS", configs[c].m_sRects);
        qim_test::cScopedEnv affine("FAIRHAVEN_GL_AFFINE", configs[c].m_sAffine);
        qim_test::cScopedEnv spans("FAIRHAVEN_GL_SPANS", configs[c].m_sSpans);
        IDevice* d = Make(false);
        ASSERT_NE(d, nullptr);
        for (const qim_test::cGfxScene& scene : scenes) {
            pictures[c].emplace_back();
            ASSERT_TRUE(qim_test::RenderScene(d, scene, pictures[c].back())) << scene.m_sName;
        }
        d->Release();
        m_pDevice = nullptr;
    }
    for (int c = 1; c < n; ++c)
        for (size_t i = 0; i < scenes.size(); ++i) {
            int x = 0, y = 0;
            EXPECT_EQ(Compare(pictures[c][i], pictures[0][i], x, y), 0)
                << configs[c].m_sName << ": " << scenes[i].m_sName << " at " << x << "," << y << std::hex << ": "
                << pictures[c][i].At(x, y) << " against " << pictures[0][i].At(x, y);
            EXPECT_TRUE(pictures[c][i].m_vPixels == pictures[0][i].m_vPixels)
                << configs[c].m_sName << ": " << scenes[i].m_sName << " in alpha";
        }
}

// A sprite's corners halfway between two steps of the 1/16-pixel grid snap
// to the step further right and down in the picture, both sides alike, as
// if they lay on it: the float arithmetic of a transform that takes places
// 3,000 pixels away into a 60-pixel viewport would snap some of either side
// the other way. Bilinear filtering over columns that alternate shows a
// sixteenth of a pixel either way.
TEST_F(GlDevice, BothSidesOfASpriteHalfwayBetweenTwoStepsSnapAlike) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                bytes.push_back(c == 3 ? 0xFF : x % 2 ? 0xFF : (uint8_t)(40 * y));
    ITexture* t = qim_test::MakeTexture(d, 4, 4, FMT_A8R8G8B8, bytes);
    ASSERT_NE(t, nullptr);
    auto picture = [&](float dx, float dy, cImage& out) {
        d->BeginScene();
        qim_test::Setup2D(d, 60, 60);
        Matrix world = IdentityMatrix();
        world._41 = -3000.0f;
        world._42 = -3000.0f;
        d->SetTransform(TS_WORLD, &world);
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF402000u, 1.0f, 0);
        d->SetTexture(0, t);
        qim_test::SetFilter(d, true);
        qim_test::SetBlend(d, 1);
        std::vector<qim_test::cVertex2D> v;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x)
                qim_test::AddQuad(v, 3002.0f + 5.0f * (float)x + dx, 3002.0f + 5.0f * (float)y + dy, 4, 4, 0, 0, 1, 1,
                                  0xFFFFFFFFu);
        qim_test::Draw(d, v);
        d->SetTexture(0, nullptr);
        qim_test::SetBlend(d, 0);
        world = IdentityMatrix();
        d->SetTransform(TS_WORLD, &world);
        d->EndScene();
        ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        ASSERT_TRUE(qim_test::ReadFront(d, qim_test::kSceneWidth, qim_test::kSceneHeight, out));
    };
    cImage halfway, onGrid;
    picture(1.0f / 32.0f, 1.0f / 32.0f, halfway);
    // The upper step in the picture: y runs up in the viewport's transform.
    picture(1.0f / 16.0f, 0.0f, onGrid);
    t->Release();
    int x = 0, y = 0;
    EXPECT_EQ(Compare(halfway, onGrid, x, y), 0) << "at " << x << "," << y;
}

// Vertices further apart than their size: the caller's buffer may end where
// the last vertex does, and no byte past it is read, whether the draw is held
// back or drawn at once. The buffer ends at a page nobody may read.
TEST_F(GlDevice, NothingPastTheLastVertexIsRead) {
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    auto* mem =
        static_cast<uint8_t*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE((void*)mem, MAP_FAILED);
    ASSERT_EQ(mprotect(mem + page, page, PROT_NONE), 0);
    // A strip of four, position and colour (16 bytes) every 24 bytes.
    const qim_test::cVertex2D strip[4] = {{8, 8, 0, 0xFFFF0000u, 0, 0},
                                          {56, 8, 0, 0xFFFF0000u, 0, 0},
                                          {8, 56, 0, 0xFFFF0000u, 0, 0},
                                          {56, 56, 0, 0xFFFF0000u, 0, 0}};
    const size_t stride = sizeof(qim_test::cVertex2D), bytes = 3 * stride + 16;
    uint8_t* at = mem + page - bytes;
    std::memcpy(at, strip, bytes);
    for (const char* defer : {(const char*)nullptr, "off"}) {
        qim_test::cScopedEnv env("FAIRHAVEN_GL_DEFER", defer);
        IDevice* d = Make(false);
        ASSERT_NE(d, nullptr);
        d->BeginScene();
        qim_test::Setup2D(d, qim_test::kSceneWidth, qim_test::kSceneHeight);
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->SetTexture(0, nullptr);
        d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE);
        EXPECT_EQ(d->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, at, (uint32_t)stride), kOk);
        d->EndScene();
        EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
        cImage img;
        ASSERT_TRUE(qim_test::ReadFront(d, qim_test::kSceneWidth, qim_test::kSceneHeight, img));
        EXPECT_EQ(img.At(32, 32), 0xFFFF0000u) << (defer ? "drawn at once" : "held back");
        d->Release();
        m_pDevice = nullptr;
    }
    munmap(mem, 2 * page);
}

TEST_F(GlDevice, NewTexturesAreZeroUntilWritten) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    std::string why;
    EXPECT_TRUE(qim_test::NewTexturesReadAsZeros(d, why)) << why;
}

// The front image after the texture was drawn texel for texel.
cImage Drawn(IDevice* d, ITexture* t, int width, int height) {
    d->BeginScene();
    qim_test::Setup2D(d, qim_test::kSceneWidth, qim_test::kSceneHeight);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    d->SetTexture(0, t);
    qim_test::SetFilter(d, false);
    qim_test::SetBlend(d, 0);
    std::vector<qim_test::cVertex2D> v;
    qim_test::AddQuad(v, 4, 4, (float)width, (float)height, 0, 0, 1, 1, 0xFFFFFFFFu);
    qim_test::Draw(d, v);
    d->SetTexture(0, nullptr);
    d->EndScene();
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), kOk);
    cImage img;
    EXPECT_TRUE(qim_test::ReadFront(d, qim_test::kSceneWidth, qim_test::kSceneHeight, img));
    return img;
}

// The same drawn from a new texture of these texels, uploaded from memory.
cImage DrawnFresh(IDevice* d, const std::vector<uint32_t>& texels, int width, int height) {
    std::vector<uint8_t> bytes(texels.size() * 4);
    std::memcpy(bytes.data(), texels.data(), bytes.size());
    ITexture* t = qim_test::MakeTexture(d, width, height, FMT_A8R8G8B8, bytes);
    EXPECT_NE(t, nullptr);
    cImage img = Drawn(d, t, width, height);
    if (t)
        t->Release();
    return img;
}

std::vector<uint32_t> LockedTexels(ITexture* t, int count) {
    LockedRect locked;
    std::vector<uint32_t> out;
    if (Failed(t->LockRect(0, &locked, nullptr, LOCK_READONLY)))
        return out;
    const uint32_t* p = static_cast<const uint32_t*>(locked.pBits);
    out.assign(p, p + count);
    t->UnlockRect(0);
    return out;
}

// Once a texture has reached the driver its bytes are nowhere else: every
// lock reads them back (or, with LOCK_DISCARD over the whole level, starts
// from nothing), and what a lock writes is drawn.
TEST_F(GlDevice, AnUploadedTextureLivesOnlyInTheDriverAndLocksAsBefore) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    const int w = 8, h = 4;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> texels;
    for (int i = 0; i < w * h; ++i) {
        const uint32_t c = 0xFF000000u | (uint32_t)(i * 0x070B0D);
        texels.push_back(c);
        for (int k = 0; k < 4; ++k)
            bytes.push_back((uint8_t)(c >> (8 * k)));
    }
    ITexture* t = qim_test::MakeTexture(d, w, h, FMT_A8R8G8B8, bytes);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(gl::GlTextureHeldByDriverOnly(t)) << "not drawn yet";
    Drawn(d, t, w, h);
    EXPECT_TRUE(gl::GlTextureHeldByDriverOnly(t));
    SurfaceDesc desc;
    ASSERT_EQ(t->GetLevelDesc(0, &desc), kOk);
    EXPECT_EQ(desc.Size, (uint32_t)(w * h * 4));

    EXPECT_EQ(LockedTexels(t, w * h), texels);
    EXPECT_TRUE(gl::GlTextureHeldByDriverOnly(t)) << "a read lets the bytes go again";

    // Part of row 1 rewritten; the rest comes back as it was.
    LockedRect locked;
    const Rect part{2, 1, 5, 2};
    ASSERT_EQ(t->LockRect(0, &locked, &part, 0), kOk);
    for (int x = 0; x < 3; ++x)
        static_cast<uint32_t*>(locked.pBits)[x] = texels[(size_t)(1 * w + 2 + x)] = 0xFF00FF00u + (uint32_t)x;
    ASSERT_EQ(t->UnlockRect(0), kOk);
    EXPECT_EQ(LockedTexels(t, w * h), texels);
    EXPECT_EQ(Drawn(d, t, w, h).m_vPixels, DrawnFresh(d, texels, w, h).m_vPixels);

    // The whole level discarded and written anew.
    ASSERT_EQ(t->LockRect(0, &locked, nullptr, LOCK_DISCARD), kOk);
    for (int i = 0; i < w * h; ++i)
        static_cast<uint32_t*>(locked.pBits)[i] = texels[(size_t)i] = 0xFF102030u + (uint32_t)i;
    ASSERT_EQ(t->UnlockRect(0), kOk);
    EXPECT_TRUE(gl::GlTextureHeldByDriverOnly(t));
    EXPECT_EQ(LockedTexels(t, w * h), texels);
    EXPECT_EQ(Drawn(d, t, w, h).m_vPixels, DrawnFresh(d, texels, w, h).m_vPixels);
    t->Release();
}

// Formats converted on the way to the driver keep their own bytes.
TEST_F(GlDevice, AConvertedTextureKeepsItsBytes) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    std::vector<uint8_t> bytes(4 * 4 * 2, 0x5A);
    ITexture* t = qim_test::MakeTexture(d, 4, 4, FMT_R5G6B5, bytes);
    ASSERT_NE(t, nullptr);
    Drawn(d, t, 4, 4);
    EXPECT_FALSE(gl::GlTextureHeldByDriverOnly(t));
    LockedRect locked;
    ASSERT_EQ(t->LockRect(0, &locked, nullptr, LOCK_READONLY), kOk);
    EXPECT_EQ(std::memcmp(locked.pBits, bytes.data(), bytes.size()), 0);
    t->UnlockRect(0);
    t->Release();
}

TEST_F(GlDevice, LowerProfileDrawsTheSame) {
    IDevice* d = Make(true);
    ASSERT_NE(d, nullptr);
    for (const char* name : {"glyphs_opaque", "combiners"}) {
        for (const qim_test::cGfxScene& scene : qim_test::GfxScenes()) {
            if (std::string(scene.m_sName) != name)
                continue;
            cImage got, want;
            ASSERT_TRUE(qim_test::RenderScene(d, scene, got));
            ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want));
            int x = 0, y = 0;
            EXPECT_LE(Compare(got, want, x, y), scene.m_bExact ? 0 : 3) << name << " at " << x << "," << y;
        }
    }
}

TEST_F(GlDevice, KeepsTheBackBufferAndTheFrontImageAcrossPresent) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(qim_test::CheckCopySwap(d), "");
    EXPECT_EQ(qim_test::CheckViewportBounds(d), "");
    EXPECT_EQ(qim_test::CheckUploadsBetweenDraws(d), "");
    EXPECT_EQ(qim_test::CheckCullModes(d), "");
}

TEST_F(GlDevice, NeedsAnOpenGlWindow) {
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr);
    PresentParams pp{};
    pp.Windowed = 1;
    IDevice* d = nullptr;
    EXPECT_EQ(gl::CreateGlDevice(plain, pp, GfxConfig(), false, &d), kErrNotAvailable);
    EXPECT_EQ(d, nullptr);
    SDL_DestroyWindow(plain);
}

// The three creation attempts through the library the engine loads: with
// the software device forced, the first two fail and the third shows the
// software device in the same (OpenGL) window.
TEST_F(GlDevice, CreationAttemptsInAWindow) {
    GfxModule* m = LoadGfxModule("d3d8.dll");
    ASSERT_NE(m, nullptr);
    for (GfxBackend backend : {GfxBackend::Auto, GfxBackend::Software}) {
        GfxConfig c;
        c.eBackend = backend;
        SetGfxConfig(c);
        IGfx* gfx = GetGfxProc(m, "Direct3DCreate8")(kGfxSdkVersion);
        ASSERT_NE(gfx, nullptr);
        PresentParams pp{};
        pp.BackBufferFormat = FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = SWAPEFFECT_COPY;
        pp.hDeviceWindow = m_pWindow;
        pp.Windowed = 1;
        const uint32_t flags[3] = {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING,
                                   CREATE_SOFTWARE_VERTEXPROCESSING};
        IDevice* d = nullptr;
        int attempt = 0;
        for (; attempt < 3 && !d; ++attempt)
            gfx->CreateDevice(kDefaultAdapter, DEVTYPE_HAL, m_pWindow, flags[attempt], &pp, &d);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(attempt, backend == GfxBackend::Auto ? 1 : 3);
        for (const qim_test::cGfxScene& scene : qim_test::GfxScenes()) {
            if (std::string(scene.m_sName) != "glyphs_opaque")
                continue;
            cImage got, want;
            ASSERT_TRUE(qim_test::RenderScene(d, scene, got));
            ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want));
            int x = 0, y = 0;
            EXPECT_EQ(Compare(got, want, x, y), 0) << "attempt " << attempt << " at " << x << "," << y;
        }
        d->Release();
        gfx->Release();
    }
    SetGfxConfig(GfxConfig());
    FreeGfxModule(m);
}

// A resize asks for a reset; the reset takes the new client size.
TEST_F(GlDevice, ResetTakesTheNewWindowSize) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    SDL_SetWindowSize(m_pWindow, 40, 30);
    d->OnWindowResized(40, 30);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceNotReset);
    PresentParams pp{};
    pp.BackBufferFormat = FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = SWAPEFFECT_COPY;
    pp.Windowed = 1;
    ASSERT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(d->TestCooperativeLevel(), kOk);
    Viewport vp;
    d->GetViewport(&vp);
    int w = 0, h = 0;
    SDL_GetWindowSize(m_pWindow, &w, &h);
    EXPECT_EQ((int)vp.Width, w);
    EXPECT_EQ((int)vp.Height, h);
}

} // namespace
