#pragma once

// The game's scrollable list: items (screens/smooth_list_items.h) stacked
// from the top down at the scroll position, drawn clipped to the list, the
// item under the pointer told of moves, presses and releases, and a single
// or multiple selection of which the window hears at once (53). The list
// has no scroll bar of its own: windows keep a slider and the wheel in step
// with SetScrollPos and GetScrollMax.

#include <cstdint>
#include <string>
#include <vector>

#include "screens/rect_ctrl.h"
#include "screens/smooth_list_items.h"

class cSmoothListCtrl : public cRectCtrl {
public:
    // 128 by 128 at the origin.
    cSmoothListCtrl(qim::cWindow* owner, const std::string& name);
    // Deletes every item.
    ~cSmoothListCtrl() override;

    // The visible items, clipped to the list (the batch is drawn before and
    // after, so that the clip covers only them).
    void Render() override;
    // 2 updates every item and lays them out; 5 and 32 follow the hover, 6
    // presses and selects, 7 releases, 33 ends the hover. Then the base.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // The layout, while auto-layout is on.
    void Refresh() override;
    // Only the borders count: they become the style's frame borders.
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0) override;
    // The style's frame texture rectangle and its borders.
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused = 0) override;
    // The style's frame texture.
    void SetTexture(const std::string& textureName, int part = 0) override;
    // Variant bit 2: the style's normal text colour; else its hover colour.
    void SetColor(float r, float g, float b, int variant = 0) override;
    // The style's font.
    void SetFont(const std::string& fontName, int unused = 0) override;
    const char* GetClassName() const override;

    // The index the game's lists add their items at (any index not below
    // the count appends).
    static constexpr int kAppendIndex = 1024;

    // Index -1 or not below the count appends. The list owns the item and
    // returns it; null is refused.
    cSmoothListItemCtrl* InsertItem(int index, cSmoothListItemCtrl* item);
    cSmoothListItemCtrl* AddSpacer(int index, float height);
    cSmoothListTextCtrl* AddTextItem(int index, const std::string& fontName, const std::string& text, int32_t align,
                                     int32_t spacing);
    cSmoothListImageCtrl* AddImageItem(int index, const std::string& spriteName, int32_t margin);
    cSmoothListCheckCtrl* AddCheckItem(int index, const std::string& text, float height, int32_t align);
    // Wrapped to the list's width.
    cSmoothListAchieveCtrl* AddAchieveItem(int index, const std::string& iconName, const std::string& fontName,
                                           const std::string& text, bool centred);
    void RemoveItem(unsigned int index);
    void Clear();
    unsigned int GetItemCount() const { return static_cast<unsigned int>(m_vItems.size()); }
    // Null past the end.
    cSmoothListItemCtrl* GetItem(unsigned int index) const;
    void SetItemName(unsigned int index, const std::string& text);
    // Empty past the end.
    std::string GetItemName(unsigned int index) const;
    // Between these the list is laid out once, at the end.
    void BeginUpdate() { m_bAutoLayout = false; }
    void EndUpdate();
    // The first selected index at or after from; the count when none.
    unsigned int FindSelected(unsigned int from) const;
    bool IsItemSelected(unsigned int index) const;
    // Nothing past the end or for a disabled item; with notify the window
    // hears 53 for every item whose selection changed.
    void SelectItem(unsigned int index, bool on, bool notify);
    void SetMultiselect(bool multiselect) { m_bMultiselect = multiselect; }
    bool IsMultiselect() const { return m_bMultiselect; }
    // Held to 0 .. the scroll maximum.
    void SetScrollPos(float position);
    float GetScrollPos() const { return m_fScrollPos; }
    float GetScrollMax() const { return m_fScrollMax; }
    // Centres an item that is not wholly inside the list, as far as the
    // scroll limits allow.
    void ScrollToItem(unsigned int index);
    bool IsItemVisible(unsigned int index) const;
    bool IsItemEnabled(unsigned int index) const { return !IsItemDisabled(index); }
    // True past the end.
    bool IsItemDisabled(unsigned int index) const;
    // Only items whose flags change (check items) can be disabled.
    void SetItemEnabled(unsigned int index, bool on);

    unsigned int GetFirstVisible() const { return m_uFirstVisible; }
    unsigned int GetLastVisible() const { return m_uLastVisible; }
    bool IsAutoLayout() const { return m_bAutoLayout; }
    const cSmoothListItemCtrl* GetHoveredItem() const { return m_pHovered; }

private:
    template <class tItem>
    tItem* Add(int index, tItem* item) {
        InsertItem(index, item);
        return item;
    }
    bool Overlaps(const qim::sRectF& item) const;
    // The end of the visible range: one past the last visible item, not
    // past the count.
    unsigned int GetVisibleEnd() const;

    std::vector<cSmoothListItemCtrl*> m_vItems;
    unsigned int m_uFirstVisible;
    unsigned int m_uLastVisible;
    float m_fScrollPos;
    float m_fScrollMax;
    bool m_bMultiselect;
    bool m_bAutoLayout;
    cSmoothListItemCtrl* m_pHovered;
};
