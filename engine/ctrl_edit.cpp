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
    : cEditCtrl(owner, name), m_Text(nullptr, ""), m_Frame(nullptr, "") {
    m_Text.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
}

void cEditSysCtrl::Render() {
    m_Frame.Render();
    m_Text.Render();
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch || !m_pGUI || !m_pGUI->IsCaretVisible() || !m_pOwner || m_pOwner->m_pFocused != this)
        return;
    const vec2 pos = m_Text.GetTextPosition();
    const std::shared_ptr<cFont> font = m_Text.GetFont();
    batch->AddCaret(font.get(), vec2{pos.x + m_Text.GetTextRect().width, pos.y}, m_Text.GetColor());
}

int cEditSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_CHAR) {
        // Without a font nothing could be shown, so nothing is typed.
        const std::shared_ptr<cFont> font = m_Text.GetFont();
        const int code = CharCode(a);
        if (!font || code < 0 || !font->HasGlyph(static_cast<uint32_t>(code)))
            return 1;
    }
    return cEditCtrl::OnCtrlMessage(msg, a, b);
}

void cEditSysCtrl::Refresh() {
    const sRectF r = m_Frame.GetRect();
    const vec2 border = m_Frame.GetBorder();
    m_Text.SetRect(r.x + border.x, r.y + border.y, r.width - 2.0f * border.x, r.height - 2.0f * border.y, 0);
}

void cEditSysCtrl::Move(float dx, float dy, int unused) {
    m_Text.Move(dx, dy, unused);
    m_Frame.Move(dx, dy, unused);
    Refresh();
}

void cEditSysCtrl::SetRect(float x, float y, float w, float h, int unused) {
    m_Frame.SetRect(x, y, w, h, unused);
    Refresh();
}

void cEditSysCtrl::SetUVRect(float u, float v, float w, float h, int unused) {
    m_Frame.SetUVRect(u, v, w, h, unused);
}

void cEditSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused) {
    m_Frame.SetFrame(x, y, w, h, borderX, borderY, unused);
    Refresh();
}

void cEditSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused) {
    m_Frame.SetUVFrame(u, v, w, h, borderU, borderV, unused);
}

bool cEditSysCtrl::HitTest(float x, float y) const { return m_Frame.HitTest(x, y); }

sRectF cEditSysCtrl::GetRect() const { return m_Frame.GetRect(); }

void cEditSysCtrl::SetTexture(const std::string& textureName, int part) { m_Frame.SetTexture(textureName, part); }

void cEditSysCtrl::SetColor(float r, float g, float b, int variant) { m_Text.SetColor(r, g, b, variant); }

void cEditSysCtrl::SetText(const std::string& text, int unused) { m_Text.SetText(text, unused); }

void cEditSysCtrl::SetFont(const std::string& fontName, int unused) {
    m_Text.SetFont(fontName, unused);
    Refresh();
}

void cEditSysCtrl::SetAlign(int align, int unused) {
    m_Text.SetAlign(align, unused);
    Refresh();
}

const char* cEditSysCtrl::GetClassName() const { return "cEditSysCtrl"; }

std::string cEditSysCtrl::GetEditText() const { return m_Text.GetShownText(); }

} // namespace qim
