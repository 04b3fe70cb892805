// Comics frames and texts stepping on 5107, with the frame's cross-fade and
// the text's colour, wrapping and centring, in a synthetic font.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/text_dictionary.h"
#include "scene/comics.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

class Comics : public qim_test::cObjectFixture {
protected:
    Comics() {
        MakeStrip("page_a", 1, 200.0f, 100.0f);
        MakeStrip("page_b", 1, 200.0f, 100.0f);
        MakeStrip("page_c", 1, 200.0f, 100.0f);
        m_pFont = effects_test::SyntheticFont("comics_font");
    }
    ~Comics() override { qim::ClearFontRegistry(); }

    std::shared_ptr<qim::cFont> m_pFont;
};

TEST_F(Comics, AFrameStepsThroughItsPicturesWithACrossFade) {
    cComicsFrame* frame = static_cast<cComicsFrame*>(m_pScene->CreateObject(OBJECT_TYPE_COMICS_FRAME, 0));
    EXPECT_EQ(frame->GetFadeTime(), 0.5f);
    frame->SetPosition(400.0f, 300.0f);
    // Without a picture a 512 square around the position.
    EXPECT_EQ(frame->GetRect(-1).x, 144.0f);
    EXPECT_EQ(frame->GetRect(-1).width, 512.0f);

    frame->SetPictures("page_a;;page_b;page_c");
    EXPECT_EQ(frame->GetAnimationName(), "0");
    EXPECT_EQ(frame->GetRect(-1).width, 200.0f);
    const int replies[] = {0, 0, 1, 1};
    const char* const shown[] = {"1", "2", "2", "2"};
    for (int i = 0; i < 4; ++i) {
        frame->UpdateFrame(1.0f); // any fade has run out
        EXPECT_EQ(frame->OnMessage(OBJECT_MSG_COMICS_NEXT, 0), replies[i]) << i;
        EXPECT_EQ(frame->GetAnimationName(), shown[i]) << i;
        if (replies[i] == 0) {
            EXPECT_EQ(frame->GetFadeTimer(), 0.5f) << i;
            EXPECT_EQ(frame->GetPreviousDrawState().m_pTexture, m_pTexture) << i;
        }
    }
    EXPECT_EQ(frame->OnMessage(OBJECT_MSG_HOVER_BEGIN, 0), 0);

    // A quarter into the fade: the old page still whole, the new one half in.
    frame->SetPictures("page_a;page_b");
    frame->UpdateFrame(1.0f);
    frame->OnMessage(OBJECT_MSG_COMICS_NEXT, 0);
    frame->UpdateFrame(0.125f);
    Batch().Clear();
    frame->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 12);
    EXPECT_EQ(Batch().GetVertices()[0].color >> 24, 255u);
    EXPECT_EQ(Batch().GetVertices()[6].color >> 24, 127u);
}

TEST_F(Comics, ATextStepsThroughItsKeysInItsColour) {
    qim::SetLocaleString("comics_1", "one");
    qim::SetLocaleString("comics_2", "two");
    cComicsText* text = static_cast<cComicsText*>(m_pScene->CreateObject(OBJECT_TYPE_COMICS_TEXT, 0));
    text->SetTag("255;0;0");
    text->SetKind("anything");
    EXPECT_EQ(text->GetColor(), 0xFFFF0000u);
    cComicsText* plain = static_cast<cComicsText*>(m_pScene->CreateObject(OBJECT_TYPE_COMICS_TEXT, 0));
    plain->SetTag("255;0");
    plain->SetKind("anything");
    m_pScene->SetColor(0xFF8080FFu);
    EXPECT_EQ(plain->GetColor(), 0xFF8080FFu);

    text->SetText("comics_font", "comics_1;;comics_2");
    ASSERT_EQ(text->GetKeys().size(), 2u);
    EXPECT_EQ(text->OnMessage(OBJECT_MSG_COMICS_NEXT, 0), 0);
    EXPECT_EQ(text->GetShownIndex(), 1);
    EXPECT_EQ(text->OnMessage(OBJECT_MSG_COMICS_NEXT, 0), 1);
    EXPECT_EQ(text->GetShownIndex(), 1);

    // "two" centred on the position, in red.
    text->SetPosition(500.0f, 300.0f);
    EXPECT_EQ(text->GetRect(-1).y, 268.0f);
    Batch().Clear();
    text->Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 18);
    const qim::cVertex* v = Batch().GetVertices();
    EXPECT_EQ(v[0].color, 0xFFFF0000u);
    EXPECT_NEAR((v[0].x + v[17].x) / 2.0f, 500.0f, 5.0f);

    // Without a font nothing is drawn.
    plain->SetText("no such font", "comics_1");
    Batch().Clear();
    plain->Draw();
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

TEST_F(Comics, ALongTextWrapsIntoCentredLines) {
    // 100 characters of 10 units: more than 900, so two lines.
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += i ? " abcd" : "abcd";
    qim::SetLocaleString("long", words + " xy");
    cComicsText* text = static_cast<cComicsText*>(m_pScene->CreateObject(OBJECT_TYPE_COMICS_TEXT, 0));
    text->SetPosition(683.0f, 400.0f);
    text->SetText("comics_font", "long");
    Batch().Clear();
    text->Draw();
    const qim::cVertex* v = Batch().GetVertices();
    const int n = Batch().GetVertexCount() / 6;
    ASSERT_GT(n, 0);
    // Every glyph on one of two baselines 20 apart, one a line above the
    // position and one a line below it; each line centred on x = 683.
    std::vector<float> lefts[2], rights[2];
    for (int q = 0; q < n; ++q) {
        const float bottom = v[q * 6].y;
        const int line = bottom > 400.0f - 10.0f ? 0 : 1;
        lefts[line].push_back(v[q * 6].x);
        rights[line].push_back(v[q * 6 + 5].x);
    }
    for (int line = 0; line < 2; ++line) {
        ASSERT_FALSE(lefts[line].empty()) << line;
        const float left = *std::min_element(lefts[line].begin(), lefts[line].end());
        const float right = *std::max_element(rights[line].begin(), rights[line].end());
        EXPECT_NEAR((left + right) / 2.0f, 683.0f, 6.0f) << line;
    }
    EXPECT_GT(lefts[1].front(), lefts[0].front()); // the short line starts further right
}

TEST_F(Comics, TheEditorShowsLabelledBoxes) {
    cComicsFrame* frame = static_cast<cComicsFrame*>(m_pScene->CreateObject(OBJECT_TYPE_COMICS_FRAME, 0));
    Batch().Clear();
    frame->DrawEditor();
    ASSERT_GE(Batch().GetVertexCount(), 6);
    EXPECT_EQ(Batch().GetVertices()[0].color, 0xFF004000u);
    EXPECT_EQ(Batch().GetVertices()[0].x, -256.0f);
}

} // namespace
