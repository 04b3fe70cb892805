#include <gtest/gtest.h>

#include <cmath>

#include "engine/ctrl_edit.h"
#include "tests/engine/ctrl_fixture.h"

namespace {

using ctrl_test::sMsg;
using qim::sRectF;

class EditCtrl : public ctrl_test::cCtrlFixture {
protected:
    void SetUp() override {
        cCtrlFixture::SetUp();
        m_pEdit = MakeField("name", 100);
        m_iId = m_pEdit->GetId();
        Click(150, 115);
        ASSERT_EQ(m_pWindow->m_pFocused, m_pEdit);
        ForgetSounds();
        TakeSent();
    }

    qim::cEditSysCtrl* MakeField(const std::string& name, float y) {
        qim::cEditSysCtrl* edit = new qim::cEditSysCtrl(m_pWindow, name);
        edit->SetFrame(100, y, 200, 30, 5, 4);
        edit->SetFont("code");
        return edit;
    }

    sMsg Changed() const { return sMsg{qim::WMSG_EDIT_CHANGED, 0, m_iId}; }

    qim::cEditSysCtrl* m_pEdit = nullptr;
    int m_iId = 0;
};

TEST_F(EditCtrl, TypingAndBackspaceChangeTheTextAndReport) {
    EXPECT_EQ(Char('a'), 1);
    EXPECT_EQ(Char('b'), 1);
    EXPECT_EQ(m_pEdit->GetEditText(), "ab");
    EXPECT_TRUE(TakeSent().empty()) << "reports wait for the next update";
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(), Changed()}));
    EXPECT_EQ(TakeSounds("typing"), 2);

    // Every key is taken; only Backspace with text and Enter report.
    EXPECT_EQ(Key(8), 1);
    EXPECT_EQ(Key(8), 1);
    EXPECT_EQ(Key(8), 1);
    EXPECT_EQ(m_pEdit->GetEditText(), "");
    EXPECT_EQ(Key('A'), 1);
    EXPECT_EQ(Key(13), 1);
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(), Changed(), {qim::WMSG_FOCUS_LOST, 0, m_iId}}));
    EXPECT_EQ(TakeSounds("typing"), 0);
}

// A text the field is given ("Player" for a new name) stands until the
// first key: a character the field takes replaces it, and so does
// Backspace, which clears it; a refused character, a missing glyph or Enter
// leave it standing, and the field tells why each was refused.
TEST_F(EditCtrl, AGivenTextGivesWayToTheFirstKey) {
    m_pEdit->SetText("Player");
    EXPECT_TRUE(m_pEdit->IsTextUntouched());
    Char('`');
    Char(0xE9);
    Key(13);
    EXPECT_EQ(m_pEdit->GetEditText(), "Player");
    EXPECT_TRUE(m_pEdit->IsTextUntouched());
    Deliver();

    Char('Z');
    EXPECT_EQ(m_pEdit->GetEditText(), "Z");
    EXPECT_FALSE(m_pEdit->IsTextUntouched());
    Char('o');
    EXPECT_EQ(m_pEdit->GetEditText(), "Zo");
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(), Changed()}));

    m_pEdit->SetText("Player");
    Key(8);
    EXPECT_EQ(m_pEdit->GetEditText(), "");
    Char('s');
    EXPECT_EQ(m_pEdit->GetEditText(), "s");
    Key(8);
    Char('s');
    Char('o');
    Key(8);
    EXPECT_EQ(m_pEdit->GetEditText(), "s") << "a typed text loses its last letter";
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Changed(), Changed(), Changed(), Changed(), Changed(), Changed()}));

    // Why a character would not be taken: a given text is replaced, so only
    // a typed one is ever full.
    m_pEdit->SetMaxLength(2);
    m_pEdit->SetText("Pl");
    EXPECT_EQ(m_pEdit->WhyRefused('a'), qim::cEditCtrl::EDIT_TAKES);
    Char('a');
    Char('b');
    const struct {
        int code;
        qim::cEditCtrl::eRefusal why;
    } refusals[] = {{'c', qim::cEditCtrl::EDIT_FULL},
                    {0xE9, qim::cEditCtrl::EDIT_NO_GLYPH},
                    {'`', qim::cEditCtrl::EDIT_NEVER_TAKEN}};
    for (const auto& refusal : refusals)
        EXPECT_EQ(m_pEdit->WhyRefused(refusal.code), refusal.why) << refusal.code;
    m_pEdit->SetMaxLength(qim::cEditCtrl::kDefaultMaxLength);
    Deliver();

    // An empty text is nothing to replace.
    m_pEdit->SetText("");
    EXPECT_FALSE(m_pEdit->IsTextUntouched());
    Char('a');
    Char('b');
    Key(8);
    EXPECT_EQ(m_pEdit->GetEditText(), "a");
}

// While focused, the given text stands on a highlight, which the first key
// takes away with it.
TEST_F(EditCtrl, AGivenTextIsHighlightedWhileTheFieldHasTheFocus) {
    m_pEdit->SetText("ab");
    // Frame, highlight, two glyphs.
    ASSERT_EQ(Draw(*m_pEdit), 54 + 6 + 12);
    const sRectF text = m_pEdit->GetTextPart().GetTextRect();
    EXPECT_LE(Bounds(54, 6).x0, text.x);
    EXPECT_GE(Bounds(54, 6).x1, text.x + text.width);
    Char('c');
    EXPECT_EQ(Draw(*m_pEdit), 54 + 6);
    qim::cEditSysCtrl* other = MakeField("other", 200);
    other->SetText("ab");
    EXPECT_EQ(Draw(*other), 54 + 12) << "not focused";
}

// A name longer than the field shows its end, where the caret is, and
// nothing of it passes the field's edges.
TEST_F(EditCtrl, ALongTextShowsItsEndInsideTheField) {
    std::string typed;
    for (int i = 0; i < 40; ++i) {
        typed += static_cast<char>('a' + i % 26);
        Char(typed.back());
    }
    const std::string visible = m_pEdit->GetVisibleText();
    ASSERT_LT(visible.size(), typed.size());
    EXPECT_EQ(typed.substr(typed.size() - visible.size()), visible);
    GUI()->Update(0.6f);
    ASSERT_TRUE(GUI()->IsCaretVisible());
    const int vertices = Draw(*m_pEdit);
    EXPECT_EQ(vertices, 54 + 6 * static_cast<int>(visible.size()) + 6);
    const sRectF box = m_pEdit->GetTextPart().GetRect();
    const sBounds drawn = Bounds(54, vertices - 54);
    EXPECT_GE(drawn.x0, box.x);
    EXPECT_LE(drawn.x1, box.x + box.width);
    // A short text is drawn whole, as before.
    m_pEdit->SetText("abc");
    EXPECT_EQ(m_pEdit->GetVisibleText(), "abc");
}

TEST_F(EditCtrl, RefusedCharactersStillSoundButAMissingGlyphIsSilent) {
    m_pEdit->SetMaxLength(3);
    for (char c : std::string("abcd"))
        Char(c);
    EXPECT_EQ(m_pEdit->GetEditText(), "abc");
    EXPECT_EQ(Deliver().size(), 3u);
    EXPECT_EQ(TakeSounds("typing"), 4) << "the key past the maximum is heard too";

    m_pEdit->SetMaxLength(10);
    EXPECT_EQ(Char('`'), 1);
    EXPECT_EQ(Char('~'), 1);
    EXPECT_EQ(m_pEdit->GetEditText(), "abc");
    EXPECT_EQ(TakeSounds("typing"), 2);

    // The code font has nothing above 126: not typed, not heard, and not
    // taken, so the input goes on to the screen.
    EXPECT_EQ(Char(0xE9), 0);
    EXPECT_EQ(Char(8), 0) << "the character after a Backspace key";
    EXPECT_EQ(m_pEdit->GetEditText(), "abc");
    EXPECT_EQ(TakeSounds("typing"), 0);
    EXPECT_TRUE(Deliver().empty());
}

TEST_F(EditCtrl, LosingTheFocusReports) {
    Send(qim::WMSG_COVERED, 0, 0);
    EXPECT_EQ(m_pWindow->m_pFocused, nullptr);
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{{qim::WMSG_EDIT_LEFT, 0, m_iId}}));
}

TEST_F(EditCtrl, TheTextLivesInsideTheFrame) {
    const sRectF box = m_pEdit->GetTextPart().GetRect();
    EXPECT_FLOAT_EQ(box.x, 105.0f);
    EXPECT_FLOAT_EQ(box.y, 104.0f);
    EXPECT_FLOAT_EQ(box.width, 190.0f);
    EXPECT_FLOAT_EQ(box.height, 22.0f);
    m_pEdit->Move(10, 20);
    EXPECT_FLOAT_EQ(m_pEdit->GetRect().x, 110.0f);
    EXPECT_FLOAT_EQ(m_pEdit->GetTextPart().GetRect().y, 124.0f);

    // Left and middle: the 10-high glyph cell centred in the 22-high box.
    m_pEdit->SetText("ab");
    EXPECT_FLOAT_EQ(m_pEdit->GetTextPart().GetTextRect().y, 124.0f + 6.0f);
    // The field's own text stays empty: the words belong to the player.
    EXPECT_EQ(m_pEdit->GetText(), "");
    EXPECT_STREQ(m_pEdit->GetClassName(), "cEditSysCtrl");
}

TEST_F(EditCtrl, AFieldWithoutAFontTakesNothing) {
    qim::cEditSysCtrl* bare = new qim::cEditSysCtrl(m_pWindow, "bare");
    bare->SetFrame(100, 300, 200, 30, 5, 4);
    Click(150, 315);
    ASSERT_EQ(m_pWindow->m_pFocused, bare);
    ForgetSounds();
    EXPECT_EQ(Char('a'), 0);
    EXPECT_EQ(bare->GetEditText(), "");
    EXPECT_EQ(TakeSounds("typing"), 0);
}

TEST_F(EditCtrl, TheCaretBlinksInTheFocusedFieldOnly) {
    qim::cEditSysCtrl* other = MakeField("other", 200);
    Char('a');
    Char('b');
    other->SetText("ab");
    ASSERT_FALSE(GUI()->IsCaretVisible());
    // Frame, then two glyphs; the caret is one more quad.
    const int plain = 54 + 12;
    EXPECT_EQ(Draw(*m_pEdit), plain);

    GUI()->Update(0.6f);
    ASSERT_TRUE(GUI()->IsCaretVisible());
    ASSERT_EQ(Draw(*m_pEdit), plain + 6);
    const qim::vec2 pos = m_pEdit->GetTextPart().GetTextPosition();
    const float right = pos.x + m_pEdit->GetTextPart().GetTextRect().width;
    EXPECT_FLOAT_EQ(Bounds(plain, 6).x0, std::floor(right));
    EXPECT_FLOAT_EQ(Bounds(plain, 6).y1, std::floor(pos.y + 8.0f));
    EXPECT_EQ(Draw(*other), plain);

    GUI()->Update(0.6f);
    EXPECT_EQ(Draw(*m_pEdit), plain);
}

} // namespace
