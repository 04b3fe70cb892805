/*
 * Draws a fixed set of 2D pictures and lists them, with their sizes, in one table.
 * RegisterSceneTextures has to run first, because the draw functions look their textures up by
 * name. Each draw function sets projection, blending and tint itself, clears the screen, collects
 * shapes in a batch and flushes it. Blending, tint and clipping are renderer state and not part of
 * a shape, so shapes that need a different state go into a batch of their own, flushed before the
 * state changes again.
 */
#include "tests/support/render_scenes.h"

#include <cstdint>

#include "engine/draw2d.h"
#include "engine/render_batch.h"
#include "engine/texture.h"

namespace qim_test {

using qim::cRenderBatch;
using qim::sRectF;
using qim::vec2;

namespace {

const float kPi = 3.14159265f;
const sRectF kWholeUv{0, 0, 1, 1};

// Pixels given as 0xAARRGGBB, stored blue, green, red, alpha as the
// engine's decoders leave them.
void PutBgra(qim::cImageData& image, int i, uint32_t argb) {
    // The index counts texels, not bytes, and has to stay below width times height. For example
    // 0xFF804020 is stored as the bytes 20, 40, 80, FF.
    uint8_t* p = image.GetLevelData(0) + (size_t)i * 4;
    p[0] = (uint8_t)argb;
    p[1] = (uint8_t)(argb >> 8);
    p[2] = (uint8_t)(argb >> 16);
    p[3] = (uint8_t)(argb >> 24);
}

void RegisterChecker() {
    // Row by row, so entry 4 starts the second row. No two colours are equal, so a flipped, turned
    // or shifted picture differs from the right one.
    static const uint32_t kColors[16] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF,
                                         0xFF804020, 0xFF208040, 0xFF402080, 0xFFFFFFFF, 0xFF101010, 0xFFC08000,
                                         0xFF00C080, 0xFF8000C0, 0xFF606060, 0xFFFF8080};
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    for (int i = 0; i < 16; ++i)
        PutBgra(image, i, kColors[i]);
    qim::CreateTextureFromImage("checker", &image);
}

// 8 x 8: a dark two-texel border, a light inside with a dark dot.
void RegisterFrame() {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 8, 8, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Columns and rows 0, 1, 6 and 7 are border: 2 of 8 texels a side, the 0.25 that the
            // scenes pass as the border's share of the texture. Changing one means changing the
            // other.
            bool border = x < 2 || y < 2 || x > 5 || y > 5;
            bool dot = (x == 3 || x == 4) && (y == 3 || y == 4);
            PutBgra(image, y * 8 + x, border ? 0xFF304080u : dot ? 0xFF802020u : 0xFFE0D0A0u);
        }
    qim::CreateTextureFromImage("frame", &image);
}

// White with alpha rising from left to right.
void RegisterFade() {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 8, 1, 1);
    // Alpha goes 0, 36, 72 up to 252, so the last texel is not quite opaque and the product never
    // overflows its byte. The colour stays white even where alpha is 0.
    for (int x = 0; x < 8; ++x)
        PutBgra(image, x, ((uint32_t)(x * 36) << 24) | 0xFFFFFFu);
    qim::CreateTextureFromImage("fade", &image);
}

// The same 2 x 2 picture in each format the engine uploads.
void RegisterFormats() {
    // The array fits the largest case, 2 x 2 texels of four bytes. Shorter entries are filled up
    // with zeros.
    struct {
        const char* name;
        int format;
        uint8_t bytes[16];
    } formats[] = {
        {"fmt_l8", qim::IMAGE_FORMAT_L8, {0, 85, 170, 255}},
        {"fmt_l8a8", qim::IMAGE_FORMAT_L8A8, {255, 255, 200, 128, 100, 255, 50, 64}},
        // R5G6B5 little-endian: red, green, blue, white.
        {"fmt_r5g6b5", qim::IMAGE_FORMAT_R5G6B5, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}},
        // Three bytes a texel (blue, green, red): padded on upload.
        {"fmt_r8g8b8", qim::IMAGE_FORMAT_R8G8B8, {0, 0, 255, 0, 255, 0, 255, 0, 0, 40, 80, 120}},
        {"fmt_r8g8b8x8", qim::IMAGE_FORMAT_R8G8B8X8, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 200, 200, 200, 0}},
    };
    for (const auto& f : formats) {
        qim::cImageData image(f.format, 2, 2, 1);
        uint8_t* p = image.GetLevelData(0);
        // The image's own level size sets the number of bytes copied, so a larger picture or a
        // wider format would need a larger array.
        for (size_t i = 0; i < image.GetLevelSize(0); ++i)
            p[i] = f.bytes[i];
        qim::CreateTextureFromImage(f.name, &image);
    }
}

// Sets every state the scenes change, so a picture does not depend on what was drawn before it.
// The width and height have to agree with the scene's row in RenderScenes, or the drawing no
// longer maps one unit to one pixel.
void Begin(float width, float height, float r, float g, float b) {
    qim::SetOrthoProjection(false, width, height);
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    qim::SetModulateColor(0xFFFFFFFFu);
    qim::ClearScreen(r, g, b, 1.0f);
}

void Quads(void*) {
    Begin(128, 64, 0.1f, 0.15f, 0.2f);
    cRenderBatch batch;
    batch.AddQuadSnapped(nullptr, kWholeUv, sRectF{2, 50, 20, 12}, 0xFFFF4040u);
    // The fractional position gives the snapping something to do; the quad before it already lies
    // on whole pixels.
    batch.AddQuadSnapped(nullptr, kWholeUv, sRectF{24.6f, 50.2f, 20, 12}, 0xFF40FF40u);
    batch.AddQuad(qim::FindTexture("checker"), kWholeUv, sRectF{2, 2, 32, 32}, 0xFFFFFFFFu);
    // The texture coordinates run to 2, past the edge of the picture, so the addressing mode shows
    // here. Eight texels over 24 pixels make 3 pixels a texel.
    batch.AddQuad(qim::FindTexture("checker"), sRectF{0, 0, 2, 2}, sRectF{36, 2, 24, 24}, 0xFFFFFFFFu);
    batch.Flush();

    batch.Clear();
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    // Lies across both checker quads and the gap between them, so the half-transparent red is
    // mixed with several colours.
    batch.AddQuad(nullptr, kWholeUv, sRectF{20, 20, 30, 20}, 0x80FF0000u);
    batch.AddQuad(qim::FindTexture("fade"), kWholeUv, sRectF{62, 2, 32, 10}, 0xFFFFFF00u);
    batch.Flush();

    batch.Clear();
    qim::SetBlendMode(qim::BLEND_MODE_ADD, 0.0f);
    // Adds 64 to each channel of the background, about 26, 38 and 51, giving roughly 90, 102 and
    // 115.
    batch.AddQuad(nullptr, kWholeUv, sRectF{50, 30, 20, 30}, 0xFF404040u);
    batch.Flush();

    // Only the more opaque half of the fade survives the test.
    batch.Clear();
    // The second argument is the alpha limit: 0.5 is about 128, so texels with alpha 108 and less
    // fall out and those from 144 up stay.
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.5f);
    batch.AddQuad(qim::FindTexture("fade"), kWholeUv, sRectF{62, 14, 32, 10}, 0xFFFFFFFFu);
    batch.Flush();

    // Tinted through the texture factor: colour and alpha, colour only,
    // alpha only.
    const uint32_t tints[3] = {0x80FFFF00u, 0xFF8080FFu, 0x80FFFFFFu};
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    // One batch for each tint, because the tint applies to a whole flush. The quads start at y 2,
    // 22 and 42, and the last ends at 60 of 64.
    for (int i = 0; i < 3; ++i) {
        batch.Clear();
        qim::SetModulateColor(tints[i]);
        batch.AddQuad(qim::FindTexture("checker"), kWholeUv, sRectF{98, 2.0f + i * 20.0f, 18, 18}, 0xFFFFFFFFu);
        batch.Flush();
    }
    qim::SetModulateColor(0xFFFFFFFFu);
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

void Textures(void*) {
    Begin(96, 32, 0.0f, 0.0f, 0.0f);
    cRenderBatch batch;
    const char* names[] = {"fmt_l8", "fmt_l8a8", "fmt_r5g6b5", "fmt_r8g8b8", "fmt_r8g8b8x8"};
    // Blending makes the alpha of fmt_l8a8 visible. The fourth byte of fmt_r8g8b8x8 is 0 in each
    // texel, so its quad would vanish if that byte were taken for alpha.
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    // The quads start at x 2, 21, 40, 59 and 78, and the last ends at 94 of 96. The count has to
    // match the list of names.
    for (int i = 0; i < 5; ++i)
        batch.AddQuad(qim::FindTexture(names[i]), kWholeUv, sRectF{2.0f + i * 19.0f, 8, 16, 16}, 0xFFFFFFFFu);
    batch.Flush();
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

void Frames(void*) {
    Begin(96, 64, 0.2f, 0.2f, 0.2f);
    cRenderBatch batch;
    qim::cTexturePtr frame = qim::FindTexture("frame");
    const vec2 uvBorder{0.25f, 0.25f};
    batch.AddFrame(frame, kWholeUv, uvBorder, sRectF{2, 2, 44, 34}, vec2{6, 6}, true, 0xFFFFFFFFu);
    batch.AddFrame(frame, kWholeUv, uvBorder, sRectF{50, 2, 30, 20}, vec2{4, 4}, false, 0xFFFFFFFFu);
    // A border size of zero is the edge case here; the next frame has a different border on each
    // axis, 8 and 3.
    batch.AddFrame(frame, kWholeUv, uvBorder, sRectF{50, 30, 16, 30}, vec2{0, 0}, true, 0xFFFFFFFFu);
    batch.AddFrame(frame, kWholeUv, uvBorder, sRectF{70, 30, 24, 30}, vec2{8, 3}, true, 0xFF80FF80u);
    // The same call without a texture, which must work with the border sizes alone.
    batch.AddFrame(nullptr, kWholeUv, uvBorder, sRectF{2, 40, 44, 22}, vec2{3, 3}, false, 0xFFFFC040u);
    batch.Flush();
}

void Lines(void*) {
    Begin(96, 64, 0.05f, 0.05f, 0.1f);
    cRenderBatch batch;
    // Horizontal edges through pixel centres: the fill rule decides.
    batch.AddLine(kWholeUv, vec2{4, 4}, vec2{92, 4}, 1.0f, 0xFFFFFFFFu);
    batch.AddLine(kWholeUv, vec2{4, 10}, vec2{92, 30}, 2.0f, 0xFFFF8000u);
    // Runs from the larger y to the smaller, and the next line from right to left, so the
    // direction of a line is covered too.
    batch.AddLine(kWholeUv, vec2{10, 60}, vec2{10, 14}, 5.0f, 0xFF00FF80u);
    batch.AddLine(kWholeUv, vec2{90, 60}, vec2{20, 36}, 3.5f, 0xFF8080FFu);
    // A textured quad between the lines: lines stay untextured.
    batch.AddQuad(qim::FindTexture("checker"), kWholeUv, sRectF{60, 40, 12, 12}, 0xFFFFFFFFu);
    // Crosses the checker quad, near y 47 at x 66, so it shows whether the batch keeps the order
    // of its shapes when the texture changes.
    batch.AddLine(kWholeUv, vec2{50, 58}, vec2{80, 38}, 4.0f, 0xFFFF00FFu);
    batch.Flush();
    batch.Clear();
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    // Half-transparent and laid over shapes already drawn, which is why it needs a second batch
    // with blending on.
    batch.AddLine(kWholeUv, vec2{4, 50}, vec2{92, 50}, 6.0f, 0x80FFFFFFu);
    batch.Flush();
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

void Sectors(void*) {
    Begin(96, 64, 0.1f, 0.1f, 0.1f);
    cRenderBatch batch;
    batch.AddSector(nullptr, kWholeUv, vec2{16, 16}, 14.0f, 32, 0.0f, 2.0f * kPi, 0xFFFF8040u);
    batch.AddSector(nullptr, kWholeUv, vec2{48, 16}, 14.0f, 16, 0.0f, kPi, 0xFF40FF80u);
    // With a count of 2, where the full circle above has 32, the curve is very coarse and its
    // corners are plain to see.
    batch.AddSector(nullptr, kWholeUv, vec2{80, 16}, 14.0f, 2, kPi * 0.25f, kPi * 1.75f, 0xFF4080FFu);
    batch.AddSector(qim::FindTexture("checker"), kWholeUv, vec2{24, 46}, 16.0f, 24, 0.0f, 2.0f * kPi, 0xFFFFFFFFu);
    // A negative angle is passed as it is, without being brought into the range from 0 to 2 pi
    // first.
    batch.AddSector(qim::FindTexture("checker"), kWholeUv, vec2{70, 46}, 16.0f, 8, -kPi * 0.5f, kPi * 0.75f,
                    0xFFFFFFFFu);
    batch.Flush();
}

// The virtual screen on a window of any shape: its visible part, the 4:3
// safe area, corners, a frame, a clipped region and a line over all.
void SideBars(void*) {
    // Coordinates are virtual, 1366 x 768, whatever the window's size. Nothing below reads the
    // real size, so one function serves all four sidebars scenes.
    qim::SetOrthoProjection(true, 1366.0f, 768.0f);
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    qim::SetModulateColor(0xFFFFFFFFu);
    qim::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
    cRenderBatch batch;
    // The virtual screen, shaded by corner.
    qim::cVertex* v = batch.Reserve(nullptr, 6);
    const qim::cVertex corners[4] = {{0, 0, 0, 0xFF202060u, 0, 0},
                                     {1366, 0, 0, 0xFF206020u, 1, 0},
                                     {0, 768, 0, 0xFF602020u, 0, 1},
                                     {1366, 768, 0, 0xFF606060u, 1, 1}};
    v[0] = corners[0];
    v[1] = corners[1];
    v[2] = corners[2];
    v[3] = corners[2];
    v[4] = corners[1];
    v[5] = corners[3];
    // The side strips outside the 4:3 part.
    batch.AddQuad(nullptr, kWholeUv, sRectF{0, 300, 171, 168}, 0xFF808000u);
    // At a height of 768 the 4:3 part is 1024 wide, which leaves (1366 - 1024) / 2 = 171 on each
    // side, so the right strip starts at 1195.
    batch.AddQuad(nullptr, kWholeUv, sRectF{1195, 300, 171, 168}, 0xFF008080u);
    // Just inside the 4:3 part: every window shape shows these.
    batch.AddQuad(nullptr, kWholeUv, sRectF{171, 480, 20, 100}, 0xFFFFFF80u);
    batch.AddQuad(nullptr, kWholeUv, sRectF{1175, 480, 20, 100}, 0xFF80FFFFu);
    // Beyond the virtual screen: only wide windows show these.
    batch.AddQuad(nullptr, kWholeUv, sRectF{-300, 0, 300, 768}, 0xFF400040u);
    // A 2560 x 1080 window fitted by height shows about 1820 units, or 227 beyond each side, so
    // strips of 300 reach past its edge.
    batch.AddQuad(nullptr, kWholeUv, sRectF{1366, 0, 300, 768}, 0xFF004040u);
    const float corner = 40.0f;
    batch.AddQuad(nullptr, kWholeUv, sRectF{0, 0, corner, corner}, 0xFFFF0000u);
    batch.AddQuad(nullptr, kWholeUv, sRectF{1366 - corner, 0, corner, corner}, 0xFF00FF00u);
    batch.AddQuad(nullptr, kWholeUv, sRectF{0, 768 - corner, corner, corner}, 0xFF0000FFu);
    batch.AddQuad(nullptr, kWholeUv, sRectF{1366 - corner, 768 - corner, corner, corner}, 0xFFFFFFFFu);
    batch.AddFrame(qim::FindTexture("frame"), kWholeUv, vec2{0.25f, 0.25f}, sRectF{220, 60, 300, 180}, vec2{24, 24},
                   true, 0xFFFFFFFFu);
    batch.Flush();

    // Only the clip rectangle shows what is drawn now, in its usual place.
    batch.Clear();
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    // The clip covers x 300 to 1066 and y 150 to 618. The checker sticks out of it by 100 at the
    // sides and by 50 above and below, so missing clipping shows at once.
    qim::SetClipRect(sRectF{300, 150, 766, 468});
    batch.AddQuad(qim::FindTexture("checker"), kWholeUv, sRectF{200, 100, 966, 568}, 0xFFFFFFFFu);
    // Centred in the clip rectangle. Its radius of 300 exceeds half the clip's height, 234, so it
    // is cut above and below but not at the sides.
    batch.AddSector(nullptr, kWholeUv, vec2{683, 384}, 300.0f, 48, 0.0f, 2.0f * kPi, 0xC0FFFF00u);
    batch.AddLine(kWholeUv, vec2{250, 600}, vec2{1100, 150}, 20.0f, 0xFFFF00FFu);
    batch.Flush();
    // The all-zero rectangle takes the clip off again; otherwise the diagonal below would not
    // cross the whole screen.
    qim::SetClipRect(sRectF{0, 0, 0, 0});
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);

    batch.Clear();
    batch.AddLine(kWholeUv, vec2{0, 0}, vec2{1366, 768}, 8.0f, 0xFFFFFFFFu);
    batch.AddQuadSnapped(nullptr, kWholeUv, sRectF{683, 20, 200, 30}, 0xFFFF8000u);
    batch.Flush();
}

} // namespace

// The names registered here must match those the draw functions look up.
void RegisterSceneTextures() {
    RegisterChecker();
    RegisterFrame();
    RegisterFade();
    RegisterFormats();
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. No scene asks for an exact match at present.
const std::vector<cRenderScene>& RenderScenes() {
    static const std::vector<cRenderScene> scenes = {
        {"quads", 128, 64, false, &Quads},
        {"textures", 96, 32, false, &Textures},
        {"frames", 96, 64, false, &Frames},
        {"lines", 96, 64, false, &Lines},
        {"sectors", 96, 64, false, &Sectors},
        {"sidebars_1024x768", 1024, 768, false, &SideBars},
        {"sidebars_1366x768", 1366, 768, false, &SideBars},
        {"sidebars_1920x1080", 1920, 1080, false, &SideBars},
        {"sidebars_2560x1080", 2560, 1080, false, &SideBars},
    };
    return scenes;
}

} // namespace qim_test
