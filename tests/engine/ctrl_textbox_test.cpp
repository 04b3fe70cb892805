/*
 * Checks how a text box breaks its text into lines, places them in its rectangle, strikes lines
 * through and answers hit tests. Each test gets its box from Box(), then reads the layout back, or
 * draws the box and searches the batch for the quads it expects. y grows upward, so the first line
 * has the highest y and the last one the lowest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ctrl_textbox.h"
#include "tests/engine/ctrl_fixture.h"

namespace {

using qim::sRectF;

// The code font: glyphs 6 wide on an advance of 7, lines 12 high.
class TextBoxCtrl : public ctrl_test::cCtrlFixture {
protected:
    // Each call puts one more control into the same window and leaves the earlier ones there. The
    // box is fixed at 100, 200 with a height of 60, and the positions expected in the tests count
    // on that.
    qim::cTextBoxSysCtrl& Box(float width, int align, const std::string& text) {
        qim::cTextBoxSysCtrl* box = new qim::cTextBoxSysCtrl(m_pWindow, "text");
        box->SetFont("code");
        box->SetAlign(align);
        box->SetRect(100, 200, width, 60);
        box->SetText(text);
        return *box;
    }
};

// Four glyphs take 3 * 7 + 6 = 27 units and two take 13, so right-aligned lines in a 40-wide box
// start at 140 - 27 = 113 and 140 - 13 = 127. Aligned to the top, the first line starts at 260 -
// 12 = 248. Three middle-aligned lines fill 212 to 248, which puts the first at 236.
TEST_F(TextBoxCtrl, LinesStackDownFromTheFirstWithTheAlignment) {
    const struct {
        int align;
        const char* text;
        float width;
        std::vector<float> xs, ys;
    } cases[] = {
        {33, "aaaa", 300, {100}, {200}},                    // left, bottom
        {8, "aaaa", 300, {100}, {248}},                     // top
        {16, "aaaa", 300, {100}, {224}},                    // middle
        {8 | 16, "aaaa", 300, {100}, {248}},                // top wins
        {8, "aaaa bbbb", 40, {100, 100}, {248, 236}},       // the first line on top
        {2, "aaaa", 300, {100 + (300 - 27) * 0.5f}, {200}}, // centre
        {4 | 2, "aaaa", 300, {100 + 300 - 27}, {200}},      // right wins
        {16 | 4, "aaaa bbbb cc", 40, {113, 113, 127}, {236, 224, 212}},
    };
    for (const auto& c : cases) {
        qim::cTextBoxSysCtrl& box = Box(c.width, c.align, c.text);
        const std::vector<sRectF>& rects = box.GetLineRects();
        ASSERT_EQ(rects.size(), c.ys.size()) << c.text << " align " << c.align;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FLOAT_EQ(rects[i].x, c.xs[i]) << c.text << " align " << c.align << " line " << i;
            EXPECT_FLOAT_EQ(rects[i].y, c.ys[i]) << c.text << " align " << c.align << " line " << i;
            EXPECT_FLOAT_EQ(rects[i].height, 12.0f);
        }
        // The text rect spans every line.
        const sRectF all = box.GetTextRect();
        EXPECT_FLOAT_EQ(all.y, c.ys.back()) << c.text;
        EXPECT_FLOAT_EQ(all.height, 12.0f * static_cast<float>(rects.size())) << c.text;
    }
}

TEST_F(TextBoxCtrl, ANegativeWidthDoesNotWrapAndCharWrapBreaksAnywhere) {
    const std::string longText = "the quick brown fox jumps over the lazy dog again and again and again";
    EXPECT_EQ(Box(-1, 33, longText).GetLines().size(), 1u);
    EXPECT_GT(Box(100, 33, longText).GetLines().size(), 4u);

    // Wrapping by words leaves a single word whole even when it is wider than the box. Wrapping by
    // characters, five letters take 4 * 7 + 6 = 34 of the 40 units and a sixth would need 41, so
    // the break falls after "e".
    EXPECT_EQ(Box(40, 33, "abcdefghij").GetLines().back(), "abcdefghij");
    m_pGame->m_bCharWrap = true;
    EXPECT_EQ(Box(40, 33, "abcdefghij").GetLines(), (std::vector<std::string>{"abcde", "fghij"}));
}

TEST_F(TextBoxCtrl, LineStylesStayWithTheirIndexAndStrikeThrough) {
    qim::cTextBoxSysCtrl& box = Box(40, 33, "aaaa bbbb cccc");
    ASSERT_EQ(box.GetLines().size(), 3u);
    const int plain = Draw(box);
    box.SetLineStyle(1, 1);
    box.SetLineStyle(3, 1); // beyond the lines: ignored
    ASSERT_EQ(box.GetLineStyles(), (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(Draw(box), plain + 6);

    // The bar: 2 units across the middle of line 1, in the label colour.
    const sRectF line = box.GetLineRects()[1];
    int bars = 0;
    for (int q = 0; q + 6 <= Batch()->GetVertexCount(); q += 6) {
        const sBounds b = Bounds(q, 6);
        // The height of 2 tells the bar's quad from the glyph quads. The count after the loop is
        // needed because the checks inside it would never run if no quad matched.
        if (b.y1 - b.y0 != 2.0f)
            continue;
        ++bars;
        EXPECT_FLOAT_EQ(b.x0, std::floor(line.x));
        EXPECT_FLOAT_EQ(b.y0, std::floor(line.y + 6.0f - 1.0f));
        EXPECT_FLOAT_EQ(b.x1 - b.x0, std::floor(line.width));
    }
    EXPECT_EQ(bars, 1);

    // A new text keeps the styles of the lines it still has.
    box.SetText("dddd eeee ffff");
    EXPECT_EQ(box.GetLineStyles(), (std::vector<int>{0, 1, 0}));
    box.SetText("gg");
    EXPECT_EQ(box.GetLineStyles(), (std::vector<int>{0}));
    box.SetText("aaaa bbbb cccc");
    EXPECT_EQ(box.GetLineStyles(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TextBoxCtrl, LineRectsMeasureTheTextAndMoveWithTheBox) {
    qim::cTextBoxSysCtrl& box = Box(40, 33, "aaaa bbbb");
    // Both rects are copies, so they still hold the old place after Move. GetLineRect measures the
    // text itself, 8 high, while the laid-out rect at the same position has the full line height
    // of 12.
    const sRectF first = box.GetLineRect(0);
    const sRectF place = box.GetLineRects()[0];
    EXPECT_FLOAT_EQ(first.x, place.x);
    EXPECT_FLOAT_EQ(first.y, place.y);
    EXPECT_FLOAT_EQ(first.width, 27.0f);
    EXPECT_FLOAT_EQ(first.height, 8.0f);
    for (int bad : {2, -1, 100}) {
        const sRectF r = box.GetLineRect(bad);
        EXPECT_EQ(r.x + r.y + r.width + r.height, 0.0f) << bad;
    }

    // Moving shifts the layout as it is.
    const std::vector<std::string> lines = box.GetLines();
    box.Move(10, 5);
    EXPECT_EQ(box.GetLines(), lines);
    EXPECT_FLOAT_EQ(box.GetLineRects()[0].x, place.x + 10);
    EXPECT_FLOAT_EQ(box.GetLineRects()[0].y, place.y + 5);
    EXPECT_FLOAT_EQ(box.GetRect().x, 110.0f);

    // Anywhere in the box counts, not only over the text.
    EXPECT_TRUE(box.HitTest(145, 260));
    // After the move the box spans 110 to 150 and 205 to 265, so this point lies on its left and
    // upper edges, which count as outside. The hit at 145 was already right of the text, which
    // ends at 137.
    EXPECT_FALSE(box.HitTest(110, 265));
    EXPECT_STREQ(box.GetClassName(), "cTextBoxSysCtrl");
}

} // namespace
