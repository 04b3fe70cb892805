/*
 * Lays picture cells out in rows, tracks the one under the pointer and turns a press on it into an
 * editor command. Adding, removing, scrolling and resizing end in Refresh, which places the
 * visible range and works out the hover again; drawing and hit tests walk that same range. The
 * hovered index ties the messages together: a move sets it, a press reads it, a leave clears it. A
 * press then goes to the sink, by default on to the focused scene. The toolbar owns its cells, so
 * pointers from GetItem die with RemoveItem or Clear.
 */
#include "screens/toolbar_ctrl.h"

#include <algorithm>
#include <climits>

#include "app/middle_services.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "scene/scene_widget.h"
#include "screens/ctrl_art.h"
#include "screens/ctrl_selection.h"

namespace {

const uint32_t kDisabledColor = 0x40FFFFFFu;
const uint32_t kSelectedColor = 0xFFFF8080u;

cEditorCommandSink g_DefaultSink;
cEditorCommandSink* g_pSink = nullptr;

} // namespace

cToolbarItemCtrl::cToolbarItemCtrl(cToolbarCtrl* toolbar)
    : qim::cImageCtrl(nullptr, ""),
      m_iData(0),
      m_pToolbar(toolbar),
      m_FrameSprite(GetSpriteInfoEx("editor_empty", true)) {
    LoadTextureNow(m_FrameSprite.m_pTexture);
}

void cToolbarItemCtrl::Render() {
    qim::cRenderBatch* batch = qim::GetCtrlBatch();
    if (!batch)
        return;
    DrawSpriteFrame(batch, m_FrameSprite, 0, m_Rect, 0xFFFFFFFFu, false);
    uint32_t color = 0xFFFFFFFFu;
    if (TestFlags(qim::CTRL_DISABLED))
        color = kDisabledColor;
    else if (TestFlags(qim::CTRL_SELECTED))
        color = kSelectedColor;
    batch->AddQuad(m_pTexture, m_UVRect, m_Rect, color);
}

const char* cToolbarItemCtrl::GetClassName() const { return "cToolbarItemCtrl"; }

void cToolbarItemCtrl::SetPicture(const qim::cTexturePtr& texture, const qim::sRectF& uv) {
    m_pTexture = texture;
    m_UVRect = uv;
}

cEditorCommandSink::~cEditorCommandSink() = default;

void cEditorCommandSink::PostEditorCommand(int32_t data, const std::string& name, int32_t index) {
    // Without a game or a focused widget this is null, the cast gives null too, and the command
    // ends in the log.
    qim::cWidget* focused = qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr;
    if (auto* scene = dynamic_cast<cBaseWidget*>(focused)) {
        scene->PostEditorCommand(data, name, index);
        return;
    }
    const std::string screen = focused ? focused->GetName() : std::string();
    qim::Log("cToolbarCtrl", QIM_LOG_INFO, "editor command '%s' (%i, %i) for screen '%s' without an editor", name, data,
             index, screen);
}

cEditorCommandSink* GetEditorCommandSink() { return g_pSink ? g_pSink : &g_DefaultSink; }

// Only the pointer is kept: a sink has to be taken out again, with null or another sink, before it
// is destroyed.
void SetEditorCommandSink(cEditorCommandSink* sink) { g_pSink = sink; }

cToolbarCtrl::cToolbarCtrl(qim::cWindow* owner, const std::string& name)
    : cRectCtrl(owner, name),
      m_fCellWidth(16.0f),
      m_fCellHeight(16.0f),
      m_iHovered(-1),
      m_bMultiselect(false),
      m_iScrollOffset(0) {
    m_vItems.reserve(30);
}

cToolbarCtrl::~cToolbarCtrl() {
    for (auto& entry : m_vItems)
        delete entry.first;
}

void cToolbarCtrl::Render() {
    const int end = GetVisibleEnd();
    for (int i = m_iScrollOffset; i < end; ++i)
        m_vItems[i].first->Render();
}

int cToolbarCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    switch (msg) {
    case qim::WMSG_POINTER_MOVED: {
        const float x = static_cast<float>(qim::UnpackGuiX(b));
        const float y = static_cast<float>(qim::UnpackGuiY(b));
        int hit = -1;
        const int end = GetVisibleEnd();
        // There is no break, so where cells overlap the last one wins, which Render draws on top.
        // A move that hits no cell leaves the hovered index as it was.
        for (int i = m_iScrollOffset; i < end; ++i)
            if (m_vItems[i].first->HitTest(x, y))
                hit = i;
        if (hit >= 0)
            SetHovered(hit);
        if (IsValid(m_iHovered))
            m_vItems[m_iHovered].first->OnCtrlMessage(msg, a, b);
        break;
    }
    case qim::WMSG_LEFT_DOWN:
        if (IsValid(m_iHovered) && IsItemVisible(m_iHovered)) {
            // The command may refill this very toolbar (a palette category),
            // so nothing of the cell is read after it.
            const cToolbarItemCtrl* item = m_vItems[m_iHovered].first;
            const int32_t data = item->GetData();
            const std::string name = item->GetItemName();
            // The base handler still runs on this toolbar afterwards, so a command may refill it
            // but must not delete it.
            GetEditorCommandSink()->PostEditorCommand(data, name, m_iHovered);
        }
        break;
    case qim::WMSG_POINTER_LEFT:
        if (IsValid(m_iHovered))
            m_vItems[m_iHovered].first->OnCtrlMessage(qim::WMSG_POINTER_LEFT, a, b);
        m_iHovered = -1;
        break;
    default:
        break;
    }
    return cRectCtrl::OnCtrlMessage(msg, a, b);
}

void cToolbarCtrl::Refresh() {
    const int end = GetVisibleEnd();
    const float right = m_Rect.x + m_Rect.width;
    float x = m_Rect.x;
    // y grows upwards: the first row hangs from the top edge and each further row is one cell
    // height lower.
    float y = m_Rect.y + m_Rect.height - m_fCellHeight;
    for (int i = m_iScrollOffset; i < end; ++i) {
        // With cells of 16 in a width of 40, two go to 0 and 16 from the left edge; a third would
        // end at 48, so it starts the next row.
        if (x > m_Rect.x && x + m_fCellWidth > right) {
            x = m_Rect.x;
            y -= m_fCellHeight;
        }
        m_vItems[i].first->SetRect(x, y, m_fCellWidth, m_fCellHeight);
        x += m_fCellWidth;
    }

    // A scroll or refill can change the cell under a pointer that has not moved, so the cursor is
    // tested here, once the cells have their new places.
    const qim::vec2 cursor = GetMiddleServices()->GetCursorPosition();
    int hit = -1;
    for (int i = m_iScrollOffset; i < end; ++i)
        if (m_vItems[i].first->HitTest(cursor.x, cursor.y))
            hit = i;
    if (hit >= 0) {
        SetHovered(hit);
    } else if (IsValid(m_iHovered)) {
        m_vItems[m_iHovered].first->OnCtrlMessage(qim::WMSG_POINTER_LEFT, 0, 0);
        m_iHovered = -1;
    } else {
        m_iHovered = -1;
    }
}

void cToolbarCtrl::SetRect(float x, float y, float w, float h, int) {
    m_Rect = qim::sRectF{x, y, w, h};
    // Cell size follows the height alone: a rectangle 100 wide and 32 high gets one row of three
    // 32 by 32 cells, with 4 left over.
    m_fCellWidth = h;
    m_fCellHeight = h;
    Refresh();
}

const char* cToolbarCtrl::GetClassName() const { return "cToolbarCtrl"; }

cToolbarItemCtrl* cToolbarCtrl::AddItem(const std::string& picture, int32_t data, const std::string& itemName,
                                        int frame) {
    const SpriteInfoEx info = GetSpriteInfoEx(picture, false);
    qim::cTexturePtr texture;
    qim::sRectF uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (info.m_pTexture) {
        if (!HasSpriteFrame(info, frame)) {
            qim::Log("cToolbarCtrl", QIM_LOG_WARNING, "AddItem: sprite '%s' has no frame %i", picture, frame);
            return nullptr;
        }
        texture = info.m_pTexture;
        uv = info.m_pFrames[frame];
    } else {
        texture = qim::FindTexture(picture);
        if (!texture)
            return nullptr;
    }
    LoadTextureNow(texture);
    cToolbarItemCtrl* item = new cToolbarItemCtrl(this);
    item->SetPicture(texture, uv);
    item->SetData(data);
    item->SetItemName(itemName);
    // The data went into the cell, for its press; the 0 is the slot's own number, which
    // SetItemData changes.
    InsertItem(GetItemCount(), item, 0);
    return item;
}

// Takes the cell over and will delete it. With three cells, an index of -2 puts it first and 7
// puts it last; null does nothing.
void cToolbarCtrl::InsertItem(int index, cToolbarItemCtrl* item, int32_t userData) {
    if (!item)
        return;
    if (index < 0)
        index = 0;
    if (index >= GetItemCount())
        m_vItems.emplace_back(item, userData);
    else
        m_vItems.insert(m_vItems.begin() + index, std::make_pair(item, userData));
    Refresh();
}

void cToolbarCtrl::RemoveItem(int index) {
    if (!IsValid(index))
        return;
    delete m_vItems[index].first;
    m_vItems.erase(m_vItems.begin() + index);
    // Later cells have moved down by one, so the old index could name another cell; it is dropped
    // before Refresh, which could send that one a leave.
    m_iHovered = -1;
    Refresh();
}

void cToolbarCtrl::Clear() {
    for (auto& entry : m_vItems)
        delete entry.first;
    m_vItems.clear();
    m_iHovered = -1;
    // A palette refilled after a scroll shows its first cells.
    m_iScrollOffset = 0;
    Refresh();
}

cToolbarItemCtrl* cToolbarCtrl::GetItem(int index) const { return IsValid(index) ? m_vItems[index].first : nullptr; }

void cToolbarCtrl::SetItemData(int index, int32_t value) {
    if (IsValid(index))
        m_vItems[index].second = value;
}

int32_t cToolbarCtrl::GetItemData(int index) const { return IsValid(index) ? m_vItems[index].second : 0; }

// Called again from the last result plus one, it walks the whole selection: with 1 and 4 selected
// out of 6, starts of 0, 2 and 5 give 1, 4 and 6, and 6 ends the walk.
int cToolbarCtrl::FindSelected(int from) const {
    for (int i = std::max(from, 0); i < GetItemCount(); ++i)
        if (m_vItems[i].first->TestFlags(qim::CTRL_SELECTED))
            return i;
    return GetItemCount();
}

bool cToolbarCtrl::IsItemSelected(int index) const {
    return IsValid(index) && m_vItems[index].first->TestFlags(qim::CTRL_SELECTED);
}

void cToolbarCtrl::SelectItem(int index, bool on, bool notify) {
    if (!IsValid(index) || IsItemDisabled(index))
        return;
    ApplySelection(
        *this, index, GetItemCount(), on, notify, m_bMultiselect, [this](int i) { return IsItemSelected(i); },
        [this](int i, bool selected) {
            m_vItems[i].first->SetSelected(selected);
            return true;
        });
}

int cToolbarCtrl::GetVisibleCellCount() const {
    if (!(m_fCellHeight > 0.0f))
        return 0;
    const int64_t rows = qim::TruncToInt(m_Rect.height / m_fCellHeight);
    // The cell height serves for both directions because cells are square.
    const int64_t columns = qim::TruncToInt(m_Rect.width / m_fCellHeight);
    if (rows <= 0 || columns <= 0)
        return 0;
    return static_cast<int>(std::min<int64_t>(rows * columns, INT_MAX));
}

void cToolbarCtrl::SetScrollOffset(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    m_iScrollOffset = index;
    Refresh();
}

void cToolbarCtrl::EnsureVisible(int index) {
    const int visible = GetVisibleCellCount();
    if (index < m_iScrollOffset) {
        m_iScrollOffset = index;
        Refresh();
    } else if (index >= m_iScrollOffset + visible) {
        // Makes the cell the last visible one: offset 2 with 3 visible and index 7 gives 7 - 3 + 1
        // = 5, showing 5 to 7.
        m_iScrollOffset = index - visible + 1;
        Refresh();
    }
}

// Tests the range alone, not whether the cell exists: the place after the last cell can count as
// visible. The press therefore asks IsValid first.
bool cToolbarCtrl::IsItemVisible(int index) const {
    return index >= m_iScrollOffset &&
           static_cast<int64_t>(index) < static_cast<int64_t>(m_iScrollOffset) + GetVisibleCellCount();
}

bool cToolbarCtrl::IsItemDisabled(int index) const {
    return !IsValid(index) || m_vItems[index].first->TestFlags(qim::CTRL_DISABLED);
}

void cToolbarCtrl::SetItemEnabled(int index, bool enabled) {
    if (IsValid(index))
        m_vItems[index].first->Enable(enabled);
}

int cToolbarCtrl::GetVisibleEnd() const {
    const int64_t end = static_cast<int64_t>(m_iScrollOffset) + GetVisibleCellCount();
    // An offset of 4 with 3 visible ends at 7, or at 6 when there are only 6 cells. An end at or
    // below the offset leaves the callers' loops empty.
    return static_cast<int>(std::min<int64_t>(end, GetItemCount()));
}

void cToolbarCtrl::SetHovered(int index) {
    if (index == m_iHovered)
        return;
    if (IsValid(m_iHovered))
        m_vItems[m_iHovered].first->OnCtrlMessage(qim::WMSG_POINTER_LEFT, 0, 0);
    m_iHovered = index;
    if (IsValid(index))
        m_vItems[index].first->OnCtrlMessage(qim::WMSG_POINTER_ENTERED, 0, 0);
}
