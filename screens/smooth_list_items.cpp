/*
 * Gives the rows of a scrolling list their height, drawing and reaction to the pointer. The
 * constructors work out a height from a font, a sprite frame or the caller, SetPosition and
 * SetSize then place the row, and Draw works from the stored rectangle, so a row must be placed
 * before it is drawn. Y grows upwards: a row's m_fY is its bottom edge. Check rows read one shared
 * style at each draw, so a style change reaches existing rows, while text and achievement rows
 * hold the font they were built with.
 */
#include "screens/smooth_list_items.h"

#include <algorithm>

#include "app/middle_services.h"
#include "engine/ctrl.h"
#include "scene/frame_animation.h"
#include "screens/ctrl_art.h"
#include "screens/fit_text.h"

namespace {

sSmoothListStyle g_Style;

// Where a text of the measured size goes in a box of w by h by the align
// bits: Right wins over Center, Top over Middle; else left and bottom.
qim::vec2 AlignedOffset(int32_t align, float w, float h, const qim::sTextRect& text) {
    // The offset runs from the box's bottom left corner. A 60 by 20 text in a 100 by 40 box gets
    // (40, 20) for right and top, (20, 10) for centre and middle, and (0, 0) without bits.
    qim::vec2 offset{0.0f, 0.0f};
    if (align & qim::ALIGN_RIGHT)
        offset.x = w - text.width;
    else if (align & qim::ALIGN_CENTER)
        offset.x = (w - text.width) / 2.0f;
    if (align & qim::ALIGN_TOP)
        offset.y = h - text.height;
    else if (align & qim::ALIGN_MIDDLE)
        offset.y = (h - text.height) / 2.0f;
    return offset;
}

// Follows the animation's current frame, so the result can change between calls if the frames
// differ in size.
float CurrentFrameHeight(const cSprite& sprite) {
    return GetSpriteFrameSize(sprite.m_Info, sprite.m_Animation.m_iFrame).y;
}

float CurrentFrameWidth(const cSprite& sprite) {
    return GetSpriteFrameSize(sprite.m_Info, sprite.m_Animation.m_iFrame).x;
}

} // namespace

sSmoothListStyle& GetSmoothListStyle() { return g_Style; }

// Assigns in place, so references from GetSmoothListStyle stay valid. The weak pointers become
// empty, and check rows show no text until a font is set again.
void ResetSmoothListStyle() { g_Style = sSmoothListStyle(); }

// The base item.

cSmoothListItemCtrl::~cSmoothListItemCtrl() = default;

void cSmoothListItemCtrl::Draw(qim::cRenderBatch*) {}

// A mask of 0 is always met.
bool cSmoothListItemCtrl::TestFlags(int32_t mask) const { return (m_iFlags & mask) == mask; }

// Kinds that don't override this can be neither selected nor disabled; the false tells the caller
// that nothing changed.
bool cSmoothListItemCtrl::SetFlags(int32_t, bool) { return false; }

qim::sRectF cSmoothListItemCtrl::GetRect() const { return qim::sRectF{m_fX, m_fY, m_fW, m_fH}; }

void cSmoothListItemCtrl::SetPosition(float x, float y) {
    m_fX = x;
    m_fY = y;
}

void cSmoothListItemCtrl::SetSize(float w, float h) {
    m_fW = w;
    m_fH = h;
}

std::string cSmoothListItemCtrl::GetName() const { return m_sName; }

void cSmoothListItemCtrl::SetName(const std::string& name) { m_sName = name; }

bool cSmoothListItemCtrl::HitTest(float, float) const { return false; }

void cSmoothListItemCtrl::Update(float) {}

int cSmoothListItemCtrl::OnMessage(int, intptr_t, intptr_t) { return 0; }

// Text.

cSmoothListTextCtrl::cSmoothListTextCtrl(const std::string& fontName, const std::string& text, int32_t align,
                                         int32_t spacing)
    : m_pFont(qim::FindFont(fontName)),
      m_sText(text),
      m_iAlign(align),
      m_iSpacing(spacing) {
    // Spacing 4 with a line height of 20 gives 28.
    if (m_pFont)
        m_fH = static_cast<float>(2 * spacing + m_pFont->GetLineHeight());
}

void cSmoothListTextCtrl::Draw(qim::cRenderBatch* batch) {
    if (!batch || !m_pFont || m_sText.empty())
        return;
    // The measured rectangle may not start at the draw point, so its x and y are subtracted below
    // to put the rectangle itself at the aligned spot.
    const qim::sTextRect r = qim::MeasureText(m_pFont.get(), m_sText, true);
    const qim::vec2 d = AlignedOffset(m_iAlign, m_fW, m_fH, r);
    batch->AddText(m_pFont.get(), m_sText,
                   qim::vec2{m_fX + d.x - r.x, m_fY + d.y + static_cast<float>(m_iSpacing) * 0.5f - r.y}, 0xFFFFFFFFu);
}

// Check.

namespace {

// Units kept free between a row's text and each end of the row.
const float kCheckTextMargin = 12.0f;

} // namespace

cSmoothListCheckCtrl::cSmoothListCheckCtrl(const std::string& text, float height, int32_t align)
    : m_sText(text),
      m_iAlign(align) {
    // The name starts as the text, but SetName changes only the name; the drawn text stays.
    m_sName = text;
    m_fH = height;
}

void cSmoothListCheckCtrl::Draw(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    const sSmoothListStyle& style = GetSmoothListStyle();
    const qim::sRectF rect = GetRect();
    // Drawn first so that the text lands on top, and before the font check, so a selected row
    // shows its frame even without a font.
    if (TestFlags(LIST_ITEM_SELECTED))
        batch->AddFrame(style.m_pFrameTexture.lock(), style.m_FrameUV, style.m_FrameUVBorder, rect, style.m_FrameBorder,
                        true, 0xFFFFFFFFu);
    const std::shared_ptr<qim::cFont> font = style.m_pFont.lock();
    const std::string shown = GetShownText();
    if (!font || shown.empty())
        return;
    // Measures the cut text, not the full one, so that alignment fits what is drawn.
    // GetShownTextRect repeats these steps and must change along with them.
    const qim::sTextRect r = qim::MeasureText(font.get(), shown, true);
    const qim::vec2 d = AlignedOffset(m_iAlign, m_fW, m_fH, r);
    const uint32_t color = TestFlags(LIST_ITEM_HOVERED) ? style.m_uHoverColor : style.m_uNormalColor;
    batch->AddText(font.get(), shown, qim::vec2{m_fX + d.x - r.x, m_fY + d.y - r.y}, color);
}

// Cut afresh on each call from the current width: a row 200 wide leaves 200 - 2 x 12 = 176 for the
// text.
std::string cSmoothListCheckCtrl::GetShownText() const {
    const std::shared_ptr<qim::cFont> font = GetSmoothListStyle().m_pFont.lock();
    if (!font || m_sText.empty())
        return std::string();
    // A name wider than its row is cut, never drawn past the list's edges.
    return FitText(font.get(), m_sText, m_fW - 2.0f * kCheckTextMargin);
}

qim::sRectF cSmoothListCheckCtrl::GetShownTextRect() const {
    const std::shared_ptr<qim::cFont> font = GetSmoothListStyle().m_pFont.lock();
    const std::string shown = GetShownText();
    if (!font || shown.empty())
        return qim::sRectF{m_fX, m_fY, 0.0f, 0.0f};
    const qim::sTextRect r = qim::MeasureText(font.get(), shown, true);
    const qim::vec2 d = AlignedOffset(m_iAlign, m_fW, m_fH, r);
    return qim::sRectF{m_fX + d.x, m_fY + d.y, r.width, r.height};
}

bool cSmoothListCheckCtrl::SetFlags(int32_t mask, bool on) {
    // Setting a bit that is already set reports no change, which lets a caller skip its
    // notification.
    if (TestFlags(mask) == on)
        return false;
    // Blocks deselecting as well as selecting. Disabling a selected row gives flags 8 + 2 = 10,
    // and bit 8 stays until the row is enabled again.
    if (mask == LIST_ITEM_SELECTED && TestFlags(LIST_ITEM_DISABLED))
        return false;
    if (on)
        m_iFlags |= mask;
    else
        m_iFlags &= ~mask;
    return true;
}

bool cSmoothListCheckCtrl::HitTest(float x, float y) const { return qim::IsInsideRect(GetRect(), x, y); }

// Writes the bit directly instead of through SetFlags, so no change is reported and disabled rows
// light up too. The test uses the rectangle as last placed.
void cSmoothListCheckCtrl::Update(float) {
    const qim::vec2 cursor = GetMiddleServices()->GetCursorPosition();
    if (HitTest(cursor.x, cursor.y))
        m_iFlags |= LIST_ITEM_HOVERED;
    else
        m_iFlags &= ~LIST_ITEM_HOVERED;
}

// Image.

cSmoothListImageCtrl::cSmoothListImageCtrl(const std::string& spriteName, int32_t margin) : m_iMargin(margin) {
    // Must come before the height, which is read from the loaded sprite's frame: margin 5 and a
    // frame 40 high give 50. Later frames don't alter it.
    m_Sprite.Init(spriteName, ANIMATION_LOOP, true);
    m_fH = static_cast<float>(2 * margin) + CurrentFrameHeight(m_Sprite);
}

void cSmoothListImageCtrl::Draw(qim::cRenderBatch* batch) {
    m_Sprite.Draw(batch, qim::vec2{m_fX + m_fW / 2.0f, m_fY + m_fH / 2.0f + static_cast<float>(m_iMargin)},
                  0xFFFFFFFFu);
}

void cSmoothListImageCtrl::Update(float dt) { m_Sprite.m_Animation.Advance(dt); }

// Achievement.

cSmoothListAchieveCtrl::cSmoothListAchieveCtrl(const std::string& iconName, const std::string& fontName,
                                               const std::string& text, int32_t wrapWidth, bool centred)
    : m_bCentred(centred),
      m_pFont(qim::FindFont(fontName)) {
    // The icon is loaded first because its width narrows the text: a wrap width of 300 and an icon
    // 64 wide leave 300 - 64 - 10 = 226.
    m_Icon.Init(iconName, ANIMATION_LOOP, true);
    m_fH = CurrentFrameHeight(m_Icon);
    if (m_pFont) {
        const float width = static_cast<float>(wrapWidth) - CurrentFrameWidth(m_Icon) - 10.0f;
        qim::WrapText(m_pFont.get(), text, width, m_vLines, m_vLineRects);
        m_fH = std::max(m_fH, static_cast<float>(m_vLines.size()) * static_cast<float>(m_pFont->GetLineHeight()));
    }
    // Added after the larger of icon and text is chosen: an icon 64 high beside three lines of 20
    // gives 64 + 10 = 74.
    m_fH += 10.0f;
}

void cSmoothListAchieveCtrl::Draw(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    m_Icon.Draw(batch, qim::vec2{m_fX, m_fY + m_fH - CurrentFrameHeight(m_Icon) - 5.0f}, 0xFFFFFFFFu);
    if (!m_pFont)
        return;
    const float lineHeight = static_cast<float>(m_pFont->GetLineHeight());
    // The gap of 10 matches the one taken off the wrap width in the constructor; change both
    // together.
    const float x0 = m_fX + CurrentFrameWidth(m_Icon) + 10.0f;
    // Lines go from the top down, so y falls: in a row 74 high at y 0 with lines of 20 they stand
    // at 54, 34 and 14.
    float yy = m_fY + m_fH - lineHeight;
    for (size_t i = 0; i < m_vLines.size() && i < m_vLineRects.size(); ++i) {
        const qim::sTextRect& r = m_vLineRects[i];
        const float x = m_bCentred ? x0 + r.x + (m_fW - r.width) / 2.0f : x0 - r.x;
        // Set anew inside the loop, so each line starts white whatever the call before left in the
        // variable.
        uint32_t color = 0xFFFFFFFFu;
        batch->AddColoredText(m_pFont.get(), m_vLines[i], qim::vec2{x, yy}, &color);
        yy -= lineHeight;
    }
}

void cSmoothListAchieveCtrl::Update(float dt) { m_Icon.m_Animation.Advance(dt); }
