/*
 * Edits one line of text at its end and draws it with a caret. cEditCtrl holds the editing rules
 * and reaches the text only through the virtual GetEditText and SetText; cEditSysCtrl keeps that
 * text in its label. A typed character passes the glyph check of cEditSysCtrl, is tried on a copy
 * in cEditCtrl, and is written back and announced only when accepted. m_bUntouched marks text set
 * from outside, which the next accepted key replaces whole.
 */
#include "engine/ctrl_edit.h"

#include "engine/ctrl_feedback.h"
#include "engine/gui.h"
#include "engine/slider_edit_logic.h"
#include "engine/str_utils.h"
#include "engine/window.h"
#include "platform/host/messages.h"

namespace qim {

namespace {

// Behind an untouched text: the orange of the game's buttons, half seen.
const uint32_t kUntouchedHighlight = 0x80E8873Au;

// A character message's code as an int; what no UTF-16 unit can be reads
// as -1, which nothing accepts.
int CharCode(intptr_t a) { return a >= 0 && a <= 0xFFFF ? static_cast<int>(a) : -1; }

} // namespace

cEditCtrl::cEditCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name),
      m_iMaxLength(kDefaultMaxLength),
      m_bUntouched(false) {}

void cEditCtrl::SetTypedText(const std::string& text) {
    // SetText marks any non-empty text as untouched, so the flag has to be cleared after it; the
    // other way round, each typed character would replace the one before.
    SetText(text, 0);
    m_bUntouched = false;
}

void cEditCtrl::Render() {}

int cEditCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_KEY_DOWN) {
        if (a == plat::VK_BACK) {
            // An untouched default goes whole, as a typed key would replace it.
            std::string text = GetEditText();
            if (m_bUntouched && !text.empty()) {
                SetTypedText(std::string());
                PostCtrlMessage(*this, WMSG_EDIT_CHANGED, 0);
            } else if (EditBackspace(text)) {
                SetTypedText(text);
                PostCtrlMessage(*this, WMSG_EDIT_CHANGED, 0);
            }
        } else if (a == plat::VK_RETURN) {
            PostCtrlMessage(*this, WMSG_FOCUS_LOST, 0);
        }
        // Every key counts as handled, even one that changed nothing, whereas cCtrl would answer
        // 1.
        return 0;
    }
    if (msg == WMSG_CHAR) {
        // A character the field takes replaces an untouched text; one it
        // refuses leaves it standing.
        std::string text = m_bUntouched ? std::string() : GetEditText();
        // The append works on a copy, so a refusal leaves the field as it was. Starting empty for
        // an untouched text also means that a default already at the length limit does not block
        // the first key.
        if (EditAppendChar(text, CharCode(a), m_iMaxLength)) {
            SetTypedText(text);
            PostCtrlMessage(*this, WMSG_EDIT_CHANGED, 0);
        }
        // Also for a character that was not added: the key was heard.
        PlayCtrlSound("typing");
        return 0;
    }
    // WMSG_EDIT_LEFT is posted only when focus loss arrives as a message; Return by itself just
    // posts WMSG_FOCUS_LOST.
    if (msg == WMSG_FOCUS_LOST)
        PostCtrlMessage(*this, WMSG_EDIT_LEFT, 0);
    return cCtrl::OnCtrlMessage(msg, a, b);
}

void cEditCtrl::Refresh() {}

bool cEditCtrl::HitTest(float, float) const { return false; }

sRectF cEditCtrl::GetRect() const { return sRectF{0.0f, 0.0f, 0.0f, 0.0f}; }

void cEditCtrl::SetTexture(const std::string&, int) {}

void cEditCtrl::SetColor(float, float, float, int) {}

void cEditCtrl::SetText(const std::string&, int) {}

const char* cEditCtrl::GetClassName() const { return "cEditCtrl"; }

std::string cEditCtrl::GetEditText() const { return std::string(); }

cEditCtrl::eRefusal cEditCtrl::WhyRefused(int code) const {
    std::string text = m_bUntouched ? std::string() : GetEditText();
    if (EditAppendChar(text, code, m_iMaxLength))
        return EDIT_TAKES;
    // An empty probe with room for one character takes length out of the question. With a limit of
    // 3 and "abc" typed, "d" fails above but passes here, so the answer is EDIT_FULL.
    std::string probe;
    return EditAppendChar(probe, code, 1) ? EDIT_FULL : EDIT_NEVER_TAKEN;
}

// Text already in the field is not shortened; the limit is applied when the next character is
// typed.
void cEditCtrl::SetMaxLength(int length) { m_iMaxLength = length; }

int cEditCtrl::GetMaxLength() const { return m_iMaxLength; }

cEditSysCtrl::cEditSysCtrl(cWindow* owner, const std::string& name) : cFramedCtrl<cEditCtrl>(owner, name) {
    m_Label.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
}

std::string cEditSysCtrl::GetVisibleText() const {
    const std::string text = m_Label.GetShownText();
    const std::shared_ptr<cFont> font = m_Label.GetFont();
    if (!font)
        return text;
    // Keeps the width of "_" free at the right end for the caret.
    const float room = m_Label.GetRect().width - MeasureText(font.get(), "_", false).width;
    std::string tail = text;
    // Characters go from the front until the rest fits, so the end being typed stays in view. With
    // room for 92, a text 110 wide that starts with two characters of 10 shrinks to 100 and then
    // 90. With no room at all it ends empty.
    while (!tail.empty() && MeasureText(font.get(), tail, true).width > room)
        tail = Utf8Erase(tail, 0, 1);
    return tail;
}

void cEditSysCtrl::Render() {
    m_Back.Render();
    cRenderBatch* batch = GetCtrlBatch();
    const bool focused = m_pOwner && m_pOwner->m_pFocused == this;
    const std::shared_ptr<cFont> font = m_Label.GetFont();
    const std::string visible = GetVisibleText();
    vec2 pos = m_Label.GetTextPosition();
    float width = m_Label.GetTextRect().width;
    // The visible text is a tail of the shown one, so differing sizes mean that it was cut.
    if (batch && font && visible.size() != m_Label.GetShownText().size()) {
        // The end of a long text, from the field's left edge.
        const sTextRect measured = MeasureText(font.get(), visible, true);
        pos.x = m_Label.GetRect().x - measured.x;
        width = measured.width;
    }
    // Drawn before the text so that it lies behind it, and only with focus, when a key would
    // replace the whole text.
    if (batch && focused && m_bUntouched && font && !visible.empty()) {
        const sRectF text = m_Label.GetTextRect();
        batch->AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f},
                       sRectF{pos.x - 2.0f, text.y - 2.0f, width + 4.0f, text.height + 4.0f}, kUntouchedHighlight);
    }
    // The label can draw only its full text, so a cut one is drawn here with the label's colour.
    if (visible.size() == m_Label.GetShownText().size()) {
        m_Label.Render();
    } else if (batch) {
        uint32_t color = m_Label.GetColor();
        batch->AddColoredText(font.get(), visible, pos, &color);
    }
    if (!batch || !m_pGUI || !m_pGUI->IsCaretVisible() || !focused)
        return;
    // Sits after the last visible character, the only place where editing happens.
    batch->AddCaret(font.get(), vec2{pos.x + width, pos.y}, m_Label.GetColor());
}

int cEditSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_CHAR) {
        // Without a font nothing could be shown, so nothing is typed.
        const std::shared_ptr<cFont> font = m_Label.GetFont();
        const int code = CharCode(a);
        // Answers 1, not handled, and skips the base, so a character the font lacks makes no
        // typing sound either.
        if (!font || code < 0 || !font->HasGlyph(static_cast<uint32_t>(code)))
            return 1;
    }
    return cEditCtrl::OnCtrlMessage(msg, a, b);
}

cEditCtrl::eRefusal cEditSysCtrl::WhyRefused(int code) const {
    const eRefusal edited = cEditCtrl::WhyRefused(code);
    if (edited == EDIT_NEVER_TAKEN)
        return edited;
    // The glyph is checked before a full field is reported, so a character that fails both ways
    // gives EDIT_NO_GLYPH.
    const std::shared_ptr<cFont> font = m_Label.GetFont();
    if (!font || CharCode(code) < 0 || !font->HasGlyph(static_cast<uint32_t>(code)))
        return EDIT_NO_GLYPH;
    return edited;
}

void cEditSysCtrl::Refresh() {
    const sRectF r = m_Back.GetRect();
    const vec2 border = m_Back.GetBorder();
    // A 200 by 30 frame with borders of 8 and 5 leaves the label 184 by 20. Borders wider than the
    // frame give a negative width, for which GetVisibleText returns nothing once there is a font.
    m_Label.SetRect(r.x + border.x, r.y + border.y, r.width - 2.0f * border.x, r.height - 2.0f * border.y, 0);
}

void cEditSysCtrl::SetText(const std::string& text, int unused) {
    // Goes to the label alone: cCtrl::SetText is not called, so typed text does not become this
    // control's source text.
    m_Label.SetText(text, unused);
    m_bUntouched = !text.empty();
}

const char* cEditSysCtrl::GetClassName() const { return "cEditSysCtrl"; }

std::string cEditSysCtrl::GetEditText() const { return m_Label.GetShownText(); }

} // namespace qim
