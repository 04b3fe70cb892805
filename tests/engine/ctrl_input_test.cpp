// The clickable standard controls (button, check box, link) driven through
// a window's default function: what they post, sound and draw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ctrl_button.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_link.h"
#include "engine/text_dictionary.h"
#include "tests/engine/ctrl_fixture.h"

namespace {

using ctrl_test::sMsg;
using qim::sRectF;

void ExpectRect(const sRectF& got, const sRectF& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

class ButtonCtrl : public ctrl_test::cCtrlFixture {
protected:
    void SetUp() override {
        cCtrlFixture::SetUp();
        m_pButton = new qim::cButtonSysCtrl(m_pWindow, "ok");
        m_pButton->SetFrame(100, 100, 120, 40, 8, 8);
        // Band 0 at the top quarter of the texture, the others below it.
        m_pButton->SetUVFrame(0.0f, 0.75f, 1.0f, 0.25f, 0.05f, 0.05f);
    }

    // The v of the drawn frame's band.
    float DrawnBand() {
        EXPECT_GE(Draw(*m_pButton), 54);
        return Bounds(0, 54).v0;
    }

    qim::cButtonSysCtrl* m_pButton = nullptr;
};

TEST_F(ButtonCtrl, APressAndAReleaseWithoutLeavingClick) {
    // E: pointer in, L: pointer out, P: press, R: release where the
    // pointer is, W: a wheel notch.
    const struct {
        const char* steps;
        int clicks;
    } cases[] = {
        {"EPR", 1},   {"EPLR", 0}, {"EPLER", 0},
        {"EPRPR", 2}, {"ER", 0},   {"EPW", 1}, // a wheel turn over a pressed button clicks it
        {"EPRR", 1},                           // a second release is no click
    };
    for (const auto& c : cases) {
        Pointer(10, 10);
        Deliver();
        int x = 10, y = 10;
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
            case 'E':
                x = 150, y = 120, Pointer(x, y);
                break;
            case 'L':
                x = 10, y = 10, Pointer(x, y);
                break;
            case 'P':
                Send(qim::WMSG_LEFT_DOWN, 0, qim::PackPosition(x, y));
                break;
            case 'R':
                Send(qim::WMSG_LEFT_UP, 0, qim::PackPosition(x, y));
                // Band 0 after the click, though the pointer is still on it.
                if (x == 150 && c.clicks > 0) {
                    EXPECT_EQ(m_pButton->GetState(), 0) << c.steps;
                }
                break;
            case 'W':
                Wheel(120.0f);
                break;
            }
        }
        const std::vector<sMsg> posted = Deliver();
        EXPECT_EQ(posted, std::vector<sMsg>(c.clicks, sMsg{qim::WMSG_CLICKED, 0, m_pButton->GetId()})) << c.steps;
    }
}

TEST_F(ButtonCtrl, EachStateShowsItsBand) {
    ForgetSounds();
    EXPECT_FLOAT_EQ(DrawnBand(), 0.75f);
    Pointer(150, 120);
    EXPECT_EQ(TakeSounds("mouse_in"), 1);
    EXPECT_FLOAT_EQ(DrawnBand(), 0.25f); // hovered: band 2
    Send(qim::WMSG_LEFT_DOWN, 0, qim::PackPosition(150, 120));
    EXPECT_EQ(TakeSounds("click"), 1);
    EXPECT_FLOAT_EQ(DrawnBand(), 0.5f); // pressed: band 1
    m_pButton->Enable(false);
    EXPECT_FLOAT_EQ(DrawnBand(), 0.0f); // disabled: band 3, whatever the state
    // The frame is drawn whole and white, whatever the part's own settings.
    EXPECT_EQ(Draw(*m_pButton), 54);
    EXPECT_EQ(Batch()->GetVertices()[0].color, 0xFFFFFFFFu);

    m_pButton->SetSingleFrame(true);
    EXPECT_FLOAT_EQ(DrawnBand(), 0.75f);
    m_pButton->Enable(true);
    EXPECT_FLOAT_EQ(DrawnBand(), 0.75f);
}

TEST_F(ButtonCtrl, ADisabledButtonGetsNoPress) {
    m_pButton->Enable(false);
    ForgetSounds();
    Click(150, 120);
    EXPECT_EQ(TakeSounds("click"), 0);
    EXPECT_TRUE(Deliver().empty());
    EXPECT_EQ(m_pButton->GetState(), 2) << "it still tracks the pointer";
}

TEST_F(ButtonCtrl, TheCaptionIsCentredAndTranslated) {
    m_pButton->SetFont("code");
    qim::SetLocaleString("[ok", "Fine");
    m_pButton->SetText("[ok");
    m_pButton->SetText("ab");
    EXPECT_EQ(m_pButton->GetText(), "[ok") << "the first text is the key";
    EXPECT_EQ(m_pButton->GetCaption().GetShownText(), "ab");
    const sRectF text = m_pButton->GetCaption().GetTextRect();
    EXPECT_FLOAT_EQ(text.x, 100 + (120 - 13) * 0.5f);
    EXPECT_FLOAT_EQ(text.y, 100 + (40 - 10) * 0.5f);

    Send(qim::WMSG_LOCALIZE, 0, 0);
    EXPECT_EQ(m_pButton->GetCaption().GetShownText(), "Fine");
    // The caption follows the frame.
    m_pButton->Move(10, 0);
    EXPECT_FLOAT_EQ(m_pButton->GetCaption().GetRect().x, 110.0f);
    EXPECT_FLOAT_EQ(m_pButton->GetRect().x, 110.0f);
}

class CheckBoxCtrl : public ctrl_test::cCtrlFixture {
protected:
    void SetUp() override {
        cCtrlFixture::SetUp();
        m_pBox = new qim::cCheckBoxSysCtrl(m_pWindow, "sound");
        m_pBox->SetRect(100, 200, 300, 24);
        m_pBox->SetUVRect(0.0f, 0.5f, 0.5f, 0.5f);
    }

    sMsg Changed(int state) const { return sMsg{qim::WMSG_CHECK_CHANGED, state, m_pBox->GetId()}; }

    qim::cCheckBoxSysCtrl* m_pBox = nullptr;
};

TEST_F(CheckBoxCtrl, TheBoxIsSquareWithTheCaptionBesideIt) {
    ExpectRect(m_pBox->GetBox().GetRect(), sRectF{100, 200, 24, 24});
    ExpectRect(m_pBox->GetCaption().GetRect(), sRectF{124, 202, 276, 24});
    // Laid out again from the squared box, the caption keeps its place
    // with no width; left-aligned it shows the same.
    m_pBox->SetFont("code");
    ExpectRect(m_pBox->GetCaption().GetRect(), sRectF{124, 202, 0, 24});
    m_pBox->SetText("Sound");
    EXPECT_FLOAT_EQ(m_pBox->GetCaption().GetTextRect().x, 124.0f);
    EXPECT_EQ(m_pBox->GetText(), "Sound");

    // The box or the caption's text take the pointer.
    EXPECT_TRUE(m_pBox->HitTest(110, 210));
    EXPECT_TRUE(m_pBox->HitTest(130, 212));
    EXPECT_FALSE(m_pBox->HitTest(300, 212));
}

TEST_F(CheckBoxCtrl, APressToggles) {
    ForgetSounds();
    Click(110, 210);
    EXPECT_TRUE(m_pBox->IsChecked());
    Click(110, 210);
    EXPECT_FALSE(m_pBox->IsChecked());
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(1), Changed(0)}));
    EXPECT_EQ(TakeSounds("click"), 2);
    EXPECT_EQ(TakeSounds("mouse_in"), 1) << "the pointer entered once";

    // Set from code: no report, no sound.
    m_pBox->SetChecked(true);
    EXPECT_TRUE(Deliver().empty());
    EXPECT_EQ(TakeSounds("click"), 0);
}

TEST_F(CheckBoxCtrl, ACheckedRadioBoxIgnoresClicks) {
    m_pBox->SetRadio(true);
    ForgetSounds();
    Click(110, 210);
    Click(110, 210);
    Click(110, 210);
    EXPECT_TRUE(m_pBox->IsChecked());
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(1)}));
    EXPECT_EQ(TakeSounds("click"), 1);
    // Unchecked by its window function, it takes a click again.
    m_pBox->SetChecked(false);
    Click(110, 210);
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(1)}));
}

TEST_F(CheckBoxCtrl, HoverAndCheckPickThePicture) {
    const struct {
        bool hovered, checked;
        float u, v;
    } cases[] = {
        {false, false, 0.0f, 0.5f}, {true, false, 0.5f, 0.5f}, {true, true, 0.5f, 0.0f}, {false, true, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        Pointer(c.hovered ? 110 : 10, c.hovered ? 210 : 10);
        m_pBox->SetChecked(c.checked);
        ASSERT_GE(Draw(*m_pBox), 6);
        const sBounds b = Bounds(0, 6);
        EXPECT_FLOAT_EQ(b.u0, c.u) << c.hovered << c.checked;
        EXPECT_FLOAT_EQ(b.v0, c.v) << c.hovered << c.checked;
        EXPECT_FLOAT_EQ(b.x1 - b.x0, 24.0f);
    }
}

class LinkCtrl : public ctrl_test::cCtrlFixture {
protected:
    void SetUp() override {
        cCtrlFixture::SetUp();
        m_pLink = new qim::cLinkSysCtrl(m_pWindow, "site");
        m_pLink->SetFont("code");
        m_pLink->SetRect(100, 300, 200, 20);
        m_pLink->SetText("visit");
    }

    std::vector<sMsg> Clicks(size_t n) const {
        return std::vector<sMsg>(n, sMsg{qim::WMSG_CLICKED, 0, m_pLink->GetId()});
    }

    qim::cLinkSysCtrl* m_pLink = nullptr;
};

TEST_F(LinkCtrl, EveryReleaseItGetsClicks) {
    // Only its text takes the pointer.
    EXPECT_TRUE(m_pLink->HitTest(110, 305));
    EXPECT_FALSE(m_pLink->HitTest(250, 305));

    // A press elsewhere and a release over the text.
    Press(10, 10);
    Release(110, 305);
    EXPECT_EQ(Deliver(), Clicks(1));

    // After a press on it the link holds the focus, and every release in the
    // window reaches it: also over empty space, again and again.
    ForgetSounds();
    Press(110, 305);
    EXPECT_EQ(TakeSounds("click"), 1);
    Release(10, 10);
    Click(10, 10);
    EXPECT_EQ(Deliver(), Clicks(2));
    EXPECT_EQ(TakeSounds("click"), 0);
}

TEST_F(LinkCtrl, TheHoverColourShowsUnderThePointer) {
    ForgetSounds();
    m_pLink->SetColor(1.0f, 0.0f, 0.0f, 1);
    EXPECT_EQ(m_pLink->GetColor(), 0xFFFFFFFFu) << "nothing shows until the pointer enters";
    Pointer(110, 305);
    EXPECT_TRUE(m_pLink->IsHovered());
    EXPECT_EQ(m_pLink->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(TakeSounds("mouse_in"), 1);
    m_pLink->SetColor(0.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(m_pLink->GetColor(), 0xFFFF0000u);
    Pointer(10, 10);
    EXPECT_EQ(m_pLink->GetColor(), 0xFF00FF00u);
    m_pLink->SetColor(0.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(m_pLink->GetColor(), 0xFF0000FFu);
    // The pointer messages still reach the window function.
    EXPECT_EQ(TakeSent(), (std::vector<sMsg>{{qim::WMSG_POINTER_ENTERED, 0, m_pLink->GetId()},
                                             {qim::WMSG_POINTER_LEFT, 0, m_pLink->GetId()}}));
}

} // namespace
