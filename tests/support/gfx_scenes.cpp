/*
 * Draws small fixed 2D scenes through an IDevice and reads the presented picture back, so that
 * tests can compare pixels. RenderScene begins the frame, lets Setup2D lay down the common state,
 * calls the scene's function, presents and fetches the front buffer with ReadFront. The Check
 * functions run their own frames the same way and return an empty string on success or a text
 * naming the first wrong pixel. Quads are placed with y up from the bottom left, while images and
 * viewports count rows from the top. State that Setup2D does not set, such as blending and alpha
 * test, carries over from one scene to the next.
 */
#include "tests/support/gfx_scenes.h"

#include <cstdio>
#include <cstring>

namespace qim_test {

// The copy swap effect leaves the back buffer as it was after a Present. CheckCopySwap depends on
// that when its second frame draws without clearing.
plat::PresentParams WindowedCopyParams() {
    plat::PresentParams pp{};
    pp.BackBufferFormat = plat::FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = plat::SWAPEFFECT_COPY;
    pp.Windowed = 1;
    return pp;
}

using namespace plat;

// Mode 0 is opaque, 1 mixes by source alpha, and any other value adds source and destination at
// full strength. Mode 0 leaves the old factors in place, which has no effect while blending is
// off.
void SetBlend(IDevice* d, int mode) {
    if (mode == 0) {
        d->SetRenderState(RS_ALPHABLENDENABLE, 0);
        return;
    }
    d->SetRenderState(RS_ALPHABLENDENABLE, 1);
    d->SetRenderState(RS_SRCBLEND, mode == 1 ? BLEND_SRCALPHA : BLEND_ONE);
    d->SetRenderState(RS_DESTBLEND, mode == 1 ? BLEND_INVSRCALPHA : BLEND_ONE);
    d->SetRenderState(RS_BLENDOP, BLENDOP_ADD);
}

void SetFilter(IDevice* d, bool linear) {
    uint32_t f = linear ? TEXF_LINEAR : TEXF_POINT;
    d->SetTextureStageState(0, TSS_MINFILTER, f);
    d->SetTextureStageState(0, TSS_MAGFILTER, f);
    // MakeTexture creates a single level, so there is no mip level to choose from.
    d->SetTextureStageState(0, TSS_MIPFILTER, TEXF_NONE);
}

namespace {

const uint32_t kBackground = 0xFF203040u;

void SetAddress(IDevice* d, uint32_t mode) {
    d->SetTextureStageState(0, TSS_ADDRESSU, mode);
    d->SetTextureStageState(0, TSS_ADDRESSV, mode);
    d->SetTextureStageState(0, TSS_ADDRESSW, mode);
}

// Colour and alpha are each the product of their two arguments. In stage 0 TA_CURRENT means the
// vertex colour, since no earlier stage has produced a result.
void SetCombiner(IDevice* d, uint32_t c1, uint32_t c2, uint32_t a1, uint32_t a2) {
    d->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    d->SetTextureStageState(0, TSS_COLORARG1, c1);
    d->SetTextureStageState(0, TSS_COLORARG2, c2);
    d->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    d->SetTextureStageState(0, TSS_ALPHAARG1, a1);
    d->SetTextureStageState(0, TSS_ALPHAARG2, a2);
}

void Background(IDevice* d) { d->Clear(0, nullptr, CLEAR_TARGET, kBackground, 1.0f, 0); }

// The lowest byte goes first, which is how A8R8G8B8 lies in memory: 0xFF203040 is stored as 40 30
// 20 FF.
void PutArgb(std::vector<uint8_t>& b, uint32_t c) {
    for (int i = 0; i < 4; ++i)
        b.push_back((uint8_t)(c >> (8 * i)));
}

// 4 x 4 texels of distinct colours; alpha falls along the rows when asked.
std::vector<uint8_t> Checker(bool alpha) {
    static const uint32_t kColors[16] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                                         0x804020, 0x208040, 0x402080, 0xFFFFFF, 0x101010, 0xC08000,
                                         0x00C080, 0x8000C0, 0x606060, 0xFF8080};
    std::vector<uint8_t> b;
    for (int i = 0; i < 16; ++i) {
        // With alpha asked for, the four texels of a row get 255, 185, 115 and 45.
        uint32_t a = alpha ? (uint32_t)(255 - (i % 4) * 70) : 255u;
        PutArgb(b, (a << 24) | kColors[i]);
    }
    return b;
}

// The same start and extent serve both axes. An extent of 2 over 48 pixels shows the 4-texel image
// twice, at 6 pixels a texel; coordinates outside 0 to 1 bring out the address mode.
void TexturedScene(IDevice* d, bool linear, uint32_t address, float u, float du) {
    Background(d);
    ITexture* t = MakeTexture(d, 4, 4, FMT_A8R8G8B8, Checker(false));
    d->SetTexture(0, t);
    SetFilter(d, linear);
    SetAddress(d, address);
    std::vector<cVertex2D> v;
    AddQuad(v, 8, 8, 48, 48, u, u, du, du, 0xFFFFFFFFu);
    Draw(d, v);
    // The stage lets go of the texture before this function gives up its own reference.
    d->SetTexture(0, nullptr);
    t->Release();
}

void PointWrap(IDevice* d) { TexturedScene(d, false, TADDRESS_WRAP, 0.0f, 2.0f); }
// Coordinates run from -0.5 to 1.5, so the outer 12 pixels on each side repeat the edge texels
// around 24 pixels of image.
void PointClamp(IDevice* d) { TexturedScene(d, false, TADDRESS_CLAMP, -0.5f, 2.0f); }
void LinearWrap(IDevice* d) { TexturedScene(d, true, TADDRESS_WRAP, 0.1f, 1.5f); }
// From -0.25 to 1.25: 8 pixels of stretched edge on each side of 32 pixels of image.
void LinearClamp(IDevice* d) { TexturedScene(d, true, TADDRESS_CLAMP, -0.25f, 1.5f); }

// One 8 x 4 texture (two 4 x 4 blocks for the block formats) per format the
// engine creates, blended over the background.
void Formats(IDevice* d) {
    Background(d);
    // Blending is on so that each format's alpha, or its lack of one, shows against the
    // background.
    SetBlend(d, 1);
    SetFilter(d, false);
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> textures;
    std::vector<uint8_t> b;
    for (int i = 0; i < 32; ++i)
        b.push_back((uint8_t)(i * 8 + 3));
    textures.push_back({FMT_L8, b});
    b.clear();
    // Luminance comes first and falls from 255 to 38, while alpha in the second byte rises from 7
    // to 255.
    for (int i = 0; i < 32; ++i) {
        b.push_back((uint8_t)(255 - i * 7));
        b.push_back((uint8_t)(i * 8 + 7));
    }
    textures.push_back({FMT_A8L8, b});
    b.clear();
    for (int i = 0; i < 32; ++i) {
        // Red rises and blue falls through all 32 steps. Green goes up by two from 5 and wraps
        // within its six bits: texel 29 has 63, texel 30 has 1.
        uint16_t c = (uint16_t)(((i & 31) << 11) | (((i * 2 + 5) & 63) << 5) | ((31 - i) & 31));
        b.push_back((uint8_t)c);
        b.push_back((uint8_t)(c >> 8));
    }
    textures.push_back({FMT_R5G6B5, b});
    b.clear();
    for (int i = 0; i < 32; ++i)
        PutArgb(b, 0x00000000u | (uint32_t)(i * 8) << 16 | (uint32_t)(255 - i * 8) << 8 | 0x40u); // alpha byte 0
    // The format has no alpha, so the zero byte must be ignored. A device that used it would blend
    // these texels away entirely.
    textures.push_back({FMT_X8R8G8B8, b});
    b.clear();
    for (int i = 0; i < 32; ++i)
        PutArgb(b, (uint32_t)(i * 8 + 7) << 24 | 0xFF0000u | (uint32_t)(i * 8) << 8);
    textures.push_back({FMT_A8R8G8B8, b});
    // Block formats: red to blue in four colours, then green to white in
    // three colours and transparent.
    const uint8_t dxt1[16] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4,
                              0xE0, 0x07, 0xFF, 0xFF, 0x1B, 0x6C, 0xB1, 0xC6};
    // In DXT1 the numeric order of a block's two end colours chooses between four colours and
    // three plus transparent, so swapping a pair changes the case that is tested.
    textures.push_back({FMT_DXT1, std::vector<uint8_t>(dxt1, dxt1 + 16)});
    std::vector<uint8_t> dxt3;
    for (int blk = 0; blk < 2; ++blk) {
        // Each byte carries two 4-bit alphas, the earlier texel in the low half, so the 16 texels
        // of a block step through 0 to 15.
        for (int i = 0; i < 8; ++i)
            dxt3.push_back((uint8_t)((i * 2) | ((i * 2 + 1) << 4)));
        const uint8_t colors[8] = {0x00, 0xF8, 0xE0, 0x07, 0x1B, 0x1B, 0xE4, 0xE4};
        dxt3.insert(dxt3.end(), colors, colors + 8);
    }
    textures.push_back({FMT_DXT3, dxt3});
    std::vector<uint8_t> dxt5;
    // The order of the two end alphas picks the DXT5 mode: 255 above 0 interpolates between them
    // for eight values, 40 below 200 gives six values plus fixed 0 and 255.
    const uint8_t a5[2][8] = {{255, 0, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA},
                              {40, 200, 0x1D, 0x49, 0x92, 0x24, 0xDB, 0xB6}};
    for (int blk = 0; blk < 2; ++blk) {
        dxt5.insert(dxt5.end(), a5[blk], a5[blk] + 8);
        const uint8_t colors[8] = {0x1F, 0x00, 0xE0, 0xFF, 0x4E, 0x4E, 0xB1, 0xB1};
        dxt5.insert(dxt5.end(), colors, colors + 8);
    }
    textures.push_back({FMT_DXT5, dxt5});
    for (size_t i = 0; i < textures.size(); ++i) {
        ITexture* t = MakeTexture(d, 8, 4, textures[i].first, textures[i].second);
        d->SetTexture(0, t);
        std::vector<cVertex2D> v;
        // Two columns and four rows hold the eight textures at 3 pixels a texel. The last one,
        // index 7, starts at 34, 49 and ends at 58, 61, inside the 64-pixel picture.
        float x = 4.0f + (float)(i % 2) * 30.0f, y = 4.0f + (float)(i / 2) * 15.0f;
        AddQuad(v, x, y, 24, 12, 0, 0, 1, 1, 0xFFFFFFFFu);
        Draw(d, v);
        d->SetTexture(0, nullptr);
        t->Release();
    }
}

// The four combiner settings of the engine's modulate colour.
void Combiners(IDevice* d) {
    Background(d);
    SetBlend(d, 1);
    SetFilter(d, false);
    ITexture* t = MakeTexture(d, 4, 4, FMT_A8R8G8B8, Checker(true));
    d->SetTexture(0, t);
    // The factor differs from the quads' vertex colour in all four channels, so taking the wrong
    // argument changes the picture.
    d->SetRenderState(RS_TEXTUREFACTOR, 0xC04080F0u);
    // Each row lists two colour arguments, then two alpha arguments, in SetCombiner's order.
    const uint32_t settings[4][4] = {{TA_TEXTURE, TA_CURRENT, TA_TEXTURE, TA_CURRENT},
                                     {TA_TEXTURE, TA_TFACTOR, TA_TEXTURE, TA_CURRENT},
                                     {TA_TEXTURE, TA_TFACTOR, TA_TEXTURE, TA_TFACTOR},
                                     {TA_TEXTURE, TA_CURRENT, TA_TEXTURE, TA_TFACTOR}};
    for (int i = 0; i < 4; ++i) {
        SetCombiner(d, settings[i][0], settings[i][1], settings[i][2], settings[i][3]);
        std::vector<cVertex2D> v;
        AddQuad(v, 4.0f + (float)(i % 2) * 30.0f, 4.0f + (float)(i / 2) * 30.0f, 24, 24, 0, 0, 1, 1, 0xA0FF8040u);
        Draw(d, v);
    }
    SetCombiner(d, TA_TEXTURE, TA_CURRENT, TA_TEXTURE, TA_CURRENT);
    d->SetTexture(0, nullptr);
    t->Release();
}

// The GUI's alpha test: greater than 12 (0.05 of 255).
void AlphaTest(IDevice* d) {
    Background(d);
    SetBlend(d, 1);
    SetFilter(d, false);
    std::vector<uint8_t> b;
    // 12 and 13 lie on either side of the reference: the columns with 0, 6 and 12 vanish, and
    // those from 13 up are blended. Each column is 8 pixels wide.
    const uint8_t alphas[8] = {0, 6, 12, 13, 20, 100, 200, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            PutArgb(b, (uint32_t)alphas[x] << 24 | (y ? 0x00FFFFFFu : 0x00FF4020u));
    ITexture* t = MakeTexture(d, 8, 2, FMT_A8R8G8B8, b);
    d->SetTexture(0, t);
    d->SetRenderState(RS_ALPHATESTENABLE, 1);
    d->SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
    d->SetRenderState(RS_ALPHAREF, 12);
    std::vector<cVertex2D> v;
    AddQuad(v, 0, 16, 64, 32, 0, 0, 1, 1, 0xFFFFFFFFu);
    Draw(d, v);
    // Setup2D does not touch the alpha test, so leaving it on would drop faint pixels from later
    // scenes.
    d->SetRenderState(RS_ALPHATESTENABLE, 0);
    d->SetTexture(0, nullptr);
    t->Release();
}

// The three quads overlap, so one picture shows opaque, mixed and added colour, both over the
// background and over each other.
void BlendModes(IDevice* d) {
    Background(d);
    d->SetTexture(0, nullptr);
    std::vector<cVertex2D> v;
    AddQuad(v, 4, 4, 40, 40, 0, 0, 1, 1, 0xFF808080u);
    Draw(d, v);
    SetBlend(d, 1);
    v.clear();
    AddQuad(v, 20, 20, 40, 24, 0, 0, 1, 1, 0x80FF2000u);
    Draw(d, v);
    SetBlend(d, 2);
    v.clear();
    // Adding ignores the quad's alpha of 0x40. Where it covers only the grey quad, 80+40, 80+60
    // and 80+80 (hex) give C0, E0 and a blue that saturates at FF.
    AddQuad(v, 12, 12, 24, 44, 0, 0, 1, 1, 0x40406080u);
    Draw(d, v);
    SetBlend(d, 0);
}

// No texture bound: the vertex colour alone, flat and shaded.
void Untextured(IDevice* d) {
    Background(d);
    ITexture* t = MakeTexture(d, 4, 4, FMT_A8R8G8B8, Checker(false));
    // Binding a texture and removing it again exercises the change to no texture. A device that
    // kept sampling the old one would show the checker colours.
    d->SetTexture(0, t);
    d->SetTexture(0, nullptr);
    t->Release();
    std::vector<cVertex2D> v;
    AddQuad(v, 4, 36, 24, 24, 0, 0, 1, 1, 0xFF00C0FFu);
    AddQuad(v, 36, 36, 24, 24, 0, 0, 1, 1, 0xFFFFFF00u);
    AddQuad(v, 4, 4, 56, 24, 0, 0, 1, 1, 0xFFFF0000u);
    // Corners of the last quad in different colours.
    v[v.size() - 6].color = v[v.size() - 1].color = 0xFF0000FFu;
    // These two entries are both copies of the top left corner, one in each triangle. They must
    // match or the colours would break along the shared diagonal. The bottom right corner stays
    // red.
    v[v.size() - 3].color = v[v.size() - 4].color = 0xFF00FF00u;
    Draw(d, v);
}

// A clear is confined to the viewport, so the second one fills only columns 16 to 47 and rows 8 to
// 31, counted from the top.
void ViewportClear(IDevice* d) {
    Background(d);
    Viewport vp{16, 8, 32, 24, 0.0f, 1.0f};
    d->SetViewport(&vp);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFFE0C000u, 1.0f, 0);
    Viewport full{0, 0, kSceneWidth, kSceneHeight, 0.0f, 1.0f};
    d->SetViewport(&full);
}

// Expects the caller to have bound a texture and set wrapping. Three repeats over 60 pixels make
// each of the 4 texels 5 pixels wide.
void BigChecker(IDevice* d) {
    std::vector<cVertex2D> v;
    AddQuad(v, 2, 2, 60, 60, 0, 0, 3, 3, 0xFFFFFFFFu);
    Draw(d, v);
}

void ClipViewport(IDevice* d) { ClipViewportScene(d, true); }

} // namespace

// Cuts the drawing to a rectangle by shrinking the viewport and enlarging the projection by the
// same ratio, so that the picture inside keeps its place and size. With clipped false the same
// quad is drawn whole, for comparison.
void ClipViewportScene(IDevice* d, bool clipped) {
    Background(d);
    ITexture* t = MakeTexture(d, 4, 4, FMT_A8R8G8B8, Checker(false));
    d->SetTexture(0, t);
    SetFilter(d, false);
    SetAddress(d, TADDRESS_WRAP);
    Viewport saved;
    Matrix p;
    d->GetViewport(&saved);
    d->GetTransform(TS_PROJECTION, &p);
    const int rx = 12, ry = 20, rw = 30, rh = 18; // y from the bottom
    float W = (float)saved.Width, H = (float)saved.Height;
    float sx = W / (float)rw, sy = H / (float)rh;
    // With a full 64-pixel viewport the factors 1 / p._11 and 2 / W cancel, leaving tx = -12 * 64
    // / 30 = -25.6. Then x = 12 maps to 0 and x = 42 to 64, the two edges of the clipped view.
    float tx = ((float)saved.X - (float)rx) * sx / p._11 * 2.0f / W;
    float ty = ((float)saved.Y - (float)ry) * sy / p._22 * 2.0f / H;
    Matrix m{};
    m._11 = sx;
    m._22 = sy;
    m._33 = 1.0f;
    m._41 = tx;
    m._42 = ty;
    m._44 = 1.0f;
    // Vertices are row vectors, so m on the left scales and shifts first and the normal projection
    // follows.
    Matrix mp = MultiplyMatrix(m, p);
    // The viewport counts from the top, so the rectangle's upper edge is row 64 - 20 - 18 = 26.
    Viewport clip{(uint32_t)rx, (uint32_t)(kSceneHeight - ry - rh), (uint32_t)rw, (uint32_t)rh, 0.0f, 1.0f};
    if (clipped) {
        d->SetTransform(TS_PROJECTION, &mp);
        d->SetViewport(&clip);
    }
    BigChecker(d);
    d->SetTransform(TS_PROJECTION, &p);
    d->SetViewport(&saved);
    d->SetTexture(0, nullptr);
    t->Release();
}

namespace {

// Glyph-sized quads at whole pixels, mapping texel for texel, as text is
// drawn (bilinear filtering then reads single texels); blended as text is,
// or opaque, which shows the texels themselves.
void GlyphQuads(IDevice* d, bool blend) {
    Background(d);
    SetBlend(d, blend ? 1 : 0);
    SetFilter(d, true);
    std::vector<uint8_t> b;
    uint32_t seed = 12345;
    for (int i = 0; i < 32 * 16; ++i) {
        // A fixed seed and wrapping 32-bit arithmetic give the same noise on every run. The top
        // byte is noise too, so the blended variant gets varied alpha.
        seed = seed * 69069u + 1u;
        PutArgb(b, seed);
    }
    ITexture* t = MakeTexture(d, 32, 16, FMT_A8R8G8B8, b);
    d->SetTexture(0, t);
    struct {
        int tx, ty, w, h, x, y;
    } glyphs[] = {{0, 0, 5, 7, 3, 50},     {5, 0, 6, 9, 10, 48}, {11, 2, 7, 12, 20, 44},
                  {18, 0, 14, 16, 30, 40}, {0, 8, 8, 8, 3, 20},  {8, 9, 9, 7, 40, 10}};
    std::vector<cVertex2D> v;
    for (auto& g : glyphs) {
        // v counts from the bottom row of the image.
        float u = (float)g.tx / 32.0f, vv = 1.0f - (float)(g.ty + g.h) / 16.0f;
        // The first glyph ends at texel row 7, so its v starts at 1 - 7/16 = 0.5625 and reaches 1
        // at the top. Setup2D's texture matrix turns that back into rows 7 to 0.
        AddQuad(v, (float)g.x, (float)g.y, (float)g.w, (float)g.h, u, vv, (float)g.w / 32.0f, (float)g.h / 16.0f,
                0xFFFFFFFFu);
    }
    Draw(d, v);
    d->SetTexture(0, nullptr);
    t->Release();
}

void Glyphs(IDevice* d) { GlyphQuads(d, true); }
void GlyphsOpaque(IDevice* d) { GlyphQuads(d, false); }

} // namespace

// Appends two triangles, both counter-clockwise with y up when w and h are positive. (x, y) is the
// bottom left corner and (u, v) belongs to it. Callers that recolour corners rely on this vertex
// order.
void AddQuad(std::vector<cVertex2D>& out, float x, float y, float w, float h, float u, float v, float du, float dv,
             uint32_t color) {
    out.push_back({x, y, 0.0f, color, u, v});
    out.push_back({x + w, y, 0.0f, color, u + du, v});
    out.push_back({x, y + h, 0.0f, color, u, v + dv});
    out.push_back({x, y + h, 0.0f, color, u, v + dv});
    out.push_back({x + w, y, 0.0f, color, u + du, v});
    out.push_back({x + w, y + h, 0.0f, color, u + du, v + dv});
}

// The vertex layout must match the format chosen in Setup2D: position, colour, one pair of texture
// coordinates. Every three vertices make a triangle, and a remainder of one or two is not drawn.
void Draw(IDevice* device, const std::vector<cVertex2D>& vertices) {
    device->DrawPrimitiveUP(PT_TRIANGLELIST, (uint32_t)(vertices.size() / 3), vertices.data(), sizeof(cVertex2D));
}

// The caller owns the returned texture and must release it; null means creation failed. The bytes
// must already be in the layout of the format.
ITexture* MakeTexture(IDevice* device, int width, int height, uint32_t format, const std::vector<uint8_t>& bytes) {
    ITexture* t = nullptr;
    if (Failed(device->CreateTexture((uint32_t)width, (uint32_t)height, 1, 0, format, POOL_MANAGED, &t)))
        return nullptr;
    LockedRect lr;
    if (!Failed(t->LockRect(0, &lr, nullptr, 0))) {
        // The smaller of the two sizes bounds the copy, so neither the source nor the level is
        // overrun.
        std::memcpy(lr.pBits, bytes.data(), std::min(bytes.size(), (size_t)FormatLevelSize(format, width, height)));
        t->UnlockRect(0);
    }
    return t;
}

// Has to run inside each frame before the drawing, since scenes and checks change the viewport,
// filter, culling and combiner. Blending, alpha test and address modes are left to the caller.
void Setup2D(IDevice* d, int width, int height) {
    // What the renderer's hardware defaults set.
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetRenderState(RS_ZFUNC, CMP_LESS);
    d->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    // Without this flag the stage would not apply the texture matrix set further down.
    for (uint32_t s = 0; s < 4; ++s)
        d->SetTextureStageState(s, TSS_TEXTURETRANSFORMFLAGS, TTFF_COUNT2);
    d->SetRenderState(RS_LIGHTING, 0);
    // The 2D projection: y up over the back buffer, depth -1..1 to 0..1.
    Viewport vp{0, 0, (uint32_t)width, (uint32_t)height, 0.0f, 1.0f};
    d->SetViewport(&vp);
    Matrix p{};
    // For a width of 64, x = 0 goes to -1, 32 to 0 and 64 to 1; y works alike.
    p._11 = 2.0f / (float)width;
    p._41 = -1.0f;
    p._22 = 2.0f / (float)height;
    p._42 = -1.0f;
    // The z of 0 that AddQuad writes lands at depth 0.5. Depth 0 to 1 covers z from 128 down to
    // -128.
    p._33 = -0.0078125f * 0.5f;
    p._43 = 0.5f;
    p._44 = 1.0f;
    d->SetTransform(TS_PROJECTION, &p);
    // The half-pixel offset that makes whole-pixel quads map texel for texel.
    Matrix view = IdentityMatrix();
    // Direct3D 8 puts pixel centres on whole coordinates, so everything moves half a pixel left
    // and up. The y part is positive because y points up here.
    view._41 = -0.5f;
    view._42 = 0.5f;
    d->SetTransform(TS_VIEW, &view);
    Matrix world = IdentityMatrix();
    d->SetTransform(TS_WORLD, &world);
    // v becomes 1 - v: rows 1, 2 and the translation row of the 2D matrix.
    Matrix tex = IdentityMatrix();
    // Two-part coordinates are extended with a 1 in third place, so the third row acts as the
    // translation: v = 0.25 becomes -0.25 + 1 = 0.75.
    tex._22 = -1.0f;
    tex._31 = 0.0f;
    tex._32 = 1.0f;
    tex._33 = 0.0f;
    d->SetTransform(TS_TEXTURE0, &tex);
    d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1);
    d->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    d->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    d->SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
    d->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    d->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
    SetFilter(d, true);
}

// Copies what has been presented, not what is being drawn, with the top row first. On failure it
// returns false and leaves the output image unchanged.
bool ReadFront(IDevice* device, int width, int height, cImage& out) {
    ISurface* s = nullptr;
    if (Failed(device->CreateImageSurface((uint32_t)width, (uint32_t)height, FMT_A8R8G8B8, &s)))
        return false;
    bool ok = false;
    LockedRect lr;
    if (!Failed(device->GetFrontBuffer(s)) && !Failed(s->LockRect(&lr, nullptr, LOCK_READONLY))) {
        out.m_iWidth = width;
        out.m_iHeight = height;
        out.m_vPixels.resize((size_t)width * height);
        // Rows are copied one at a time because the surface's pitch may be wider than the picture.
        for (int y = 0; y < height; ++y)
            std::memcpy(out.m_vPixels.data() + (size_t)y * width,
                        static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch, (size_t)width * 4);
        s->UnlockRect();
        ok = true;
    }
    s->Release();
    return ok;
}

// Presenting comes after EndScene and before reading, since ReadFront sees only presented frames.
// A false result means that the device refused a step, not that the picture is wrong.
bool RenderScene(IDevice* device, const cGfxScene& scene, cImage& out) {
    if (Failed(device->BeginScene()))
        return false;
    Setup2D(device, kSceneWidth, kSceneHeight);
    scene.m_pfnDraw(device);
    // Setup2D does not reset blending, so a scene that left it on would otherwise affect the next
    // one.
    SetBlend(device, 0);
    device->EndScene();
    if (Failed(device->Present(nullptr, nullptr, nullptr, nullptr)))
        return false;
    return ReadFront(device, kSceneWidth, kSceneHeight, out);
}

namespace {

std::string Hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof(b), "%08X", v);
    return b;
}

// Alpha is forced to full on both sides, so only colour is compared. x and y count from the top
// left of the image; a match gives an empty string.
std::string Expect(const cImage& img, int x, int y, uint32_t want, const char* what) {
    uint32_t got = img.At(x, y) | 0xFF000000u;
    if (got == (want | 0xFF000000u))
        return "";
    return std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y) + ": " + Hex(got) + " instead of " +
           Hex(want);
}

// A scene begun, cleared to red, with one 8 x 8 quad of that colour drawn
// with the texture (or none); the caller ends it.
void DrawQuadOverRed(IDevice* d, ITexture* texture, float x, float y, uint32_t color) {
    d->BeginScene();
    Setup2D(d, kSceneWidth, kSceneHeight);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    d->SetTexture(0, texture);
    std::vector<cVertex2D> v;
    AddQuad(v, x, y, 8, 8, 0, 0, 1, 1, color);
    Draw(d, v);
}

} // namespace

// Needs a device whose swap keeps the back buffer. A swap that discarded or exchanged buffers
// could lose frame 1's red and green from the second picture.
std::string CheckCopySwap(IDevice* d) {
    cImage img;
    // Frame 1: red everywhere, a green quad at the bottom left.
    DrawQuadOverRed(d, nullptr, 0, 0, 0xFF00FF00u);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
    // Frame 2 adds a blue quad at the top right without clearing; while it
    // is being drawn the front buffer still holds frame 1.
    d->BeginScene();
    std::vector<cVertex2D> v;
    AddQuad(v, 56, 56, 8, 8, 0, 0, 1, 1, 0xFF0000FFu);
    Draw(d, v);
    if (!ReadFront(d, kSceneWidth, kSceneHeight, img))
        return "no front buffer";
    // Image row 3 is y = 60 from the bottom, inside the blue quad being drawn. It must still be
    // red, as blue has not been presented yet.
    std::string e = Expect(img, 60, 3, 0xFFFF0000u, "front during frame 2");
    if (e.empty())
        e = Expect(img, 2, 60, 0xFF00FF00u, "front during frame 2");
    d->EndScene();
    if (!e.empty())
        return e;
    d->Present(nullptr, nullptr, nullptr, nullptr);
    if (!ReadFront(d, kSceneWidth, kSceneHeight, img))
        return "no front buffer";
    e = Expect(img, 2, 60, 0xFF00FF00u, "kept from frame 1");
    if (e.empty())
        e = Expect(img, 60, 3, 0xFF0000FFu, "drawn in frame 2");
    if (e.empty())
        e = Expect(img, 30, 30, 0xFFFF0000u, "kept from frame 1");
    return e;
}

std::string CheckUploadsBetweenDraws(IDevice* d) {
    cImage img;
    d->BeginScene();
    Setup2D(d, kSceneWidth, kSceneHeight);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // The texel's bytes run blue, green, red, alpha, so this one is opaque red.
    ITexture* red = MakeTexture(d, 1, 1, FMT_A8R8G8B8, {0, 0, 255, 255});
    d->SetTexture(0, red);
    std::vector<cVertex2D> v;
    AddQuad(v, 0, 0, 8, 8, 0, 0, 1, 1, 0xFFFFFFFFu);
    Draw(d, v);
    // Another texture made and filled between two draws, as a texture
    // loaded while a frame is drawn is: the stage still holds the first.
    ITexture* green = MakeTexture(d, 1, 1, FMT_A8R8G8B8, {0, 255, 0, 255});
    v.clear();
    AddQuad(v, 16, 0, 8, 8, 0, 0, 1, 1, 0xFFFFFFFFu);
    Draw(d, v);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
    // The result is kept rather than returned at once, so that both textures are released on every
    // outcome.
    bool read = ReadFront(d, kSceneWidth, kSceneHeight, img);
    d->SetTexture(0, nullptr);
    if (red)
        red->Release();
    if (green)
        green->Release();
    if (!red || !green)
        return "no texture";
    if (!read)
        return "no front buffer";
    std::string e = Expect(img, 4, 60, 0xFFFF0000u, "before the upload");
    // Still red: the second texture was never bound. A device whose upload disturbed the bound
    // texture would show green here.
    if (e.empty())
        e = Expect(img, 20, 60, 0xFFFF0000u, "after the upload");
    return e;
}

std::string CheckCullModes(IDevice* d) {
    // Left: counter-clockwise as seen on the screen (y up in the 2D
    // projection); right: the same shape clockwise.
    std::vector<cVertex2D> v = {
        {4, 4, 0, 0xFF00FF00u, 0, 0},  {28, 4, 0, 0xFF00FF00u, 0, 0},  {4, 28, 0, 0xFF00FF00u, 0, 0},
        {36, 4, 0, 0xFF00FF00u, 0, 0}, {36, 28, 0, 0xFF00FF00u, 0, 0}, {60, 4, 0, 0xFF00FF00u, 0, 0},
    };
    struct {
        uint32_t m_uMode;
        bool m_bCcwShown, m_bCwShown;
        const char* m_sName;
    } cases[] = {{CULL_NONE, true, true, "no culling"},
                 {CULL_CW, true, false, "clockwise culled"},
                 {CULL_CCW, false, true, "counter-clockwise culled"}};
    for (const auto& c : cases) {
        cImage img;
        d->BeginScene();
        Setup2D(d, kSceneWidth, kSceneHeight);
        // Set after Setup2D, which turns culling off and would undo it.
        d->SetRenderState(RS_CULLMODE, c.m_uMode);
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->SetTexture(0, nullptr);
        Draw(d, v);
        d->SetRenderState(RS_CULLMODE, CULL_NONE);
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
        if (!ReadFront(d, kSceneWidth, kSceneHeight, img))
            return "no front buffer";
        // Row 55 is about 8 pixels above the bottom. Column 8 there falls inside the left triangle
        // and column 40 inside the right one.
        std::string e = Expect(img, 8, 55, c.m_bCcwShown ? 0xFF00FF00u : 0xFF000000u, c.m_sName);
        if (e.empty())
            e = Expect(img, 40, 55, c.m_bCwShown ? 0xFF00FF00u : 0xFF000000u, c.m_sName);
        if (!e.empty())
            return e;
    }
    return "";
}

// Checks every pixel of the picture, so that a viewport or clear off by a single row or column is
// caught on any side.
std::string CheckViewportBounds(IDevice* d) {
    cImage img;
    d->BeginScene();
    Setup2D(d, kSceneWidth, kSceneHeight);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // A viewport 20 wide and 10 high, 5 from the left and 7 from the top;
    // the quad covers the whole screen in its coordinates and more.
    Viewport vp{5, 7, 20, 10, 0.0f, 1.0f};
    d->SetViewport(&vp);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    d->SetTexture(0, nullptr);
    std::vector<cVertex2D> v;
    // The top edge is at y = -40 + 70 = 30, which the viewport scales to 30 * 10 / 64, about 4.7
    // rows above its bottom edge at 17. Row 13 is therefore the first yellow one.
    AddQuad(v, -40, -40, 200, 30 + 40, 0, 0, 1, 1, 0xFFFFFF00u);
    Draw(d, v);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
    if (!ReadFront(d, kSceneWidth, kSceneHeight, img))
        return "no front buffer";
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            bool inside = x >= 5 && x < 25 && y >= 7 && y < 17;
            // Inside: the quad's lower part over the blue clear (the quad
            // reaches y = 30 of 64 in the viewport's own scale).
            uint32_t want = !inside ? 0xFF000000u : (y >= 7 + 6 ? 0xFFFFFF00u : 0xFF0000FFu);
            std::string e = Expect(img, x, y, want, inside ? "inside the viewport" : "outside the viewport");
            if (!e.empty())
                return e;
        }
    return "";
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<cGfxScene>& GfxScenes() {
    static const std::vector<cGfxScene> scenes = {
        {"point_wrap", true, &PointWrap},       {"point_clamp", true, &PointClamp},
        {"linear_wrap", false, &LinearWrap},    {"linear_clamp", false, &LinearClamp},
        {"formats", false, &Formats},           {"combiners", false, &Combiners},
        {"alpha_test", false, &AlphaTest},      {"blend_modes", false, &BlendModes},
        {"untextured", false, &Untextured},     {"viewport_clear", true, &ViewportClear},
        {"clip_viewport", true, &ClipViewport}, {"glyphs", false, &Glyphs},
        {"glyphs_opaque", true, &GlyphsOpaque},
    };
    return scenes;
}

// Locks a fresh texture in four ways and then draws one that was never written. On failure it
// returns false and puts the reason in why, which is untouched on success.
bool NewTexturesReadAsZeros(IDevice* d, std::string& why) {
    const Rect corner{0, 0, 2, 2};
    struct {
        const char* name;
        const Rect* rect;
        uint32_t flags;
    } locks[] = {
        {"a read", nullptr, LOCK_READONLY},
        {"a write", nullptr, 0},
        {"a discarding read", nullptr, LOCK_READONLY | LOCK_DISCARD},
        {"a discarding write of a part", &corner, LOCK_DISCARD},
    };
    // A texture of the same size written and released first leaves its
    // bytes for the next one's storage to find.
    auto litter = [d]() {
        if (ITexture* old = MakeTexture(d, 8, 8, FMT_A8R8G8B8, std::vector<uint8_t>(8 * 8 * 4, 0xAB)))
            old->Release();
    };
    for (const auto& lock : locks) {
        // Repeated before each new texture, so that storage reused without clearing would show up
        // as AB bytes.
        litter();
        ITexture* t = nullptr;
        if (Failed(d->CreateTexture(8, 8, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t)))
            return why = "no texture", false;
        LockedRect lr;
        // A failed lock makes zero false at once, which keeps the loops below from reading an
        // unset pointer.
        bool zero = !Failed(t->LockRect(0, &lr, lock.rect, lock.flags));
        // A partial lock points at the corner of its rectangle, so only 2 x 2 texels may be read
        // through it.
        const int rows = lock.rect ? 2 : 8, width = lock.rect ? 2 : 8;
        for (int y = 0; zero && y < rows; ++y)
            for (int x = 0; x < width * 4; ++x)
                zero = zero && static_cast<const uint8_t*>(lr.pBits)[y * lr.Pitch + x] == 0;
        t->UnlockRect(0);
        t->Release();
        if (!zero)
            return why = std::string("not zero through ") + lock.name, false;
    }
    // Drawn without a write, over red, without blending: transparent black.
    litter();
    ITexture* t = nullptr;
    if (Failed(d->CreateTexture(8, 8, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t)))
        return why = "no texture", false;
    // This relies on blending being off already: transparent black blended over red would leave
    // the red showing.
    DrawQuadOverRed(d, t, 4, 4, 0xFFFFFFFFu);
    d->SetTexture(0, nullptr);
    d->EndScene();
    t->Release();
    cImage img;
    if (Failed(d->Present(nullptr, nullptr, nullptr, nullptr)) || !ReadFront(d, kSceneWidth, kSceneHeight, img))
        return why = "no picture", false;
    const uint32_t drawn = img.At(8, kSceneHeight - 8) & 0xFFFFFFu;
    // The second pixel lies outside the quad and must be red. An entirely black picture would pass
    // the first test alone.
    if (drawn != 0 || (img.At(20, kSceneHeight - 8) & 0xFFFFFFu) != 0xFF0000u)
        return why = "an unwritten texture drew as " + std::to_string(drawn), false;
    return true;
}

} // namespace qim_test
