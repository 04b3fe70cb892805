/*
 * Draws the items of the extra lists and turns pointer messages into actions. An item finds which
 * of its parts lies under the pointer, sItemPointer reports a part once it has been pressed and
 * released, and the item then checks an entry, plays a track or opens a window. The results go
 * into one shared state, which holds the checked entries, the chosen entry and the playing track.
 * Buttons have no layout of their own: their items place them anew before drawing and before hit
 * testing, so that they follow the item.
 */
#include "screens/extra_items.h"

#include <algorithm>
#include <cmath>

#include "app/format_string.h"
#include "app/level_results.h"
#include "app/middle.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/window.h"
#include "screens/ctrl_art.h"

namespace {

const char kItemFont[] = "ArialRegular18";
const uint32_t kCaptionColor = 0xFF185560u;
const uint32_t kPressedTint = 0xFFC8E6E6u;
const uint32_t kWhite = 0xFFFFFFFFu;
const float kCellGap = 6.0f;
// Between a starting resource's picture and its amount.
const float kAmountGap = 6.0f;

float FrameWidth(const cSprite& sprite) { return GetSpriteFrameSize(sprite.m_Info, sprite.m_Animation.m_iFrame).x; }
float FrameHeight(const cSprite& sprite) { return GetSpriteFrameSize(sprite.m_Info, sprite.m_Animation.m_iFrame).y; }
// Half a frame side as the hit tests take it: truncated to whole units.
float HalfOf(float side) { return static_cast<float>(static_cast<int>(side / 2.0f)); }

float PointerX(intptr_t b) { return static_cast<float>(qim::UnpackGuiX(b)); }
float PointerY(intptr_t b) { return static_cast<float>(qim::UnpackGuiY(b)); }

// The edges do not count, so a point on the border between two touching items belongs to neither.
bool StrictlyInside(const qim::sRectF& r, float x, float y) {
    return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
}

// The caption of the extra items: centred over the item, moved by the
// offset, at the kind's height k above the item's bottom.
void DrawItemCaption(qim::cRenderBatch* batch, const qim::cFont* font, const std::string& text, const qim::sRectF& item,
                     float offset, float k) {
    if (!batch || !font || text.empty())
        return;
    const qim::sTextRect r = qim::MeasureText(font, text, true);
    uint32_t color = kCaptionColor;
    // Taking off r.x and r.y cancels the offset of the measured box, so the box itself lands on
    // the wanted spot. For an item at x = 100 that is 400 wide, a text 80 wide with offset 0
    // starts at 100 + 320 / 2 = 260.
    batch->AddColoredText(font, text,
                          qim::vec2{item.x + (item.width - r.width) / 2.0f + offset - r.x, item.y + k - r.y}, &color);
}

// The two buttons stand on the same spot and exactly one is visible after this call. A hidden
// button cannot be hit, which is why an entry is pushed without a search for a duplicate: checking
// it again needs the "off" button to be back first.
void Check(CustomButton& off, CustomButton& on, int32_t entry, bool checked) {
    off.m_bVisible = !checked;
    on.m_bVisible = checked;
    if (checked)
        GetExtraContentState().m_vChecked.push_back(entry);
    else
        UncheckEntry(entry);
}

void ShowWindow(const std::string& name) {
    if (g_pMiddle)
        g_pMiddle->ShowWindow(name, WINDOW_MODE_MENU);
}

} // namespace

sExtraContentState& GetExtraContentState() {
    // Created on the first call and then shared by all items and windows that ask for it; callers
    // get a reference, so their changes are seen by everyone.
    static sExtraContentState s_State;
    return s_State;
}

void UncheckEntry(int32_t entry) {
    std::vector<int32_t>& checked = GetExtraContentState().m_vChecked;
    auto it = std::find(checked.begin(), checked.end(), entry);
    // An entry that is not in the list is passed over.
    if (it != checked.end())
        checked.erase(it);
}

void StopPlayingTrack() {
    sExtraContentState& state = GetExtraContentState();
    if (state.m_pPlayingItem)
        state.m_pPlayingItem->Stop();
    state.m_pPlayingItem = nullptr;
}

// The button.

CustomButton::CustomButton(const std::string& spriteName, int32_t id) : m_iId(id) {
    m_Sprite.Init(spriteName, ANIMATION_STOPPED, true);
}

// Frame 0 is the button at rest, 2 the hovered and 3 the pressed one. A sprite with fewer frames
// uses its last: with two frames both states show frame 1. A sprite without frames gives last =
// -1, which the max below brings back to 0. The frame is set even for a hidden button, since
// HitTest takes its size from it.
void CustomButton::Draw(qim::cRenderBatch* batch, int32_t hovered, int32_t pressed) {
    const int32_t last = m_Sprite.m_Info.m_iFrameCount - 1;
    int32_t frame = 0;
    if (hovered == m_iId && pressed == m_iId)
        frame = std::min(last, 3);
    else if (hovered == m_iId)
        frame = std::min(last, 2);
    m_Sprite.m_Animation.m_iFrame = std::max(frame, 0);
    if (m_bVisible && batch)
        m_Sprite.Draw(batch, qim::vec2{m_fX, m_fY}, kWhite);
}

// The position is the button's centre, and half the size is cut to whole units: a frame 25 wide is
// hit at less than 12 units to either side. Hidden buttons answer -1, which lets two buttons share
// one place.
int32_t CustomButton::HitTest(float x, float y) const {
    if (!m_bVisible)
        return -1;
    const qim::vec2 size = GetSpriteFrameSize(m_Sprite.m_Info, m_Sprite.m_Animation.m_iFrame);
    return std::fabs(x - m_fX) < HalfOf(size.x) && std::fabs(y - m_fY) < HalfOf(size.y) ? m_iId : -1;
}

// Answers a part only on the release, and only if the press was on the same part; every other
// message gives -1. Moving to another part drops the press, and coming back does not restore it.
int32_t sItemPointer::Follow(int msg, int32_t partUnderPointer) {
    switch (msg) {
    case qim::WMSG_POINTER_MOVED:
    case qim::WMSG_POINTER_ENTERED:
        if (m_iPressed != partUnderPointer)
            m_iPressed = -1;
        m_iHovered = partUnderPointer;
        return -1;
    case qim::WMSG_LEFT_DOWN:
        // The press takes the part found by the last move, not the argument, so a move or enter
        // message has to come before it.
        m_iPressed = m_iHovered;
        return -1;
    case qim::WMSG_LEFT_UP: {
        // With nothing hovered and nothing pressed both are -1, and -1 is the answer.
        const int32_t part = m_iPressed == m_iHovered ? m_iPressed : -1;
        m_iPressed = -1;
        return part;
    }
    case qim::WMSG_POINTER_LEFT:
        m_iHovered = -1;
        m_iPressed = -1;
        return -1;
    default:
        return -1;
    }
}

// Art.

cArtConceptImageCtrl::cArtConceptImageCtrl(int32_t margin, bool interactive, const std::string& spriteName)
    : cSmoothListImageCtrl(spriteName, margin),
      m_CheckOff("checkoff_bt", PART_CHECK_OFF),
      m_CheckOn("checkon_bt", PART_CHECK_ON),
      m_bInteractive(interactive),
      m_bShowsPreview(spriteName.empty()) {
    // An interactive item starts unchecked, with only the "off" button showing; any other item
    // shows neither button.
    m_CheckOff.m_bVisible = interactive;
    m_CheckOn.m_bVisible = false;
    if (interactive)
        m_Highlight.Init("art_iconback", ANIMATION_LOOP, true);
    const qim::cTexturePtr& preview = GetExtraContentState().m_pPreview;
    // An item without a sprite name shows the shared preview texture and takes its height from it,
    // so the texture has to be in the state before the item is made.
    if (m_bShowsPreview && preview)
        m_fH = static_cast<float>(preview->GetHeight());
}

void cArtConceptImageCtrl::PlaceButtons() {
    // Both buttons get the same place, 100 units from the left edge at half height; only one of
    // them is visible at a time.
    for (CustomButton* button : {&m_CheckOff, &m_CheckOn}) {
        button->m_fX = m_fX + 100.0f;
        button->m_fY = m_fY + m_fH / 2.0f;
    }
}

int32_t cArtConceptImageCtrl::PartAt(float x, float y) const {
    // The buttons are asked before the picture, so they win where they overlap it. The picture is
    // tested by x alone.
    int32_t part = m_CheckOff.HitTest(x, y);
    if (part == -1)
        part = m_CheckOn.HitTest(x, y);
    if (part == -1 && std::fabs(x - (m_fX + m_fW / 2.0f)) < HalfOf(FrameWidth(GetSprite())))
        part = PART_PICTURE;
    return part;
}

void cArtConceptImageCtrl::Draw(qim::cRenderBatch* batch) {
    cSmoothListImageCtrl::Draw(batch);
    PlaceButtons();
    m_CheckOff.Draw(batch, m_Pointer.m_iHovered, m_Pointer.m_iPressed);
    m_CheckOn.Draw(batch, m_Pointer.m_iHovered, m_Pointer.m_iPressed);
    if (!batch)
        return;
    // The highlight goes away while the picture is held down, which is the only sign of the press.
    if (m_bInteractive && m_Pointer.m_iHovered == PART_PICTURE && m_Pointer.m_iPressed != PART_PICTURE)
        m_Highlight.Draw(batch, qim::vec2{m_fX + m_fW / 2.0f, m_fY + m_fH / 2.0f}, kWhite);
    const qim::cTexturePtr& preview = GetExtraContentState().m_pPreview;
    if (m_bShowsPreview && preview)
        batch->AddQuad(
            preview, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f},
            qim::sRectF{m_fX, m_fY, static_cast<float>(preview->GetWidth()), static_cast<float>(preview->GetHeight())},
            kWhite);
}

bool cArtConceptImageCtrl::HitTest(float x, float y) const { return StrictlyInside(GetRect(), x, y); }

int cArtConceptImageCtrl::OnMessage(int msg, intptr_t, intptr_t b) {
    if (!m_bInteractive)
        return 0;
    // The buttons stand where the item was last laid out.
    PlaceButtons();
    // A leaving pointer has no part under it, so its message is not read as a position.
    const int32_t under = msg == qim::WMSG_POINTER_LEFT ? -1 : PartAt(PointerX(b), PointerY(b));
    switch (m_Pointer.Follow(msg, under)) {
    case PART_CHECK_OFF:
        Check(m_CheckOff, m_CheckOn, m_iEntryIndex, true);
        break;
    case PART_CHECK_ON:
        Check(m_CheckOff, m_CheckOn, m_iEntryIndex, false);
        break;
    case PART_PICTURE:
        // Stored before the window is shown, so the choice is already in place when it opens.
        GetExtraContentState().m_iChosenEntry = m_iEntryIndex;
        ShowWindow("imagePreview");
        break;
    default:
        break;
    }
    return 0;
}

// Soundtrack.

cSoundTrackItemCtrl::cSoundTrackItemCtrl(const std::string& title)
    : m_CheckOff("checkoff_bt", PART_CHECK_OFF),
      m_CheckOn("checkon_bt", PART_CHECK_ON),
      m_Play("play_bt", PART_PLAY),
      m_Pause("pause_bt", PART_PAUSE),
      m_sTitle(title),
      m_pFont(qim::FindFont(kItemFont)) {
    // A new row is unchecked and silent, so "off" and "play" are the visible buttons of the two
    // pairs.
    m_CheckOn.m_bVisible = false;
    m_Pause.m_bVisible = false;
    m_Back.Init("Song_bg", ANIMATION_STOPPED, true);
    m_fH = FrameHeight(m_Back);
}

cSoundTrackItemCtrl::~cSoundTrackItemCtrl() {
    // The list going away must not leave the state pointing here.
    if (GetExtraContentState().m_pPlayingItem == this)
        StopPlayingTrack();
}

void cSoundTrackItemCtrl::PlaceButtons() {
    // Each pair shares one place: the check buttons 146 units from the left edge, play and pause
    // 452.
    const float cy = m_fY + m_fH / 2.0f;
    for (CustomButton* button : {&m_CheckOff, &m_CheckOn}) {
        button->m_fX = m_fX + 146.0f;
        button->m_fY = cy;
    }
    for (CustomButton* button : {&m_Play, &m_Pause}) {
        button->m_fX = m_fX + 452.0f;
        button->m_fY = cy;
    }
}

int32_t cSoundTrackItemCtrl::PartAt(float x, float y) const {
    // Hidden buttons answer -1, so of each pair only the visible one can be found.
    for (const CustomButton* button : {&m_CheckOff, &m_CheckOn, &m_Play, &m_Pause}) {
        const int32_t part = button->HitTest(x, y);
        if (part != -1)
            return part;
    }
    return -1;
}

void cSoundTrackItemCtrl::Draw(qim::cRenderBatch* batch) {
    if (batch)
        m_Back.Draw(batch, qim::vec2{m_fX + m_fW / 2.0f, m_fY + m_fH / 2.0f}, kWhite);
    // Placed on each draw, because the list may have moved the item since the last one.
    PlaceButtons();
    for (CustomButton* button : {&m_CheckOff, &m_CheckOn, &m_Play, &m_Pause})
        button->Draw(batch, m_Pointer.m_iHovered, m_Pointer.m_iPressed);
    DrawCaption(batch, m_sTitle, 6.0f);
}

void cSoundTrackItemCtrl::DrawCaption(qim::cRenderBatch* batch, const std::string& text, float offset) {
    DrawItemCaption(batch, m_pFont.get(), text, GetRect(), offset, 20.0f);
}

bool cSoundTrackItemCtrl::HitTest(float x, float y) const { return StrictlyInside(GetRect(), x, y); }

void cSoundTrackItemCtrl::Update(float dt) { m_Back.m_Animation.Advance(dt); }

// Resets the buttons and ends the sound but leaves m_pPlayingItem alone; the callers clear it or
// put another item in its place.
void cSoundTrackItemCtrl::Stop() {
    m_Pause.m_bVisible = false;
    m_Play.m_bVisible = true;
    sExtraContentState& state = GetExtraContentState();
    if (state.m_pPlayingSound) {
        state.m_pPlayingSound->StopAndDelete();
        // Cleared right after the sound is deleted, so that a second Stop finds nothing to end.
        state.m_pPlayingSound = nullptr;
    }
}

int cSoundTrackItemCtrl::OnMessage(int msg, intptr_t, intptr_t b) {
    PlaceButtons();
    const int32_t under = msg == qim::WMSG_POINTER_LEFT ? -1 : PartAt(PointerX(b), PointerY(b));
    sExtraContentState& state = GetExtraContentState();
    switch (m_Pointer.Follow(msg, under)) {
    case PART_CHECK_OFF:
        Check(m_CheckOff, m_CheckOn, m_iEntryIndex, true);
        break;
    case PART_CHECK_ON:
        Check(m_CheckOff, m_CheckOn, m_iEntryIndex, false);
        break;
    case PART_PLAY:
        m_Pause.m_bVisible = true;
        m_Play.m_bVisible = false;
        // The other track must be stopped before the state is overwritten. Stop ends whatever
        // sound the state holds, so in the opposite order it would end the new track and the old
        // one would be lost.
        if (state.m_pPlayingItem && state.m_pPlayingItem != this)
            state.m_pPlayingItem->Stop();
        state.m_pPlayingItem = this;
        // The entry index names the sound: entry 3 plays "soundtrack3". The list's owner must
        // therefore have set it before a click arrives.
        state.m_pPlayingSound = qim::PlaySoundLooped(FormatString("soundtrack%i", m_iEntryIndex));
        // A track of the soundtrack is music to the player: the music's
        // volume governs it, 0 silencing it as it silences the music.
        if (state.m_pPlayingSound)
            state.m_pPlayingSound->SetVolume(qim::GetMusicVolume());
        break;
    case PART_PAUSE:
        Stop();
        // Stop does not do this, and a pointer left here would name a silent item as the playing
        // one.
        state.m_pPlayingItem = nullptr;
        break;
    default:
        break;
    }
    return 0;
}

// Group.

cSmoothListImageGroupCtrl::cSmoothListImageGroupCtrl(const std::string& targetWindow, const std::string& highlight,
                                                     const std::string& fontName, const std::string& caption0,
                                                     const std::string& caption1, const std::string& caption2,
                                                     const std::string& icon0, const std::string& icon1,
                                                     const std::string& icon2, const std::string& back, int32_t count)
    : m_pFont(qim::FindFont(fontName)),
      m_asCaptions{caption0, caption1, caption2},
      m_iCount(std::max(1, std::min(count, 3))),
      m_sTarget(targetWindow) {
    m_Back.Init(back, ANIMATION_LOOP, true);
    m_Highlight.Init(highlight, ANIMATION_LOOP, true);
    const std::string icons[3] = {icon0, icon1, icon2};
    // All three icons are set up whatever the count, which is held between 1 and 3; drawing and
    // hit testing use only the first m_iCount cells.
    for (int k = 0; k < 3; ++k)
        m_aIcons[k].Init(icons[k], ANIMATION_LOOP, true);
    m_Lock.Init("lvliconlock", ANIMATION_LOOP, true);
    // Room for the back picture, the margin twice and two lines of text: a margin of 5, a back 100
    // high and lines of 20 give 10 + 100 + 40 = 150.
    m_fH = static_cast<float>(2 * m_iMargin) + FrameHeight(m_Back);
    if (m_pFont)
        m_fH += 2.0f * static_cast<float>(m_pFont->GetLineHeight());
}

float cSmoothListImageGroupCtrl::BackWidth() const { return FrameWidth(m_Back); }

// Only rows that lead to the level guide have locks. The entry index is set after construction, so
// the lock is looked up when needed and not stored.
bool cSmoothListImageGroupCtrl::IsCellLocked(int32_t cell) const {
    return m_sTarget == "levelGuide" && IsLevelIndexLocked(m_iEntryIndex + cell);
}

// Cells stand a back's width plus the gap apart, around the middle of the item. With a back 100
// wide and the middle at 300 the centres are 194, 300 and 406, each hit at less than 50 units; x =
// 247 lies in the gap and gives -1. Cells past the count are not tested, and y plays no part.
int32_t cSmoothListImageGroupCtrl::CellAt(float x) const {
    const float b = BackWidth();
    const float half = HalfOf(b);
    const float c = m_fX + m_fW / 2.0f;
    if (m_iCount > 2 && std::fabs(x - (c + b + kCellGap)) < half)
        return 2;
    if (m_iCount > 1 && std::fabs(x - c) < half)
        return 1;
    if (std::fabs(x - (c - (b + kCellGap))) < half)
        return 0;
    return -1;
}

void cSmoothListImageGroupCtrl::Draw(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    const float b = BackWidth();
    const float a = m_fY + m_fH / 2.0f + static_cast<float>(m_iMargin);
    const float c = m_fX + m_fW / 2.0f;
    const float cellX[3] = {c - (b + kCellGap), c, c + b + kCellGap};
    // Measured from the item's middle, as the caption helper expects, and cut to whole units.
    const float offsets[3] = {static_cast<float>(static_cast<int>(-b)), 0.0f, static_cast<float>(static_cast<int>(b))};
    // Within a cell the order is back, icon, lock, highlight, caption, each drawn over the one
    // before.
    for (int k = m_iCount - 1; k >= 0; --k) {
        const bool hovered = m_Pointer.m_iHovered == k;
        const bool pressed = m_Pointer.m_iPressed == k;
        m_Back.Draw(batch, qim::vec2{cellX[k], a}, kWhite);
        // A held cell is tinted, while a merely hovered one gets the highlight below, so the two
        // never show together.
        m_aIcons[k].Draw(batch, qim::vec2{cellX[k], a + 2.0f}, hovered && pressed ? kPressedTint : kWhite);
        if (IsCellLocked(k))
            m_Lock.Draw(batch, qim::vec2{cellX[k], a + 2.0f}, kWhite);
        if (hovered && !pressed)
            m_Highlight.Draw(batch, qim::vec2{cellX[k], a + 2.0f}, kWhite);
        DrawCaption(batch, m_asCaptions[k], offsets[k]);
    }
}

void cSmoothListImageGroupCtrl::DrawCaption(qim::cRenderBatch* batch, const std::string& text, float offset) {
    DrawItemCaption(batch, m_pFont.get(), text, GetRect(), offset, -10.0f);
}

bool cSmoothListImageGroupCtrl::HitTest(float x, float y) const { return StrictlyInside(GetRect(), x, y); }

void cSmoothListImageGroupCtrl::Update(float dt) {
    m_Back.m_Animation.Advance(dt);
    m_Highlight.m_Animation.Advance(dt);
    for (cSprite& icon : m_aIcons)
        icon.m_Animation.Advance(dt);
}

int cSmoothListImageGroupCtrl::OnMessage(int msg, intptr_t, intptr_t b) {
    const int32_t under = msg == qim::WMSG_POINTER_LEFT ? -1 : CellAt(PointerX(b));
    const int32_t cell = m_Pointer.Follow(msg, under);
    if (cell < 0)
        return 0;
    // The row's first entry plus the cell: cell 1 of the row that starts at 48 chooses 49. It is
    // stored before the window is shown, and for a locked cell too, which then opens nothing.
    GetExtraContentState().m_iChosenEntry = m_iEntryIndex + cell;
    if (!m_sTarget.empty() && !IsCellLocked(cell))
        ShowWindow(m_sTarget);
    return 0;
}

// Starting resources.

cStartingResourceItemCtrl::cStartingResourceItemCtrl() : m_pFont(qim::FindFont(kItemFont)) {
    const char* const sprites[5] = {"wood_big", "food_big", "gas_big", "money_big", "boneres_big"};
    m_aSprites[0].Init(sprites[0], ANIMATION_LOOP, true);
    for (int i = 1; i < 5; ++i)
        m_aSprites[i].Init(sprites[i], ANIMATION_LOOP, false);
    // The order follows the AMOUNT_ constants, by which Draw looks the texts up; it is not the
    // order of the sprites above.
    const char* const globals[AMOUNT_COUNT] = {"start_wood", "start_food", "start_bone", "start_money", "start_gas"};
    // Read once, when the item is made, and cut to whole numbers: 150.7 shows as "150". Later
    // changes of the script values do not reach this item.
    for (int i = 0; i < AMOUNT_COUNT; ++i)
        m_asAmounts[i] = FormatString("%i", static_cast<int>(qim::GetScriptFloat(globals[i], 0.0f)));
    // The first sprite alone decides the height, at twice its frame.
    m_fH = 2.0f * FrameHeight(m_aSprites[0]);
}

qim::vec2 cStartingResourceItemCtrl::OffsetPoint(float x, float y, float dy) const { return qim::vec2{x, y + dy}; }

void cStartingResourceItemCtrl::Draw(qim::cRenderBatch* batch) {
    if (!batch)
        return;
    const float a = m_fY + m_fH / 2.0f;
    // The five in a row of 100 units a slot, the row centred in the item
    // whatever the list's width; each amount stands right of its picture.
    const float x0 = m_fX + m_fW / 2.0f - 220.0f;
    // Sprite order: wood, food, gas, money, bone.
    const struct {
        float m_fDx, m_fDy;
        // Links a sprite to its amount, since the two arrays are ordered differently; a new
        // resource needs its entry in both and here.
        int m_iAmount;
    } places[5] = {{0.0f, 0.0f, AMOUNT_WOOD},
                   {100.0f, -5.0f, AMOUNT_FOOD},
                   {200.0f, -3.0f, AMOUNT_GAS},
                   {300.0f, 0.0f, AMOUNT_MONEY},
                   {400.0f, 3.0f, AMOUNT_BONE}};
    for (int i = 0; i < 5; ++i) {
        // In an item at x = 0 that is 800 wide, x0 is 400 - 220 = 180 and the pictures stand at
        // 180, 280, 380, 480 and 580.
        const float cx = x0 + places[i].m_fDx;
        m_aSprites[i].Draw(batch, qim::vec2{cx, a + places[i].m_fDy}, kWhite);
        const std::string& text = m_asAmounts[places[i].m_iAmount];
        const float tw = m_pFont && !text.empty() ? qim::MeasureText(m_pFont.get(), text, true).width : 0.0f;
        const float left = cx + HalfOf(FrameWidth(m_aSprites[i])) + kAmountGap;
        // The caption helper centres its text, so the wanted left edge is turned into an offset
        // between the centres. In that same item, a picture 60 wide at 180 gives left = 180 + 30 +
        // 6 = 216; a text 40 wide then has the offset 216 + 20 - 400 = -164, and the helper puts
        // it at 380 - 164 = 216.
        DrawCaption(batch, text, left + tw / 2.0f - (m_fX + m_fW / 2.0f));
    }
}

void cStartingResourceItemCtrl::DrawCaption(qim::cRenderBatch* batch, const std::string& text, float offset) {
    // Upright in the middle of the row, beside the pictures.
    const float th = m_pFont && !text.empty() ? qim::MeasureText(m_pFont.get(), text, true).height : 0.0f;
    // Half of the height left over goes above the text: an item 100 high with a text 20 high gives
    // 40.
    DrawItemCaption(batch, m_pFont.get(), text, GetRect(), offset, (m_fH - th) / 2.0f);
}

void cStartingResourceItemCtrl::Update(float dt) {
    for (cSprite& sprite : m_aSprites)
        sprite.m_Animation.Advance(dt);
}
