// Hint popups: their style from the data set's window "hint", the layout of
// their lines, their place beside the anchor, ten ticks of fading in and out
// in play mode, handles that cannot outlive their popup, and the pictures
// the software device draws of popups at three stages of their life.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"
#include "engine/font.h"
#include "engine/gui.h"
#include "engine/script_api.h"
#include "engine/texture.h"
#include "scene/hint_popup.h"
#include "scene/scene_widget.h"
#include "tests/support/golden.h"
#include "tests/support/object_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

// Glyphs 6 wide, advancing 7, 8 high; lines 10 apart.
HintPopupStyle BoxStyle(int align = 9) {
    HintPopupStyle style;
    style.m_pFont = qim_test::MakeBoxFont("box", "abcdefghijklmnopqrstuvwxyz ^0123456789ABCDEF", 6, 8, 8);
    style.m_iAlign = align;
    style.m_TextRect = sRectF{10.0f, 8.0f, 100.0f, 20.0f};
    style.m_FrameRect = sRectF{0.0f, 0.0f, 120.0f, 36.0f};
    return style;
}

class HintPopups : public ::testing::Test {
protected:
    void SetUp() override {
        m_pScene.reset(new qim_test::cRecordingScene("level"));
        m_pScene->AssignHintPopupStyle(BoxStyle());
    }
    void TearDown() override { m_pScene.reset(); }

    cBaseWidget& Scene() { return *m_pScene; }
    const HintPopup& Popup(HintPopupHandle handle) {
        const HintPopup* popup = Scene().FindHintPopup(handle);
        EXPECT_NE(popup, nullptr);
        static const HintPopup none;
        return popup ? *popup : none;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Scene().Tick();
    }

    qim_test::cGuiCore m_Core;
    qim_test::cTestServices m_Services;
    std::unique_ptr<qim_test::cRecordingScene> m_pScene;
};

TEST_F(HintPopups, PlacedBesideTheAnchorAndTurnedAwayFromTheEdges) {
    const struct {
        HintAnchor anchor;
        float boxWidth;
        float boxHeight;
        sRectF rect;
    } rows[] = {
        // The frame grows the box by the style's pad (120 - 100) both ways.
        {{300.0f, 200.0f, 50.0f, 30.0f}, 60.0f, 20.0f, {350.0f, 230.0f, 80.0f, 40.0f}},
        // Past x 1024: to the left of the anchor; past y 468: below it.
        {{1000.0f, 100.0f, 0.0f, 0.0f}, 80.0f, 20.0f, {900.0f, 100.0f, 100.0f, 40.0f}},
        {{400.0f, 400.0f, 0.0f, 0.0f}, 60.0f, 80.0f, {400.0f, 300.0f, 80.0f, 100.0f}},
        {{950.0f, 440.0f, 40.0f, 20.0f}, 60.0f, 20.0f, {870.0f, 400.0f, 80.0f, 40.0f}},
        // Exactly at the edges stays.
        {{944.0f, 428.0f, 0.0f, 0.0f}, 60.0f, 20.0f, {944.0f, 428.0f, 80.0f, 40.0f}},
    };
    for (const auto& row : rows) {
        HintPopup popup;
        popup.m_Anchor = row.anchor;
        popup.m_TextBox.width = row.boxWidth;
        popup.m_TextBox.height = row.boxHeight;
        const sRectF r = Scene().GetHintPopupRect(popup);
        EXPECT_EQ(r.x, row.rect.x) << row.anchor.x;
        EXPECT_EQ(r.y, row.rect.y) << row.anchor.y;
        EXPECT_EQ(r.width, row.rect.width);
        EXPECT_EQ(r.height, row.rect.height);
    }
}

bool Overlaps(const sRectF& a, const sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The GUI draws its windows over the scene: a popup keeps clear of their
// panels and buttons (not of what only shows, such as a label over a
// panel, nor of a window's backdrop), of the popups shown before it and of
// the screen's edges. Each row is a popup beside an anchor on its own.
TEST_F(HintPopups, ClearOfTheWindowsPanelsOfEarlierPopupsAndOfTheScreensEdges) {
    qim::cWindow* hud = m_Core.Gui().CreateWindow("level", nullptr);
    const sRectF tasks{1000.0f, 486.0f, 358.0f, 206.0f};
    (new qim::cFrameCtrl(hud, "tasks_back"))->SetRect(tasks.x, tasks.y, tasks.width, tasks.height);
    qim::cLabelCtrl* label = new qim::cLabelCtrl(hud, "title");
    label->SetRect(0.0f, 0.0f, 1366.0f, 40.0f);
    label->Ignore(true);
    (new qim::cFrameCtrl(hud, "backdrop"))->SetRect(0.0f, 0.0f, 1366.0f, 768.0f);
    m_Core.Gui().ShowWindow("level");

    const struct {
        const char* what;
        HintAnchor anchor;
    } rows[] = {
        // Turned left at x 1024, it would still lie under the panel.
        {"beside the tasks panel", {1060.0f, 560.0f, 40.0f, 20.0f}},
        {"under the panel's lower edge", {1200.0f, 470.0f, 0.0f, 0.0f}},
        // Turned left of an anchor at the left edge, it would leave the
        // screen.
        {"at the left edge", {30.0f, 300.0f, 0.0f, 0.0f}},
        {"at the top", {600.0f, 760.0f, 0.0f, 0.0f}},
    };
    for (const auto& row : rows) {
        HintPopup popup;
        popup.m_Anchor = row.anchor;
        popup.m_TextBox.width = 260.0f;
        popup.m_TextBox.height = 40.0f;
        const sRectF r = Scene().GetHintPopupRect(popup);
        EXPECT_FALSE(Overlaps(r, tasks)) << row.what;
        EXPECT_GE(r.x, 0.0f) << row.what;
        EXPECT_LE(r.x + r.width, qim::kVirtualWidth) << row.what;
        EXPECT_GE(r.y, 0.0f) << row.what;
        EXPECT_LE(r.y + r.height, qim::kVirtualHeight) << row.what;
        EXPECT_EQ(r.width, 280.0f) << row.what;
    }

    // Two at nearly the same place: the second keeps clear of the first,
    // which stays where it was.
    const HintPopupHandle first = Scene().ShowHintPopupAt("abc", vec2{400.0f, 200.0f});
    const sRectF alone = Scene().GetHintPopupRect(Popup(first));
    const HintPopupHandle second = Scene().ShowHintPopupAt("abcdef", vec2{410.0f, 205.0f});
    const sRectF a = Scene().GetHintPopupRect(Popup(first));
    const sRectF b = Scene().GetHintPopupRect(Popup(second));
    EXPECT_EQ(a.x, alone.x);
    EXPECT_EQ(a.y, alone.y);
    EXPECT_FALSE(Overlaps(a, b));
    // One fading out where a new one comes goes at once; the new one keeps
    // clear of the second still there.
    Scene().HideHintPopup(first);
    const HintPopupHandle third = Scene().ShowHintPopupAt("abc", vec2{400.0f, 200.0f});
    EXPECT_EQ(Scene().GetHintPopups().size(), 2u);
    EXPECT_FALSE(Overlaps(Scene().GetHintPopupRect(Popup(third)), Scene().GetHintPopupRect(Popup(second))));
}

TEST_F(HintPopups, LinesFromTheTopAlignedAsTheStyleSays) {
    const struct {
        int align;
        float secondX;
    } rows[] = {
        // "abcdefgh" is 55 wide, "abc" 20: centred 17.5 further, right 35.
        {9, 0.0f},
        {2 + 8, 17.5f},
        {4 + 8, 35.0f},
        {2 + 4, 35.0f},
    };
    for (const auto& row : rows) {
        m_pScene->AssignHintPopupStyle(BoxStyle(row.align));
        const HintPopupHandle handle = Scene().ShowHintPopupAt("abcdefgh\nabc", vec2{10.0f, 20.0f});
        const HintPopup& popup = Popup(handle);
        ASSERT_EQ(popup.m_vLines.size(), 2u);
        EXPECT_EQ(popup.m_vLines[1], "abc");
        EXPECT_EQ(popup.m_TextBox.width, 55.0f);
        EXPECT_EQ(popup.m_vOffsets[0].x, 0.0f);
        EXPECT_EQ(popup.m_vOffsets[1].x, row.secondX) << row.align;
        // The first line is the highest, a line height above the second.
        EXPECT_EQ(popup.m_vOffsets[0].y - popup.m_vOffsets[1].y, 10.0f);
        EXPECT_EQ(popup.m_Anchor.x, 10.0f);
        EXPECT_EQ(popup.m_Anchor.dx, 0.0f);
        EXPECT_EQ(popup.m_fAlpha, 0.0f);
    }
}

TEST_F(HintPopups, TenTicksInAndTenOut) {
    const HintPopupHandle handle = Scene().ShowHintPopupAt("abc", vec2{0.0f, 0.0f});
    // Outside play mode nothing fades.
    Ticks(3);
    EXPECT_EQ(Popup(handle).m_fAlpha, 0.0f);
    ASSERT_EQ(Scene().SetMode(WIDGET_MODE_PLAY), 0);
    Ticks(9);
    EXPECT_LT(Popup(handle).m_fAlpha, 1.0f);
    Ticks(1);
    EXPECT_EQ(Popup(handle).m_fAlpha, 1.0f);
    Ticks(5);
    EXPECT_EQ(Popup(handle).m_fAlpha, 1.0f);

    // Hidden while still fading in: full opacity at once, gone by the tenth
    // tick.
    const HintPopupHandle young = Scene().ShowHintPopupAt("abc", vec2{0.0f, 0.0f});
    Ticks(5);
    EXPECT_NEAR(Popup(young).m_fAlpha, 0.5f, 1e-5f);
    Scene().HideHintPopup(young);
    EXPECT_EQ(Scene().FindHintPopup(young), nullptr);
    ASSERT_EQ(Scene().GetHintPopups().size(), 2u);
    EXPECT_EQ(Scene().GetHintPopups().back().m_fAlpha, 1.0f);
    EXPECT_EQ(Scene().GetHintPopups().back().m_fFadeSpeed, -1.0f);
    Ticks(9);
    EXPECT_EQ(Scene().GetHintPopups().size(), 2u);
    Ticks(1);
    EXPECT_EQ(Scene().GetHintPopups().size(), 1u);
}

TEST_F(HintPopups, HandlesNeverOutliveTheirPopups) {
    const HintPopupHandle first = Scene().ShowHintPopupAt("abc", vec2{0.0f, 0.0f});
    EXPECT_NE(first, kNoHintPopup);
    Scene().SetHintPopupText(first, "abc def");
    EXPECT_EQ(Popup(first).m_vLines, std::vector<std::string>({"abc def"}));
    Scene().HideHintPopup(first);
    // Spent: nothing answers to it any more.
    Scene().SetHintPopupText(first, "zzz");
    Scene().HideHintPopup(first);
    EXPECT_EQ(Scene().GetHintPopups().front().m_vLines, std::vector<std::string>({"abc def"}));
    EXPECT_EQ(Scene().GetHintPopups().front().m_fFadeSpeed, -1.0f);

    const HintPopupHandle second = Scene().ShowHintPopupAt("b", vec2{0.0f, 0.0f});
    EXPECT_NE(second, first);
    Scene().ClearLevel();
    EXPECT_TRUE(Scene().GetHintPopups().empty());
    EXPECT_EQ(Scene().FindHintPopup(second), nullptr);
    Scene().HideHintPopup(second);
    Scene().SetHintPopupText(kNoHintPopup, "x");
    EXPECT_NE(Scene().ShowHintPopupAt("c", vec2{0.0f, 0.0f}), second);

    // Without a style no popup is shown.
    m_pScene->AssignHintPopupStyle(HintPopupStyle());
    EXPECT_EQ(Scene().ShowHintPopupAt("abc", vec2{0.0f, 0.0f}), kNoHintPopup);
}

TEST_F(HintPopups, AColourCodeStaysInItsLine) {
    const HintPopupHandle handle = Scene().ShowHintPopupAt("ab ^FF0000FFcd^^ ef", vec2{100.0f, 100.0f});
    EXPECT_EQ(Popup(handle).m_vLines, std::vector<std::string>({"ab ^FF0000FFcd^^ ef"}));
    qim::cRenderBatch& batch = *m_Core.Game().m_pBatch;
    Scene().RenderHintPopup(Popup(handle));
    // The frame's 54 vertices, then one quad a glyph: a, b, the blank,
    // c and d in red, the blank, e and f.
    ASSERT_EQ(batch.GetVertexCount(), 54 + 8 * 6);
    const uint32_t expected[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF0000u,
                                 0xFFFF0000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    for (int g = 0; g < 8; ++g)
        EXPECT_EQ(batch.GetVertices()[54 + g * 6].color, expected[g]) << "glyph " << g;
}

TEST_F(HintPopups, StyleFromTheHintWindow) {
    qim_test::MakeBoxFont("hint14", "abc", 6, 8, 8);
    ASSERT_TRUE(qim::RegisterEngineLuaApi());
    ASSERT_TRUE(qim_test::FillWindowFromData(m_Core.Gui().CreateWindow("hint", nullptr), "hint.lua"));

    // Missing pieces leave the style as it was.
    m_Core.TakeLog();
    Scene().SetHintPopupStyle("nowhere", "text", "frame");
    Scene().SetHintPopupStyle("hint", "label", "frame");
    EXPECT_EQ(Scene().GetHintPopupStyle().m_pFont, qim::FindFont("box"));
    const std::vector<std::string> log = m_Core.TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "FindControl: window 'nowhere' not found"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "FindControl: control 'label' not found in window 'hint'"), log.end());

    Scene().SetHintPopupStyle("hint", "text", "frame");
    const HintPopupStyle& style = Scene().GetHintPopupStyle();
    EXPECT_EQ(style.m_pFont, qim::FindFont("hint14"));
    EXPECT_EQ(style.m_iAlign, 9);
    EXPECT_EQ(style.m_uTextColor, qim::MakeCtrlColor(0.2f, 0.15f, 0.1f));
    EXPECT_EQ(style.m_TextRect.x, 8.0f);
    EXPECT_EQ(style.m_TextRect.width, 184.0f);
    EXPECT_EQ(style.m_FrameRect.width, 200.0f);
    EXPECT_EQ(style.m_Border.x, 4.0f);
    EXPECT_EQ(style.m_FrameUV.x, 0.03125f);
    EXPECT_EQ(style.m_UVBorder.y, 0.125f);
}

// The window "hint" of the data set over its panel atlas, with the text in
// the fixture font: three popups at three stages (half faded in, whole,
// fading out), drawn by the scene's play-mode pass.
class HintPopupPicture : public qim_test::cObjectFixture {
protected:
    HintPopupPicture() : cObjectFixture(true, 400, 200) {}
    ~HintPopupPicture() override { qim::ClearFontRegistry(); }
};

TEST_F(HintPopupPicture, FadingInHeldAndFadingOut) {
    ASSERT_TRUE(LoadDataAtlas("gui_panel"));
    ASSERT_TRUE(LoadFixtureFont());
    ASSERT_TRUE(qim::RegisterEngineLuaApi());
    qim::cWindow* window = m_Core.Gui().CreateWindow("hint", nullptr);
    ASSERT_TRUE(qim_test::FillWindowFromData(window, "hint.lua"));
    window->FindControl("text")->SetFont("fixture12");
    m_pScene->SetHintPopupStyle("hint", "text", "frame");
    ASSERT_EQ(m_pScene->SetMode(WIDGET_MODE_PLAY), 0);

    m_pScene->ShowHintPopupAt("Held: fully there", vec2{20.0f, 140.0f});
    for (int i = 0; i < 12; ++i)
        m_pScene->Tick();
    const HintPopupHandle going = m_pScene->ShowHintPopupAt("Going for\n^FF4040FFthree^^ ticks", vec2{220.0f, 120.0f});
    for (int i = 0; i < 10; ++i)
        m_pScene->Tick();
    m_pScene->HideHintPopup(going);
    m_pScene->ShowHintPopupAt("Coming: three ticks", vec2{20.0f, 40.0f});
    for (int i = 0; i < 3; ++i)
        m_pScene->Tick();
    ASSERT_EQ(m_pScene->GetHintPopups().size(), 3u);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            for (const HintPopup& popup : m_pScene->GetHintPopups())
                m_pScene->RenderHintPopup(popup);
            // The batch keeps what the last popup drew; the frame's own
            // flush must not draw it again.
            Batch().Clear();
        },
        got));
    ExpectGolden("hint_popups", got);
}

} // namespace
