/*
 * Keeps a column of items of differing heights inside a clipped rectangle and lets the player
 * scroll, hover and select. Refresh is the centre: it places each item from the top down, and
 * works out the visible range and the scroll limit that drawing, hit tests and SetScrollPos then
 * rely on. Whatever changes the items, the rectangle or the scroll position must therefore be
 * followed by Refresh, which does nothing while automatic layout is off. The list owns its items
 * and deletes them, while the hovered item is only a borrowed pointer that must be dropped before
 * its item goes.
 */
#include "screens/smooth_list_ctrl.h"

#include <algorithm>
#include <limits>

#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "screens/ctrl_selection.h"

cSmoothListCtrl::cSmoothListCtrl(qim::cWindow* owner, const std::string& name)
    : cRectCtrl(owner, name),
      m_uFirstVisible(0),
      m_uLastVisible(0),
      m_fScrollPos(0.0f),
      m_fScrollMax(0.0f),
      m_bMultiselect(false),
      m_bAutoLayout(true),
      m_pHovered(nullptr) {
    m_vItems.reserve(128);
    // A starting size, so that layout has something to work with until SetRect is called.
    m_Rect = qim::sRectF{0.0f, 0.0f, 128.0f, 128.0f};
}

cSmoothListCtrl::~cSmoothListCtrl() {
    m_pHovered = nullptr;
    for (cSmoothListItemCtrl* item : m_vItems)
        delete item;
}

void cSmoothListCtrl::Render() {
    qim::cRenderBatch* batch = qim::GetCtrlBatch();
    if (!batch)
        return;
    // What is already batched must be drawn before the clip changes, or it would be cut to this
    // list; the flush after the loop likewise draws the items while the clip still holds.
    batch->Flush();
    batch->Clear();
    qim::SetClipRect(m_Rect);
    const unsigned int end = GetVisibleEnd();
    for (unsigned int i = m_uFirstVisible; i < end; ++i)
        m_vItems[i]->Draw(batch);
    batch->Flush();
    batch->Clear();
    qim::SetClipRect(qim::sRectF{0.0f, 0.0f, 0.0f, 0.0f});
}

int cSmoothListCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    const float x = static_cast<float>(qim::UnpackGuiX(b));
    const float y = static_cast<float>(qim::UnpackGuiY(b));
    switch (msg) {
    case qim::WMSG_TICK: {
        const float dt = static_cast<float>(a) / 1000.0f;
        for (cSmoothListItemCtrl* item : m_vItems)
            item->Update(dt);
        // Laid out again on every tick, so a height that an item changed in its Update takes
        // effect at once.
        Refresh();
        break;
    }
    case qim::WMSG_POINTER_MOVED:
    case qim::WMSG_POINTER_ENTERED:
        for (unsigned int i = m_uFirstVisible; i < GetVisibleEnd(); ++i) {
            cSmoothListItemCtrl* item = m_vItems[i];
            if (!item->HitTest(x, y))
                continue;
            // The old item hears of the pointer leaving before the new one hears of it entering.
            // Where no item is hit the hovered one stays as it is, until another is hit or the
            // pointer leaves the list.
            if (item != m_pHovered) {
                if (m_pHovered)
                    m_pHovered->OnMessage(qim::WMSG_POINTER_LEFT, a, b);
                item->OnMessage(qim::WMSG_POINTER_ENTERED, a, b);
                m_pHovered = item;
            }
            m_pHovered->OnMessage(qim::WMSG_POINTER_MOVED, a, b);
        }
        break;
    case qim::WMSG_LEFT_DOWN:
        // Selecting notifies the window, which may refill the list: the
        // loop re-reads the range and the count every round.
        for (unsigned int i = m_uFirstVisible; i < GetVisibleEnd(); ++i) {
            cSmoothListItemCtrl* item = m_vItems[i];
            if (!item->HitTest(x, y))
                continue;
            item->OnMessage(msg, a, b);
            // The item may have been deleted during its own message, so its place in the list is
            // checked before it is used again.
            if (i >= GetItemCount() || m_vItems[i] != item)
                break;
            // With single selection a click on the selected item changes nothing, so a choice
            // can't be clicked away. With multiselect the click toggles it.
            const bool selected = item->TestFlags(LIST_ITEM_SELECTED);
            if (!m_bMultiselect && selected)
                break;
            SelectItem(i, !selected, true);
        }
        break;
    case qim::WMSG_LEFT_UP:
        for (unsigned int i = m_uFirstVisible; i < GetVisibleEnd(); ++i)
            if (m_vItems[i]->HitTest(x, y))
                m_vItems[i]->OnMessage(msg, a, b);
        break;
    case qim::WMSG_POINTER_LEFT:
        if (m_pHovered)
            m_pHovered->OnMessage(msg, a, b);
        m_pHovered = nullptr;
        break;
    default:
        break;
    }
    return cRectCtrl::OnCtrlMessage(msg, a, b);
}

void cSmoothListCtrl::Refresh() {
    if (!m_bAutoLayout)
        return;
    // Larger y is higher up, and scrolling lifts the items. Take a list at y 100 with height 200,
    // six items of 50 and a scroll of 50: the top starts at 350, item 0 lies at 300 to 350 and
    // only touches the edge, so items 1 to 4 are visible and the scroll limit is 300 - 200 = 100.
    float top = m_Rect.y + m_Rect.height + m_fScrollPos;
    float total = 0.0f;
    unsigned int first = std::numeric_limits<unsigned int>::max();
    unsigned int last = 0;
    bool hoveredFound = false;
    for (unsigned int i = 0; i < GetItemCount(); ++i) {
        cSmoothListItemCtrl* item = m_vItems[i];
        hoveredFound = hoveredFound || item == m_pHovered;
        const float height = item->GetRect().height;
        item->SetSize(m_Rect.width, height);
        top -= height;
        item->SetPosition(m_Rect.x, top);
        total += height;
        if (Overlaps(item->GetRect())) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }
    // When no item overlaps, both ends of the range become 0 instead of the marker value, which
    // would be useless as an index.
    if (first == std::numeric_limits<unsigned int>::max())
        first = last;
    m_uFirstVisible = first;
    m_uLastVisible = last;
    m_fScrollMax = std::max(0.0f, total - m_Rect.height);
    // Compared by address only, so this also works for an item that is no longer in the list.
    if (!hoveredFound)
        m_pHovered = nullptr;
}

// Only the border is taken; the rectangle and the last argument are ignored. It goes into the
// style that GetSmoothListStyle returns, as do the texture, colours and font set below.
void cSmoothListCtrl::SetFrame(float, float, float, float, float borderX, float borderY, int) {
    GetSmoothListStyle().m_FrameBorder = qim::vec2{borderX, borderY};
}

void cSmoothListCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int) {
    sSmoothListStyle& style = GetSmoothListStyle();
    style.m_FrameUV = qim::sRectF{u, v, w, h};
    style.m_FrameUVBorder = qim::vec2{borderU, borderV};
}

void cSmoothListCtrl::SetTexture(const std::string& textureName, int) {
    GetSmoothListStyle().m_pFrameTexture = qim::FindTexture(textureName);
}

void cSmoothListCtrl::SetColor(float r, float g, float b, int variant) {
    const uint32_t color = qim::MakeCtrlColor(r, g, b);
    // Bit 2 of the variant picks the normal colour, so 2 and 3 set that one while 0, 1 and 4 set
    // the hover colour.
    if (variant & 2)
        GetSmoothListStyle().m_uNormalColor = color;
    else
        GetSmoothListStyle().m_uHoverColor = color;
}

void cSmoothListCtrl::SetFont(const std::string& fontName, int) {
    GetSmoothListStyle().m_pFont = qim::FindFont(fontName);
}

const char* cSmoothListCtrl::GetClassName() const { return "cSmoothListCtrl"; }

// From here on the list owns the item. A negative index or one past the end appends: with three
// items, -1 and 3 both add at the end, and 1 puts the item before the old second one.
cSmoothListItemCtrl* cSmoothListCtrl::InsertItem(int index, cSmoothListItemCtrl* item) {
    if (!item)
        return nullptr;
    if (index < 0 || static_cast<unsigned int>(index) >= GetItemCount())
        m_vItems.push_back(item);
    else
        m_vItems.insert(m_vItems.begin() + index, item);
    Refresh();
    return item;
}

cSmoothListItemCtrl* cSmoothListCtrl::AddSpacer(int index, float height) {
    cSmoothListItemCtrl* spacer = new cSmoothListItemCtrl();
    // The width may be 0 because Refresh stretches each item to the list's width and keeps only
    // its height.
    spacer->SetSize(0.0f, height);
    return InsertItem(index, spacer);
}

cSmoothListTextCtrl* cSmoothListCtrl::AddTextItem(int index, const std::string& fontName, const std::string& text,
                                                  int32_t align, int32_t spacing) {
    return Add(index, new cSmoothListTextCtrl(fontName, text, align, spacing));
}

cSmoothListImageCtrl* cSmoothListCtrl::AddImageItem(int index, const std::string& spriteName, int32_t margin) {
    return Add(index, new cSmoothListImageCtrl(spriteName, margin));
}

cSmoothListCheckCtrl* cSmoothListCtrl::AddCheckItem(int index, const std::string& text, float height, int32_t align) {
    return Add(index, new cSmoothListCheckCtrl(text, height, align));
}

cSmoothListAchieveCtrl* cSmoothListCtrl::AddAchieveItem(int index, const std::string& iconName,
                                                        const std::string& fontName, const std::string& text,
                                                        bool centred) {
    // The width passed is the one the list has at this moment, cut to a whole number, so the
    // rectangle has to be set before such items are added.
    return Add(index, new cSmoothListAchieveCtrl(iconName, fontName, text, qim::TruncToInt(m_Rect.width), centred));
}

void cSmoothListCtrl::RemoveItem(unsigned int index) {
    if (index >= GetItemCount())
        return;
    cSmoothListItemCtrl* item = m_vItems[index];
    // Done here and not left to Refresh, which returns early while automatic layout is off and
    // would leave a pointer to a deleted item.
    if (item == m_pHovered)
        m_pHovered = nullptr;
    m_vItems.erase(m_vItems.begin() + index);
    delete item;
    Refresh();
}

void cSmoothListCtrl::Clear() {
    m_pHovered = nullptr;
    for (cSmoothListItemCtrl* item : m_vItems)
        delete item;
    m_vItems.clear();
    Refresh();
}

cSmoothListItemCtrl* cSmoothListCtrl::GetItem(unsigned int index) const {
    return index < GetItemCount() ? m_vItems[index] : nullptr;
}

void cSmoothListCtrl::SetItemName(unsigned int index, const std::string& text) {
    if (index < GetItemCount())
        m_vItems[index]->SetName(text);
}

std::string cSmoothListCtrl::GetItemName(unsigned int index) const {
    return index < GetItemCount() ? m_vItems[index]->GetName() : std::string();
}

// While layout is off items can be added without each one causing a pass over the list; their
// positions are only right again after this call.
void cSmoothListCtrl::EndUpdate() {
    m_bAutoLayout = true;
    Refresh();
}

// The item count stands for none found, so a caller can go through the selection by starting again
// at the result plus one until it gets the count.
unsigned int cSmoothListCtrl::FindSelected(unsigned int from) const {
    for (unsigned int i = from; i < GetItemCount(); ++i)
        if (m_vItems[i]->TestFlags(LIST_ITEM_SELECTED))
            return i;
    return GetItemCount();
}

bool cSmoothListCtrl::IsItemSelected(unsigned int index) const {
    return index < GetItemCount() && m_vItems[index]->TestFlags(LIST_ITEM_SELECTED);
}

void cSmoothListCtrl::SelectItem(unsigned int index, bool on, bool notify) {
    // A disabled item can't be deselected this way either; it keeps the state it had.
    if (index >= GetItemCount() || m_vItems[index]->TestFlags(LIST_ITEM_DISABLED))
        return;
    ApplySelection(
        *this, static_cast<int>(index), static_cast<int>(GetItemCount()), on, notify, m_bMultiselect,
        [this](int i) { return IsItemSelected(static_cast<unsigned int>(i)); },
        [this](int i, bool selected) {
            // A window told of an earlier change may have emptied the list.
            cSmoothListItemCtrl* item = GetItem(static_cast<unsigned int>(i));
            return item && item->SetFlags(LIST_ITEM_SELECTED, selected);
        });
}

void cSmoothListCtrl::SetScrollPos(float position) {
    if (position < 0.0f)
        position = 0.0f;
    if (position > m_fScrollMax)
        position = m_fScrollMax;
    m_fScrollPos = position;
    Refresh();
}

void cSmoothListCtrl::ScrollToItem(unsigned int index) {
    if (index >= GetItemCount())
        return;
    // Items span the list's width, so only their height can lie inside.
    const qim::sRectF r = m_vItems[index]->GetRect();
    if (r.y > m_Rect.y && r.y + r.height < m_Rect.y + m_Rect.height)
        return;
    const qim::sRectF first = m_vItems[0]->GetRect();
    // Puts the item's middle at the list's middle. Both rectangles carry the present scroll, so it
    // cancels out. In a list at y 100 with height 200 and items of 50, unscrolled, item 3 lies at
    // 100 to 150: 300 - 125 - 100 gives 75, which lifts its middle from 125 to 200. SetScrollPos
    // limits the result near either end.
    SetScrollPos(first.y + first.height - (r.y + r.height / 2.0f) - m_Rect.height / 2.0f);
}

bool cSmoothListCtrl::IsItemVisible(unsigned int index) const {
    return index < GetItemCount() && Overlaps(m_vItems[index]->GetRect());
}

bool cSmoothListCtrl::IsItemDisabled(unsigned int index) const {
    // An index past the end counts as disabled, so a caller won't take a missing item for a usable
    // one.
    return index >= GetItemCount() || m_vItems[index]->TestFlags(LIST_ITEM_DISABLED);
}

void cSmoothListCtrl::SetItemEnabled(unsigned int index, bool on) {
    if (index < GetItemCount())
        m_vItems[index]->SetFlags(LIST_ITEM_DISABLED, !on);
}

bool cSmoothListCtrl::Overlaps(const qim::sRectF& item) const {
    // Strict on all four sides: an item that merely touches the edge is not visible.
    return item.x + item.width > m_Rect.x && item.y < m_Rect.y + m_Rect.height && item.x < m_Rect.x + m_Rect.width &&
           item.y + item.height > m_Rect.y;
}

unsigned int cSmoothListCtrl::GetVisibleEnd() const {
    // One past the last visible item, held to the item count because the range may date from
    // before items were removed. A last index of 5 with three items left gives 3, and an empty
    // list gives 0.
    return m_uLastVisible < GetItemCount() ? m_uLastVisible + 1 : GetItemCount();
}
