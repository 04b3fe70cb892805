/*
 * Draws and steps the two kinds of object on a comics page, pictures and texts. Both react to
 * OBJECT_MSG_COMICS_NEXT alone, moving on by one index until the list is used up. The frame keeps
 * no index of its own: its pictures are animations named by number, and the current animation's
 * name is the position. The text counts in m_iShown and looks up, wraps and centres its current
 * key again on every draw. Each list has to be set before the first step message, since setting it
 * returns the object to its first entry.
 */
#include "scene/comics.h"

#include "app/sprite_lookup.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/str_utils.h"
#include "engine/text_dictionary.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const uint32_t kEditorBoxColor = 0xFF004000u;
// Wider than the 512 units of cComicsText::GetRect, so a long text can be drawn past the rectangle
// the object reports.
const float kWrapWidth = 900.0f;
const qim::sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

// The label is centred on the object's position, not on the rectangle, so the two part when a
// picture's rectangle is not centred there.
void DrawEditorBox(qim::cRenderBatch* batch, const qim::sRectF& rect, const vec2& position, const char* label) {
    if (!batch)
        return;
    batch->AddQuad(nullptr, kWholeTexture, rect, kEditorBoxColor);
    DrawTextCentered(batch, label, position.x, position.y);
}

} // namespace

// --- cComicsFrame ----------------------------------------------------------------

cComicsFrame::cComicsFrame(cBaseWidget* owner) : cObject(owner) { m_fFadeTime = 0.5f; }

int cComicsFrame::GetType() const { return OBJECT_TYPE_COMICS_FRAME; }

bool cComicsFrame::IsKindOf(int type) const { return type == OBJECT_TYPE_COMICS_FRAME || cObject::IsKindOf(type); }

// The names must be the consecutive numbers from 0, because OnMessage finds the next picture by
// adding 1 to the current name: "a;b;c" gives "0", "1" and "2".
void cComicsFrame::SetPictures(const std::string& list) {
    // The current set is let go before the animations are cleared, so that it does not refer to
    // one that is gone.
    m_pCurrentSet = nullptr;
    m_sAnimationName.clear();
    m_Animations.clear();
    m_Animation.Clear();
    m_Animation.m_fRate = 30.0f;
    m_Animation.m_fFrameTime = 1.0f / 30.0f;
    m_Animation.Reset(true, ANIMATION_STOPPED);
    const std::vector<std::string> pictures = qim::SplitString(list, ";");
    for (size_t i = 0; i < pictures.size(); ++i)
        AddAnimation(std::to_string(i), pictures[i]);
    StartAnimation("0", ANIMATION_STOPPED);
}

int cComicsFrame::OnMessage(int code, intptr_t) {
    if (code != OBJECT_MSG_COMICS_NEXT)
        return 0;
    // From "1" the next name is "2"; when no such animation exists the last picture stays and the
    // answer is 1.
    const std::string next = std::to_string(qim::StrToInt(m_sAnimationName) + 1);
    if (m_Animations.find(next) == m_Animations.end())
        return 1;
    StartAnimation(next, ANIMATION_STOPPED);
    return 0;
}

// The fallback square gives DrawEditor an area to fill while no picture is set.
qim::sRectF cComicsFrame::GetRect(int frame) const {
    if (m_pCurrentSet)
        return cObject::GetRect(frame);
    const vec2 p = GetPosition();
    return qim::sRectF{p.x - 256.0f, p.y - 256.0f, 512.0f, 512.0f};
}

void cComicsFrame::DrawEditor() { DrawEditorBox(GetBatch(), GetRect(-1), GetPosition(), "Comics Frame"); }

// --- cComicsText -------------------------------------------------------------------

cComicsText::cComicsText(cBaseWidget* owner) : cObject(owner), m_iShown(0) {}

int cComicsText::GetType() const { return OBJECT_TYPE_COMICS_TEXT; }

bool cComicsText::IsKindOf(int type) const { return type == OBJECT_TYPE_COMICS_TEXT || cObject::IsKindOf(type); }

// The colour comes from the tag, not from the argument, so the tag has to be in place before this
// call.
void cComicsText::SetKind(const std::string& kind) {
    m_sKind = kind;
    const std::vector<std::string> parts = qim::SplitString(m_sTag, ";");
    if (parts.size() != 3)
        return;
    const uint32_t r = static_cast<uint32_t>(qim::StrToInt(parts[0]));
    const uint32_t g = static_cast<uint32_t>(qim::StrToInt(parts[1]));
    const uint32_t b = static_cast<uint32_t>(qim::StrToInt(parts[2]));
    // Each part keeps its low 8 bits and alpha is full: "255;128;0" becomes 0xFFFF8000.
    SetColor(0xFF000000u | ((r << 16) & 0xFFFFFFu) | ((g & 0xFFu) << 8) | (b & 0xFFu), 0xFFFFFFFFu);
}

void cComicsText::SetText(const std::string& font, const std::string& keys) {
    m_pFont = qim::FindFont(font, true);
    m_vKeys = qim::SplitString(keys, ";");
    m_iShown = 0;
}

int cComicsText::OnMessage(int code, intptr_t) {
    if (code != OBJECT_MSG_COMICS_NEXT)
        return 0;
    // Adding 1 to the index, rather than taking 1 from the size, keeps an empty list from wrapping
    // around. With three keys two messages advance and the third answers 1.
    if (static_cast<size_t>(m_iShown) + 1 >= m_vKeys.size())
        return 1;
    ++m_iShown;
    return 0;
}

qim::sRectF cComicsText::GetRect(int) const {
    const vec2 p = GetPosition();
    return qim::sRectF{p.x - 256.0f, p.y - 32.0f, 512.0f, 64.0f};
}

void cComicsText::Draw() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch || !m_pFont || m_iShown < 0 || static_cast<size_t>(m_iShown) >= m_vKeys.size())
        return;
    const std::string text = qim::GetLocalizedText(m_vKeys[static_cast<size_t>(m_iShown)]);
    std::vector<std::string> lines;
    std::vector<qim::sTextRect> lineRects;
    const bool byChars = qim::g_pGame && qim::g_pGame->m_bCharWrap;
    const qim::sTextRect block = byChars ? qim::WrapTextByChars(m_pFont.get(), text, kWrapWidth, lines, lineRects)
                                         : qim::WrapTextByWords(m_pFont.get(), text, kWrapWidth, lines, lineRects);
    const float h = static_cast<float>(m_pFont->GetLineHeight());
    const vec2 position = GetPosition();
    const qim::sRectF rect = GetRect(-1);
    // The middle of the rectangle is the position's x, so the block is centred there whatever its
    // width.
    const float left = rect.x + rect.width / 2.0f - block.width / 2.0f + block.x;
    // Lines go downwards from the top one. Three lines of height 40 start at 20, -20 and -60 from
    // the position, so the block reaches from 60 above it to 60 below.
    float y = position.y + static_cast<float>(lines.size()) * h / 2.0f - h;
    const uint32_t base = GetColor();
    for (size_t i = 0; i < lines.size(); ++i, y -= h) {
        // A narrower line is indented by half the difference: 400 wide in a block of 600 starts
        // 100 further right.
        const float width = i < lineRects.size() ? lineRects[i].width : 0.0f;
        uint32_t color = base;
        batch->AddColoredText(m_pFont.get(), lines[i], vec2{left + (block.width - width) / 2.0f, y}, &color);
    }
}

void cComicsText::DrawEditor() { DrawEditorBox(GetBatch(), GetRect(-1), GetPosition(), "Comics Text"); }
