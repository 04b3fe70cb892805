// The control base (flags, message defaults, source text, colour rule,
// anchoring) and the image, label and frame controls, read off the sprite
// batch they fill.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ctrl_frame.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_label.h"
#include "engine/draw_texture.h"
#include "engine/image_data.h"
#include "engine/texture.h"
#include "tests/support/core_fixture.h"
#include "tests/support/gui_fixture.h"

namespace {

using qim::sRectF;
using qim_test::cGuiCore;
using qim_test::cRecordingWF;
using qim_test::Journal;

class Ctrl : public ::testing::Test {
protected:
    void SetUp() override {
        m_pWF = new cRecordingWF(&m_Journal);
        m_pWindow = m_Core.Gui().CreateWindow("w", m_pWF);
        m_Journal.clear();
    }

    // The batch after the control alone drew into it.
    qim::cRenderBatch& Draw(qim::cCtrl& control) {
        qim::cRenderBatch& batch = *qim::GetCtrlBatch();
        batch.Clear();
        control.Render();
        return batch;
    }

    // Before the core: windows still write into it while the core goes away.
    Journal m_Journal;
    cGuiCore m_Core;
    cRecordingWF* m_pWF = nullptr;
    qim::cWindow* m_pWindow = nullptr;
};

TEST_F(Ctrl, AControlJoinsItsWindowAndAPartJoinsNone) {
    qim::cCtrl* first = new qim::cCtrl(m_pWindow, "first");
    qim::cCtrl* second = new qim::cCtrl(m_pWindow, "second");
    EXPECT_EQ(first->GetId(), 0);
    EXPECT_EQ(second->GetId(), 1);
    EXPECT_EQ(second->GetOwner(), m_pWindow);
    EXPECT_EQ(second->GetGUI(), &m_Core.Gui());
    qim::cCtrl part(nullptr, "part");
    EXPECT_EQ(part.GetOwner(), nullptr);
    EXPECT_EQ(part.GetGUI(), &m_Core.Gui()); // the engine core's
    EXPECT_EQ(m_pWindow->GetControlCount(), 2);
    EXPECT_STREQ(part.GetClassName(), "cCtrl");
    EXPECT_EQ(part.GetFlags(), qim::CTRL_VISIBLE);
}

TEST_F(Ctrl, FlagsAndWhatDispatchLetsThrough) {
    qim::cCtrl* c = new qim::cCtrl(m_pWindow, "c");
    c->Enable(false);
    c->SetSelected(true);
    EXPECT_TRUE(c->TestFlags(qim::CTRL_DISABLED | qim::CTRL_IGNORED));
    EXPECT_EQ(c->GetFlags(), qim::CTRL_VISIBLE | qim::CTRL_DISABLED | qim::CTRL_SELECTED);
    c->Enable(true);
    c->SetSelected(false);
    EXPECT_EQ(c->GetFlags(), qim::CTRL_VISIBLE);

    // The base answers: keys and characters not handled, the rest handled;
    // entering and leaving go on to the window with the control's id.
    struct Case {
        int msg;
        int answer;
    };
    for (const Case& k : {Case{3, 1}, Case{4, 1}, Case{32, 0}, Case{33, 0}, Case{2, 0}, Case{5, 0}, Case{6, 0},
                          Case{7, 0}, Case{34, 0}, Case{35, 0}})
        EXPECT_EQ(c->DispatchMessage(k.msg, 5, 6), k.answer) << k.msg;
    EXPECT_EQ(m_Journal, (Journal{{"w", 32, 0, 0}, {"w", 33, 0, 0}}));

    // Hidden or ignored: nothing gets through, not even to the window.
    m_Journal.clear();
    c->Show(false);
    EXPECT_EQ(c->DispatchMessage(32, 0, 0), 1);
    c->Show(true);
    c->Ignore(true);
    EXPECT_EQ(c->DispatchMessage(32, 0, 0), 1);
    EXPECT_TRUE(m_Journal.empty());
    // A disabled control still hears of the pointer.
    c->Ignore(false);
    c->Enable(false);
    EXPECT_EQ(c->DispatchMessage(32, 0, 0), 0);
    EXPECT_EQ(m_Journal.size(), 1u);
}

TEST_F(Ctrl, TheFirstNonEmptyTextStaysTheSourceText) {
    qim::cCtrl c(nullptr, "c");
    c.SetText("");
    c.SetText("[Key");
    c.SetText("plain");
    EXPECT_EQ(c.GetText(), "[Key");
    qim::cLabelCtrl label(nullptr, "l");
    label.SetText("first");
    label.SetText("second");
    EXPECT_EQ(label.GetText(), "first");
    EXPECT_EQ(label.GetShownText(), "second");
}

TEST(CtrlColor, ChannelsAreTruncatedTimes255AndOnlyTheirLowBitsCount) {
    struct Case {
        float r, g, b;
        uint32_t argb;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 0xFFFF7F00u},          {0.999f, 0.004f, 0.2f, 0xFFFE0133u},
        {1.2f, 2.0f, 0.0f, 0xFF32FE00u},          // 306 and 510 wrap
        {-0.5f, 0.0f, 0.0f, 0xFF810000u},         // -127 truncated toward zero
        {inf, std::nanf(""), 1e30f, 0xFF000000u}, // no int holds these: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(qim::MakeCtrlColor(c.r, c.g, c.b), c.argb) << c.r << " " << c.g << " " << c.b;
}

TEST_F(Ctrl, EngineControlsNameTheirClass) {
    EXPECT_STREQ(qim::cImageCtrl(nullptr, "i").GetClassName(), "cImageCtrl");
    EXPECT_STREQ(qim::cLabelCtrl(nullptr, "l").GetClassName(), "cLabelCtrl");
    EXPECT_STREQ(qim::cFrameCtrl(nullptr, "f").GetClassName(), "cFrameCtrl");
}

TEST_F(Ctrl, AnchoredControlsFollowTheScreenEdgesFromTheirFirstRectangle) {
    qim::cImageCtrl* left = new qim::cImageCtrl(m_pWindow, "left");
    qim::cImageCtrl* right = new qim::cImageCtrl(m_pWindow, "right");
    qim::cFrameCtrl* none = new qim::cFrameCtrl(m_pWindow, "none");
    qim::cLabelCtrl* thin = new qim::cLabelCtrl(m_pWindow, "thin"); // a label without width
    left->SetRect(10, 20, 30, 40);
    right->SetRect(1300, 20, 30, 40);
    none->SetRect(500, 20, 30, 40);
    thin->SetRect(10, 20, 0, 0);
    left->SetAnchor(qim::CTRL_ANCHOR_LEFT);
    thin->SetAnchor(qim::CTRL_ANCHOR_LEFT);
    right->SetAnchor(qim::CTRL_ANCHOR_RIGHT);
    struct Case {
        int width, height;
        float left, right;
    };
    const Case cases[] = {
        {1024, 768, 181, 1129},                          // 4:3: 171 units cut off on each side
        {1440, 900, 78, 1231},                           // 68.6 cut: left by its integer part, right by one more
        {1366, 768, 10, 1300},                           // the whole width shows
        {1920, 1080, 10, 1300},                          // 0.33 cut: nothing moves
        {1280, 1024, 181, 1129},                         // narrower than 4:3 counts as 4:3
        {800, 600, 181, 1129},   {1024, 768, 181, 1129}, // again from the first rectangle, not the moved one
    };
    for (const Case& c : cases) {
        m_Core.Game().Resize(c.width, c.height);
        EXPECT_FLOAT_EQ(left->GetRect().x, c.left) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(thin->GetRect().x, c.left) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(right->GetRect().x, c.right) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(none->GetRect().x, 500.0f);
        // Only x moves.
        EXPECT_FLOAT_EQ(right->GetRect().y, 20.0f);
        EXPECT_FLOAT_EQ(right->GetRect().width, 30.0f);
    }
    EXPECT_FLOAT_EQ(left->GetSavedRect().x, 10.0f);
}

TEST_F(Ctrl, AnImageDrawsItsRectGrownByItsScaleAndMovedByTheOffset) {
    qim::cImageCtrl image(nullptr, "i");
    image.SetRect(100, 100, 40, 20);
    image.SetUVRect(0.25f, 0.5f, 0.5f, 0.25f);
    image.SetColor(1.0f, 0.0f, 0.5f);
    image.SetScale(1.5f);
    qim::cRenderBatch& batch = Draw(image);
    ASSERT_EQ(batch.GetVertexCount(), 6);
    const qim::cVertex* v = batch.GetVertices();
    // Lower left and upper right of the quad.
    EXPECT_FLOAT_EQ(v[0].x, 80.0f);
    EXPECT_FLOAT_EQ(v[0].y, 90.0f);
    EXPECT_FLOAT_EQ(v[5].x, 160.0f);
    EXPECT_FLOAT_EQ(v[5].y, 130.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[5].v, 0.75f);
    EXPECT_EQ(v[0].color, 0xFFFF007Fu);
    EXPECT_EQ(batch.GetRun(0).m_pTexture, nullptr);

    image.SetScale(1.0f);
    image.SetOffset(5, -5);
    v = Draw(image).GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, 105.0f);
    EXPECT_FLOAT_EQ(v[0].y, 95.0f);
    // The offset only draws elsewhere: the hit test stays on the rect.
    EXPECT_TRUE(image.HitTest(101, 101));
    EXPECT_FALSE(image.HitTest(100, 101));
    EXPECT_FALSE(image.HitTest(140, 110));
    EXPECT_FALSE(image.HitTest(139, 120));
    image.Move(10, 1);
    EXPECT_FLOAT_EQ(image.GetRect().x, 110.0f);
    EXPECT_FLOAT_EQ(image.GetRect().y, 101.0f);
}

TEST_F(Ctrl, ControlsHoldTheirTextureWhenTheRegistryReplacesIt) {
    qim::cImageData pixels(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    const qim::cTexturePtr first = qim::CreateTextureFromImage("pic", &pixels);
    qim::cImageCtrl image(nullptr, "i");
    qim::cFrameCtrl frame(nullptr, "f");
    image.SetTexture("pic");
    frame.SetTexture("pic");
    EXPECT_EQ(image.GetTexture(), first);
    qim::CreateTextureFromImage("pic", &pixels);
    EXPECT_EQ(image.GetTexture(), first);
    EXPECT_EQ(frame.GetTexture(), first);
    EXPECT_NE(qim::FindTexture("pic"), first);
    EXPECT_EQ(Draw(image).GetRun(0).m_pTexture, first);
    // An unknown name leaves the control without a texture, and the
    // registry without a new entry.
    image.SetTexture("nope");
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(qim::GetTextureRegistry().count("nope"), 0u);
}

TEST_F(Ctrl, ATextureNamedAndNotFoundIsLoggedOnceAndItsDrawsCounted) {
    qim::cImageCtrl image(nullptr, "i");
    qim::cFrameCtrl frame(nullptr, "f");
    image.SetRect(0, 0, 8, 8);
    frame.SetFrame(0, 0, 8, 8, 2, 2);
    const size_t before = qim_test::ConsoleLines().size();
    const uint64_t draws = qim::GetMissingTextureDraws();
    image.SetTexture("gift_none");
    frame.SetTexture("");
    const std::vector<std::string> lines = qim_test::ConsoleLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("texture gift_none not found"), std::string::npos) << lines.back();
    // Each draw of the plain quad counts; a frame without a texture name is
    // meant to be plain.
    Draw(image);
    Draw(image);
    Draw(frame);
    EXPECT_EQ(qim::GetMissingTextureDraws(), draws + 2);
    EXPECT_EQ(qim_test::ConsoleLines().size(), before + 1) << "drawing logs nothing more";
}

// A label over a font whose glyphs are 10 by 12 with their bottom 2 below
// the baseline.
class Label : public Ctrl {
protected:
    void SetUp() override {
        Ctrl::SetUp();
        m_pFont = qim_test::MakeBoxFont("box", "AB", 10, 12, 10);
        m_Measured = qim::MeasureText(m_pFont.get(), "AB", true);
        ASSERT_GT(m_Measured.width, 0.0f);
    }
    std::shared_ptr<qim::cFont> m_pFont;
    qim::sTextRect m_Measured;
};

TEST_F(Label, TheTextIsLaidOutInItsBoxByTheAlignBits) {
    const float w = m_Measured.width;
    struct Case {
        int align;
        float x, y;
    };
    const Case cases[] = {
        {33, 100.0f, 200.0f},                       // Left, Bottom: the default
        {18, 100.0f + (300.0f - w) * 0.5f, 219.0f}, // Center, Middle
        {12, 400.0f - w, 238.0f},                   // Right, Top
        {6, 400.0f - w, 200.0f},                    // Right beats Center
        {24, 100.0f, 238.0f},                       // Top beats Middle
        {0, 100.0f, 200.0f},
    };
    qim::cLabelCtrl label(nullptr, "l");
    EXPECT_EQ(label.GetAlign(), 33);
    label.SetFont("box");
    label.SetText("AB");
    label.SetRect(100, 200, 300, 50);
    for (const Case& c : cases) {
        label.SetAlign(c.align);
        const sRectF r = label.GetTextRect();
        EXPECT_FLOAT_EQ(r.x, c.x) << c.align;
        EXPECT_FLOAT_EQ(r.y, c.y) << c.align;
        EXPECT_FLOAT_EQ(r.width, w);
        EXPECT_FLOAT_EQ(r.height, 12.0f);
        // The pen sits on the baseline: 2 above the lowest glyph bottom.
        EXPECT_FLOAT_EQ(label.GetTextPosition().x, c.x - m_Measured.x) << c.align;
        EXPECT_FLOAT_EQ(label.GetTextPosition().y, c.y + 2.0f) << c.align;
    }
    // Only the text is hit, not the empty rest of the box.
    label.SetAlign(33);
    EXPECT_TRUE(label.HitTest(101, 201));
    EXPECT_FALSE(label.HitTest(100 + w + 1, 201));
    EXPECT_FALSE(label.HitTest(101, 213));
    EXPECT_FLOAT_EQ(label.GetRect().width, 300.0f);
}

TEST_F(Label, WithoutAFontTheLabelWaitsForOneToLayOut) {
    qim::cLabelCtrl label(nullptr, "l");
    label.SetText("AB");
    label.SetRect(100, 200, 300, 50);
    label.SetAlign(12);
    EXPECT_FLOAT_EQ(label.GetTextRect().width, 0.0f);
    label.SetFont("nope");
    EXPECT_EQ(label.GetFont(), nullptr);
    EXPECT_FLOAT_EQ(label.GetTextRect().width, 0.0f);
    label.SetFont("box");
    EXPECT_EQ(label.GetFont(), m_pFont);
    EXPECT_FLOAT_EQ(label.GetTextRect().x, 400.0f - m_Measured.width);
    // Dropping the font keeps the last layout.
    label.SetFont("nope");
    label.Move(10, 0);
    EXPECT_FLOAT_EQ(label.GetTextRect().x, 400.0f - m_Measured.width);
    EXPECT_FLOAT_EQ(label.GetRect().x, 110.0f);
}

TEST_F(Label, ItDrawsInItsColourUntilAColourCodeChangesIt) {
    qim::cLabelCtrl label(nullptr, "l");
    label.SetFont("box");
    label.SetRect(100, 200, 300, 50);
    label.SetColor(0.0f, 1.0f, 0.0f);
    label.SetText("A^FF0000FFB^^A");
    label.SetOffset(3, 4);
    qim::cRenderBatch& batch = Draw(label);
    ASSERT_EQ(batch.GetVertexCount(), 18);
    const qim::cVertex* v = batch.GetVertices();
    EXPECT_EQ(v[0].color, 0xFF00FF00u);
    EXPECT_EQ(v[6].color, 0xFFFF0000u);
    EXPECT_EQ(v[12].color, 0xFF00FF00u);
    // The first glyph's lower left: the text position plus the offset,
    // moved by the glyph's own bearing (its bottom 2 below the baseline).
    EXPECT_FLOAT_EQ(v[0].x, label.GetTextPosition().x + 3.0f);
    EXPECT_FLOAT_EQ(v[0].y, label.GetTextPosition().y + 4.0f - 2.0f);
    // Colour codes take no room.
    EXPECT_FLOAT_EQ(label.GetTextRect().width, qim::MeasureText(m_pFont.get(), "ABA", false).width);
}

TEST_F(Ctrl, AFrameDrawsNinePartsOrOnlyItsRing) {
    qim::cFrameCtrl frame(nullptr, "f");
    EXPECT_TRUE(frame.GetDrawInner());
    frame.SetFrame(10, 20, 100, 50, 8, 6);
    frame.SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f);
    EXPECT_EQ(Draw(frame).GetVertexCount(), 54);
    frame.SetDrawInner(false);
    qim::cRenderBatch& batch = Draw(frame);
    ASSERT_EQ(batch.GetVertexCount(), 48);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 48; ++i) {
        minX = std::min(minX, batch.GetVertices()[i].x);
        maxX = std::max(maxX, batch.GetVertices()[i].x);
        minY = std::min(minY, batch.GetVertices()[i].y);
        maxY = std::max(maxY, batch.GetVertices()[i].y);
    }
    EXPECT_FLOAT_EQ(minX, 10.0f);
    EXPECT_FLOAT_EQ(maxX, 110.0f);
    EXPECT_FLOAT_EQ(minY, 20.0f);
    EXPECT_FLOAT_EQ(maxY, 70.0f);
    EXPECT_FLOAT_EQ(frame.GetBorder().x, 8.0f);
    EXPECT_FLOAT_EQ(frame.GetUVBorder().y, 0.25f);
    EXPECT_TRUE(frame.HitTest(11, 21));
    EXPECT_FALSE(frame.HitTest(110, 21));
    frame.SetRect(0, 0, 5, 5);
    EXPECT_FLOAT_EQ(frame.GetBorder().x, 8.0f); // a plain rect keeps the borders
}

} // namespace
