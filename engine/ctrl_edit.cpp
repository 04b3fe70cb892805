#include "engine/ctrl_edit.h"

#include "engine/ctrl_feedback.h"
#include "engine/gui.h"
#include "engine/slider_edit_logic.h"
#include "engine/window.h"

namespace qim {

namespace {

const int kKeyBackspace = 8;
const int kKeyEnter = 13;

// A character message's code as an int; what no UTF-16 unit can be reads
// as -1, which nothing accepts.
int CharCode(intptr_t a) { return a >= 0 && a <= 0xFFFF ? static_cast<int>(a) : -1; }

} // namespace

cEditCtrl::cEditCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name), m_iMaxLength(kDefaultMaxLength) {}

void cEditCtrl::Render() {}

int cEditCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_KEY_DOWN) {
        if (a == kKeyBackspace) {
            std::string text = GetEditText();
            if (EditBackspace(text)) {
                SetText(text, 0);
                PostCtrlMessage(*this, WMSG_EDIT_CHANGED, 0);
            }
        } else if (a == kKeyEnter) {
            PostCtrlMessage(*this, WMSG_FOCUS_LOST, 0);
        }
        return 0;
    }
    if (msg == WMSG_CHAR) {
        std::string text = GetEditText();
        if (EditAppendChar(text, CharCode(a), m_iMaxLength)) {
            SetText(text, 0);
            PostCtrlMessage(*this, WMSG_EDIT_CHANGED, 0);
        }
        // Also for a character that was not added: the key was heard.
        PlayCtrlSound("typing");
        return 0;
    }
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

void cEditCtrl::SetMaxLength(int length) { m_iMaxLength = length; }

int cEditCtrl::GetMaxLength() const { return m_iMaxLength; }

cEditSysCtrl::cEditSysCtrl(cWindow* owner, const std::string& name)
    : cFramedCtrl<cEditCtrl>(owner, name) {
    m_Label.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
}

void cEditSysCtrl::Render() {
    m_Back.Render();
    m_Label.Render();
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch || !m_pGUI || !m_pGUI->IsCaretVisible() || !m_pOwner || m_pOwner->m_pFocused != this)
        return;
    const vec2 pos = m_Label.GetTextPosition();
    const std::shared_ptr<cFont> font = m_Label.GetFont();
    batch->AddCaret(font.get(), vec2{pos.x + m_Label.GetTextRect().width, pos.y}, m_Label.GetColor());
}

int cEditSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_CHAR) {
        // Without a font nothing could be shown, so nothing is typed.
        const std::shared_ptr<cFont> font = m_Label.GetFont();
        const int code = CharCode(a);
        if (!font || code < 0 || !font->HasGlyph(static_cast<uint32_t>(code)))
            return 1;
    }
    return cEditCtrl::OnCtrlMessage(msg, a, b);
}

void cEditSysCtrl::Refresh() {
    const sRectF r = m_Back.GetRect();
    const vec2 border = m_Back.GetBorder();
    m_Label.SetRect(r.x + border.x, r.y + border.y, r.width - 2.0f * border.x, r.height - 2.0f * border.y, 0);
}

void cEditSysCtrl::SetText(const std::string& text, int unused) { m_Label.SetText(text, unused); }

const char* cEditSysCtrl::GetClassName() const { return "cEditSysCtrl"; }

std::string cEditSysCtrl::GetEditText() const { return m_Label.GetShownText(); }

} // namespace qim
