/*
 * Checks which vertices cRenderBatch writes for quads, frames, text, lines and sectors, and how it
 * groups them into runs of one texture. Tests that look only at geometry read the vertex array and
 * need no device. Those that flush use a recording device: they set the projection, begin a scene,
 * empty the call record with TakeCalls, and then compare what the batch sent. The tests also pin
 * down the batch's two limits, 65,535 vertices and 500 runs, where it draws what it holds and
 * starts again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using qim::cRenderBatch;
using qim::cVertex;
using qim::sRectF;
using qim::vec2;
using qim_test::cRenderFixture;
using qim_test::eTestDevice;
using Lines = std::vector<std::string>;

// Fills the single 2 x 2 level with 0x80 and creates the texture under the given name, by which
// the font test class refers to it. With a format the device refuses, the returned object still
// exists but has no device texture.
qim::cTexturePtr MakeTexture(const std::string& name, int format = qim::IMAGE_FORMAT_R8G8B8A8) {
    qim::cImageData image(format, 2, 2, 1);
    if (uint8_t* p = image.GetLevelData(0))
        std::fill(p, p + image.GetLevelSize(0), (uint8_t)0x80);
    return qim::CreateTextureFromImage(name, &image);
}

// z is expected to be 0 for each vertex of the batch. The texture coordinate v is passed as tv
// because v is the vertex here.
void ExpectVertex(const cVertex& v, float x, float y, float u, float tv, uint32_t color, const char* what) {
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, 0.0f) << what;
    EXPECT_FLOAT_EQ(v.u, u) << what;
    EXPECT_FLOAT_EQ(v.v, tv) << what;
    EXPECT_EQ(v.color, color) << what;
}

// Finding the prefix at position 0 makes this a starts-with test, so draws count whatever their
// arguments are.
int CountDraws(const Lines& calls) {
    int n = 0;
    for (const std::string& c : calls)
        n += c.rfind("DrawPrimitiveUP", 0) == 0;
    return n;
}

TEST(RenderBatch, RunsFollowTextureChanges) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::cTexturePtr a = MakeTexture("a"), b = MakeTexture("b");
    cRenderBatch batch;
    sRectF uv{0, 0, 1, 1}, r{0, 0, 4, 4};
    batch.AddQuad(a, uv, r, 0xFFFFFFFFu);
    batch.AddQuad(a, uv, r, 0xFFFFFFFFu);
    ASSERT_EQ(batch.GetRunCount(), 1);
    // Two quads of six vertices with the same texture in a row share one run.
    EXPECT_EQ(batch.GetRun(0).m_iCount, 12);

    batch.Clear();
    EXPECT_EQ(batch.GetRunCount(), 0);
    batch.AddQuad(a, uv, r, 0xFFFFFFFFu);
    batch.AddQuad(b, uv, r, 0xFFFFFFFFu);
    batch.AddQuad(a, uv, r, 0xFFFFFFFFu);
    // The third quad does not rejoin the first run of a. Merging the two would draw it before b
    // and change what ends up on top.
    ASSERT_EQ(batch.GetRunCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(batch.GetRun(i).m_iFirst, i * 6);
        EXPECT_EQ(batch.GetRun(i).m_iCount, 6);
        EXPECT_EQ(batch.GetRun(i).m_pTexture, i == 1 ? b : a);
    }
}

TEST(RenderBatch, FlushBindsEachRunsTextureAndDrawsUntexturedRunsUnbound) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::cTexturePtr a = MakeTexture("a");
    // A texture the device refused draws in the vertex colours.
    qim::cTexturePtr refused = MakeTexture("refused", qim::IMAGE_FORMAT_R4G4B4A4);
    // Guards the premise: without a null device texture here, the last run below would be bound
    // like any other and the expected calls would not fit.
    ASSERT_EQ(refused->GetDeviceTexture(), nullptr);
    qim::SetOrthoProjection(false, 64, 64);
    ASSERT_EQ(f.Device()->BeginScene(), plat::kOk);
    // Drops the calls of the set-up, so that the comparison below sees those of Flush alone.
    f.TakeCalls();
    cRenderBatch batch;
    batch.AddQuad(a, sRectF{0, 0, 1, 1}, sRectF{0, 0, 4, 4}, 0xFFFFFFFFu);
    batch.AddLine(sRectF{0, 0, 1, 1}, vec2{0, 0}, vec2{5, 5}, 1.0f, 0xFFFFFFFFu);
    batch.AddQuad(a, sRectF{0, 0, 1, 1}, sRectF{0, 0, 4, 4}, 0xFFFFFFFFu);
    batch.AddQuad(refused, sRectF{0, 0, 1, 1}, sRectF{0, 0, 4, 4}, 0xFFFFFFFFu);
    batch.Flush();
    std::string id = "tex#" + std::to_string(f.TextureId(a->GetDeviceTexture()));
    // Each run has six vertices, hence 2 triangles of 24-byte vertices. The filter states follow
    // the first bind only, because the same texture comes back after the line with its filter
    // unchanged. The line and the refused texture both draw with null bound.
    EXPECT_EQ(f.TakeCalls(),
              (Lines{"SetTexture(0, " + id + ")", "SetTextureStageState(0, 17, 2)", "SetTextureStageState(0, 16, 2)",
                     "SetTextureStageState(0, 18, 0)", "DrawPrimitiveUP(4, 2, 24)", "SetTexture(0, null)",
                     "DrawPrimitiveUP(4, 2, 24)", "SetTexture(0, " + id + ")", "DrawPrimitiveUP(4, 2, 24)",
                     "SetTexture(0, null)", "DrawPrimitiveUP(4, 2, 24)"}));
    // The batch keeps its content: a second flush draws it again.
    batch.Flush();
    EXPECT_EQ(CountDraws(f.TakeCalls()), 4);
    f.Device()->EndScene();
}

TEST(RenderBatch, AFullVertexArrayIsDrawnAndTheBatchGoesOn) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::SetOrthoProjection(false, 64, 64);
    ASSERT_EQ(f.Device()->BeginScene(), plat::kOk);
    f.TakeCalls();
    cRenderBatch batch;
    // 65,535 vertices in all fit.
    ASSERT_NE(batch.Reserve(nullptr, 65532), nullptr);
    // 65,532 + 3 = 65,535, exactly the limit, so nothing may be drawn yet.
    ASSERT_NE(batch.Reserve(nullptr, 3), nullptr);
    EXPECT_EQ(batch.GetVertexCount(), 65535);
    EXPECT_TRUE(f.TakeCalls().empty());
    // Vertex 65,536 does not: what the batch holds is drawn first.
    cVertex* v = batch.Reserve(nullptr, 6);
    // After the overflow draw the array is filled from its start again, so pointers from earlier
    // reservations must not be used any more.
    ASSERT_EQ(v, batch.GetVertices());
    // Both earlier reservations have a null texture and form one run: 65,535 / 3 = 21,845
    // triangles in one draw. No SetTexture appears, as nothing was bound before.
    EXPECT_EQ(f.TakeCalls(), Lines{"DrawPrimitiveUP(4, 21845, 24)"});
    EXPECT_EQ(batch.GetRunCount(), 1);
    EXPECT_EQ(batch.GetVertexCount(), 6);
    EXPECT_EQ(batch.GetOverflowFlushes(), 1);
    // A reservation that can never fit fails; its empty run is still
    // drawn, which the renderer refuses with a log line.
    batch.Clear();
    qim::cTexturePtr a = MakeTexture("a");
    // The run for the new texture is opened although the reservation fails, which leaves a run of
    // no vertices behind.
    EXPECT_EQ(batch.Reserve(a, 65536), nullptr);
    EXPECT_EQ(batch.GetRunCount(), 1);
    EXPECT_EQ(batch.GetRun(0).m_iCount, 0);
    // Empties the log, so that the line looked for below has to come from this flush.
    f.TakeLog();
    batch.Flush();
    EXPECT_TRUE(f.Logged("^5Trying to draw empty primitive."));
    EXPECT_EQ(batch.Reserve(nullptr, -1), nullptr);
    f.Device()->EndScene();
}

TEST(RenderBatch, RunningOutOfRunsDrawsWhatItHasAndLosesNothing) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::cTexturePtr a = MakeTexture("a"), b = MakeTexture("b");
    qim::SetOrthoProjection(false, 64, 64);
    ASSERT_EQ(f.Device()->BeginScene(), plat::kOk);
    f.TakeCalls();
    cRenderBatch batch;
    // Alternating textures give each quad its own run. 500 quads are only 3,000 vertices, far from
    // the vertex limit, so the run limit alone can cause a draw here. The x position carries the
    // quad's index.
    for (int i = 0; i < 500; ++i)
        batch.AddQuad(i % 2 ? b : a, sRectF{0, 0, 1, 1}, sRectF{(float)i, 0, 1, 1}, 0xFFFFFFFFu);
    EXPECT_EQ(batch.GetRunCount(), 500);
    EXPECT_EQ(CountDraws(f.TakeCalls()), 0);
    // The 501st texture change.
    batch.AddQuad(a, sRectF{0, 0, 1, 1}, sRectF{500, 0, 1, 1}, 0xFFFFFFFFu);
    EXPECT_EQ(CountDraws(f.TakeCalls()), 500);
    ASSERT_EQ(batch.GetRunCount(), 1);
    EXPECT_EQ(batch.GetRun(0).m_iFirst, 0);
    EXPECT_EQ(batch.GetRun(0).m_pTexture, a);
    // x is 500 for the quad that found no free run: it was kept and now sits at the start of the
    // array.
    EXPECT_FLOAT_EQ(batch.GetVertices()[0].x, 500.0f);
    batch.Flush();
    EXPECT_EQ(CountDraws(f.TakeCalls()), 1);
    // 500 draws from the overflow and 1 from the last flush: no quad was lost or drawn twice.
    EXPECT_EQ(f.Render().GetFrameStats().m_iDrawCalls, 501);
    f.Device()->EndScene();
}

TEST(RenderBatch, QuadVerticesAndSnapping) {
    cRenderBatch batch;
    // Both rects are position and size, so the far corner is 10 + 30 = 40 and 20 + 40 = 60, with u
    // = 0.25 + 0.5 and v = 0.5 + 0.25, both 0.75. There are no indices: the two triangles repeat
    // the corners they share, vertices 2 and 3 as well as 1 and 4.
    batch.AddQuad(nullptr, sRectF{0.25f, 0.5f, 0.5f, 0.25f}, sRectF{10, 20, 30, 40}, 0x80FF0000u);
    ASSERT_EQ(batch.GetVertexCount(), 6);
    const cVertex* v = batch.GetVertices();
    const uint32_t c = 0x80FF0000u;
    ExpectVertex(v[0], 10, 20, 0.25f, 0.5f, c, "1");
    ExpectVertex(v[1], 40, 20, 0.75f, 0.5f, c, "2");
    ExpectVertex(v[2], 10, 60, 0.25f, 0.75f, c, "3");
    ExpectVertex(v[3], 10, 60, 0.25f, 0.75f, c, "4");
    ExpectVertex(v[4], 40, 20, 0.75f, 0.5f, c, "5");
    ExpectVertex(v[5], 40, 60, 0.75f, 0.75f, c, "6");

    batch.Clear();
    // Position and size are each rounded down on their own before they are added: 1.7 and 3.9
    // become 1 and 3, giving 4, where rounding the sum 5.6 would give 5. The height -0.5 goes down
    // to -1, not to 0.
    batch.AddQuadSnapped(nullptr, sRectF{0, 0, 1, 1}, sRectF{1.7f, 2.2f, 3.9f, -0.5f}, c);
    ExpectVertex(batch.GetVertices()[5], 1 + 3, 2 - 1, 1, 1, c, "snapped");
}

TEST(RenderBatch, NinePartFrame) {
    cRenderBatch batch;
    const uint32_t c = 0xFF00FF00u;
    // With false the centre is left out: eight border pieces of two triangles make 48 vertices.
    // The centre adds six more, at the end of the array, so the border vertices keep their places.
    batch.AddFrame(nullptr, sRectF{0, 0, 1, 1}, vec2{0.25f, 0.125f}, sRectF{10, 20, 100, 50}, vec2{8, 4}, false, c);
    EXPECT_EQ(batch.GetVertexCount(), 48);
    batch.Clear();
    batch.AddFrame(nullptr, sRectF{0, 0, 1, 1}, vec2{0.25f, 0.125f}, sRectF{10, 20, 100, 50}, vec2{8, 4}, true, c);
    ASSERT_EQ(batch.GetVertexCount(), 54);
    // The border of 8 x 4 cuts the rect at x = 10, 18, 102, 110 and y = 20, 24, 66, 70. The
    // texture is cut in the same way at u = 0, 0.25, 0.75, 1 and v = 0, 0.125, 0.875, 1.
    const cVertex* v = batch.GetVertices();
    // Triangle 0 1 11: the lower-left corner piece.
    ExpectVertex(v[0], 10, 20, 0, 0, c, "p0");
    ExpectVertex(v[1], 18, 20, 0.25f, 0, c, "p1");
    ExpectVertex(v[2], 10, 24, 0, 0.125f, c, "p11");
    // Triangle 14 5 7 (the ninth): inner top-right, right edge, top edge.
    ExpectVertex(v[24], 102, 66, 0.75f, 0.875f, c, "p14");
    ExpectVertex(v[25], 110, 66, 1, 0.875f, c, "p5");
    ExpectVertex(v[26], 102, 70, 0.75f, 1, c, "p7");
    // The centre: 12 13 15 and 15 13 14.
    ExpectVertex(v[48], 18, 24, 0.25f, 0.125f, c, "p12");
    ExpectVertex(v[49], 102, 24, 0.75f, 0.125f, c, "p13");
    ExpectVertex(v[50], 18, 66, 0.25f, 0.875f, c, "p15");
    ExpectVertex(v[53], 102, 66, 0.75f, 0.875f, c, "p14 again");

    // No borders: the border triangles have no area, the centre is the rect.
    batch.Clear();
    batch.AddFrame(nullptr, sRectF{0, 0, 1, 1}, vec2{0, 0}, sRectF{0, 0, 10, 10}, vec2{0, 0}, true, c);
    v = batch.GetVertices();
    // The 16 border triangles come first and take vertices 0 to 47.
    for (int t = 0; t < 16; ++t) {
        const cVertex &p = v[t * 3], &q = v[t * 3 + 1], &r = v[t * 3 + 2];
        // The cross product of two edges is twice the triangle's area. Comparing with exactly 0
        // works because the coordinates are the whole numbers 0 and 10.
        EXPECT_EQ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x), 0.0f) << "triangle " << t;
    }
    ExpectVertex(v[48], 0, 0, 0, 0, c, "centre a");
    ExpectVertex(v[49], 10, 0, 1, 0, c, "centre b");
    ExpectVertex(v[50], 0, 10, 0, 1, c, "centre c");
    ExpectVertex(v[53], 10, 10, 1, 1, c, "centre d");
}

// A font of a few glyphs on a 64 x 64 texture, letter spacing 1.
class cTestFont {
public:
    // The texture is created under the same name that SetTexture passes on, and the 64 x 64 given
    // there, not the 2 x 2 of the image, is what glyph coordinates are divided by.
    cTestFont() {
        m_pTexture = MakeTexture("font_tex");
        m_Font.Init("test", "", 12);
        m_Font.SetTexture("font_tex", 64, 64);
        m_Font.SetLetterSpacing(1.0f);
        // The glyph is 8 x 10 pixels, starts 1 right of the pen, has its top 9 above it and
        // advances the pen by 9. With the pen at (10, 20) it covers x 11 to 19 and y 19 to 29.
        m_Font.AddGlyph("A", 0, 0, 8, 10, 1, 9, 9, 0);
        m_Font.AddGlyph("_", 16, 0, 6, 2, 0, 1, 7, 0);
    }
    const qim::cFont* Get() const { return &m_Font; }
    // Kept so that tests can compare a run's texture with it.
    qim::cTexturePtr m_pTexture;
    qim::cFont m_Font;
};

// The pen (10.6, 20.3) is drawn at (10, 20), and each A moves it by 9 + 1 letter spacing. The text
// literal is split after \x80 because a hex escape takes in each hex digit that follows, and the
// next letter, A, is one.
TEST(RenderBatch, TextIsPixelSnappedFromThePen) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    cTestFont font;
    cRenderBatch batch;
    const uint32_t c = 0xFF123456u;
    batch.AddText(font.Get(), "", vec2{0, 0}, c);
    EXPECT_EQ(batch.GetRunCount(), 0);
    batch.AddText(nullptr, "A", vec2{0, 0}, c);
    EXPECT_EQ(batch.GetRunCount(), 0);

    // A code point above 0xFFFF is skipped without moving the pen; one
    // without a glyph moves it by the letter spacing only.
    batch.AddText(font.Get(),
                  "A\xF0\x9F\x98\x80"
                  "AzA",
                  vec2{10.6f, 20.3f}, c);
    ASSERT_EQ(batch.GetRunCount(), 1);
    EXPECT_EQ(batch.GetRun(0).m_pTexture, font.m_pTexture);
    // Four quads for A, A, z and A; the skipped code point adds none.
    ASSERT_EQ(batch.GetVertexCount(), 24);
    const cVertex* v = batch.GetVertices();
    const float v0 = 1.0f - 10.0f / 64.0f;
    ExpectVertex(v[0], 11, 19, 0, v0, c, "A1 lower left");
    ExpectVertex(v[5], 19, 29, 0.125f, 1.0f, c, "A1 upper right");
    ExpectVertex(v[6], 21, 19, 0, v0, c, "A2 lower left");
    // "z" has no glyph: a quad of no size at the pen.
    EXPECT_FLOAT_EQ(v[12].x, 30.0f);
    EXPECT_FLOAT_EQ(v[17].x, 30.0f);
    // The pen stood at 30.6 for the z and moved by the spacing of 1 to 31.6, so this A starts at
    // 31 + 1 = 32.
    ExpectVertex(v[18], 32, 19, 0, v0, c, "A3 lower left");
}

TEST(RenderBatch, MalformedTextDrawsReplacementsAndGoesOn) {
    cTestFont font;
    cRenderBatch batch;
    batch.AddText(font.Get(),
                  std::string("\xFF\xC3"
                              "A\xE2\x82",
                              5),
                  vec2{0, 0}, 0xFFFFFFFFu);
    // Each bad byte is one replacement character: two before the A, and
    // the two of the cut sequence after it.
    EXPECT_EQ(batch.GetVertexCount(), 5 * 6);
}

TEST(RenderBatch, ColourCodesSwitchAndReturn) {
    cTestFont font;
    cRenderBatch batch;
    const uint32_t given = 0xFF00FF00u, red = 0xFFFF0000u;
    // An eight-digit code is read as red, green, blue, alpha, while vertices hold alpha first, so
    // FF0000FF becomes 0xFFFF0000. "^^" returns to the colour the call was given. "A^FF0000FF"
    // ends after its code and hands red back, so a caller can go on in that colour with the next
    // piece of text.
    struct {
        const char* text;
        std::vector<uint32_t> colours; // one per drawn character
        uint32_t out;
    } cases[] = {
        {"^FF0000FFred^^white", {red, red, red, given, given, given, given, given}, given},
        {"^xA", {given, given}, given},
        {"A^1A^^A", {given, 0xFF0000FFu, given}, given},
        {"A^FF0000FF", {given}, red},
        {"A^", {given}, given},
    };
    for (const auto& k : cases) {
        batch.Clear();
        // Set anew for each case, because the call reads its starting colour from here and writes
        // its last one back.
        uint32_t colour = given;
        batch.AddColoredText(font.Get(), k.text, vec2{0, 0}, &colour);
        // Has to stop the test on a mismatch, since the loop below indexes the vertices by this
        // count.
        ASSERT_EQ(batch.GetVertexCount(), (int)k.colours.size() * 6) << k.text;
        for (size_t i = 0; i < k.colours.size(); ++i)
            for (int j = 0; j < 6; ++j)
                EXPECT_EQ(batch.GetVertices()[i * 6 + j].color, k.colours[i]) << k.text << " char " << i;
        EXPECT_EQ(colour, k.out) << k.text;
    }
    // Without a colour the text starts white.
    batch.Clear();
    batch.AddColoredText(font.Get(), "A", vec2{0, 0}, nullptr);
    EXPECT_EQ(batch.GetVertices()[0].color, 0xFFFFFFFFu);
    // Plain text draws "^" like any character.
    batch.Clear();
    batch.AddText(font.Get(), "^1A", vec2{0, 0}, given);
    EXPECT_EQ(batch.GetVertexCount(), 18);
}

TEST(RenderBatch, CaretIsTheUnderscoreGlyph) {
    cTestFont font;
    cRenderBatch batch;
    batch.AddCaret(font.Get(), vec2{5.5f, 10.25f}, 0xFFFFFFFFu);
    ASSERT_EQ(batch.GetVertexCount(), 6);
    const cVertex* v = batch.GetVertices();
    // The glyph is 6 x 2 with its top 1 above the pen. The pen snaps to (5, 10), so the caret
    // covers y 9 to 11 and x 5 to 11; u starts at 16 / 64 = 0.25.
    ExpectVertex(v[0], 5, 9, 0.25f, 1.0f - 2.0f / 64.0f, 0xFFFFFFFFu, "lower left");
    ExpectVertex(v[5], 11, 11, 0.25f + 6.0f / 64.0f, 1.0f, 0xFFFFFFFFu, "upper right");
    EXPECT_EQ(batch.GetRun(0).m_pTexture, font.m_pTexture);
    batch.AddCaret(nullptr, vec2{0, 0}, 0xFFFFFFFFu);
    EXPECT_EQ(batch.GetVertexCount(), 6);
}

TEST(RenderBatch, ThickLineIsAnUntexturedQuadAroundTheSegment) {
    cRenderBatch batch;
    qim::cTexturePtr none;
    // Half the width of 4 goes to each side of y = 3, so the quad reaches from 1 to 5. The side to
    // the left of the direction comes first and has the upper v.
    batch.AddLine(sRectF{0, 0, 1, 1}, vec2{2, 3}, vec2{12, 3}, 4.0f, 0xFF0000FFu);
    ASSERT_EQ(batch.GetVertexCount(), 6);
    EXPECT_EQ(batch.GetRun(0).m_pTexture, none);
    const cVertex* v = batch.GetVertices();
    const uint32_t c = 0xFF0000FFu;
    ExpectVertex(v[0], 2, 5, 0, 1, c, "1");
    ExpectVertex(v[1], 2, 1, 0, 0, c, "2");
    ExpectVertex(v[2], 12, 5, 1, 1, c, "3");
    ExpectVertex(v[5], 12, 1, 1, 0, c, "6");
    // Vertical, upward: the offset turns with the line.
    batch.Clear();
    batch.AddLine(sRectF{0, 0, 1, 1}, vec2{0, 0}, vec2{0, 10}, 2.0f, c);
    // Left of an upward line is negative x. The tolerance allows for rounding in the offset.
    EXPECT_NEAR(batch.GetVertices()[0].x, -1.0f, 1e-6f);
    EXPECT_NEAR(batch.GetVertices()[1].x, 1.0f, 1e-6f);
}

TEST(RenderBatch, SectorHasAtLeastThreeSegments) {
    cRenderBatch batch;
    const float pi = 3.14159265f;
    // Returns the number of segments used: 2 is raised to 3, and each segment is a triangle of its
    // own, hence 9 vertices.
    EXPECT_EQ(batch.AddSector(nullptr, sRectF{0, 0, 1, 1}, vec2{50, 40}, 10.0f, 2, 0.0f, pi, 0xFFFFFFFFu), 3);
    EXPECT_EQ(batch.GetVertexCount(), 9);
    batch.Clear();
    EXPECT_EQ(batch.AddSector(nullptr, sRectF{0, 0, 1, 1}, vec2{50, 40}, 10.0f, 4, 0.0f, 2.0f * pi, 0xFFFFFFFFu), 4);
    const cVertex* v = batch.GetVertices();
    // Segment i: centre, the point at its start angle, the point at its end.
    const float want[4][2] = {{60, 40}, {50, 50}, {40, 40}, {50, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i * 3].x, 50.0f);
        EXPECT_FLOAT_EQ(v[i * 3].u, 0.5f);
        EXPECT_NEAR(v[i * 3 + 1].x, want[i][0], 1e-4f) << i;
        EXPECT_NEAR(v[i * 3 + 1].y, want[i][1], 1e-4f) << i;
        EXPECT_NEAR(v[i * 3 + 2].x, want[(i + 1) % 4][0], 1e-4f) << i;
        EXPECT_NEAR(v[i * 3 + 2].y, want[(i + 1) % 4][1], 1e-4f) << i;
    }
    // The uv follows the angle around the rect's centre.
    EXPECT_NEAR(v[1].u, 1.0f, 1e-6f);
    EXPECT_NEAR(v[4].v, 1.0f, 1e-6f);
    // More segments than the batch can hold.
    batch.Clear();
    // 30,000 segments need 90,000 vertices, above the limit of 65,535, so none is added.
    EXPECT_EQ(batch.AddSector(nullptr, sRectF{0, 0, 1, 1}, vec2{0, 0}, 1.0f, 30000, 0.0f, pi, 0xFFFFFFFFu), 0);
    // Three times this count does not fit in an int, and a wrapped product must not pass for a
    // small one.
    EXPECT_EQ(batch.AddSector(nullptr, sRectF{0, 0, 1, 1}, vec2{0, 0}, 1.0f, 0x7FFFFFFF, 0.0f, pi, 0xFFFFFFFFu), 0);
}

TEST(RenderBatch, ATextureReplacedInTheRegistryIsDrawnUntilTheBatchLetsGo) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::SetOrthoProjection(false, 64, 64);
    cRenderBatch batch;
    // Watches the first texture without keeping it alive.
    std::weak_ptr<qim::cTexture> old;
    std::string oldId;
    {
        qim::cTexturePtr first = MakeTexture("same");
        old = first;
        oldId = "tex#" + std::to_string(f.TextureId(first->GetDeviceTexture()));
        batch.AddQuad(first, sRectF{0, 0, 1, 1}, sRectF{0, 0, 4, 4}, 0xFFFFFFFFu);
    }
    MakeTexture("same");
    // The local pointer is gone and the name belongs to a new texture, so the run in the batch is
    // what still holds the first one.
    ASSERT_FALSE(old.expired());
    ASSERT_EQ(f.Device()->BeginScene(), plat::kOk);
    f.TakeCalls();
    batch.Flush();
    EXPECT_EQ(f.TakeCalls().at(0), "SetTexture(0, " + oldId + ")");
    f.Device()->EndScene();
    batch.Clear();
    // Clear gives up the run's texture pointer; the flush before it does not.
    EXPECT_TRUE(old.expired());
}

TEST(RenderBatch, FlushWithoutRendererDoesNothing) {
    cRenderBatch batch;
    batch.AddQuad(nullptr, sRectF{0, 0, 1, 1}, sRectF{0, 0, 1, 1}, 0xFFFFFFFFu);
    // No fixture is set up here, so there is no renderer, and Flush has to return before using
    // one. The quad stays in the batch.
    batch.Flush();
    EXPECT_EQ(batch.GetVertexCount(), 6);
}

} // namespace
