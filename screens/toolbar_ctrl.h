#pragma once

// The editor's toolbar: a grid of picture cells (window "editor", toolbars
// "first" and "second"). The scene editor fills it; a press on a cell hands
// the cell's data, name and index to the focused screen's editor commands.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/sprite_lookup.h"
#include "engine/ctrl_image.h"
#include "screens/rect_ctrl.h"

class cToolbarCtrl;

// One cell: a picture on the optional cell frame "editor_empty", carrying
// the data and name its press sends. Made without window or name; the
// toolbar owns it.
class cToolbarItemCtrl : public qim::cImageCtrl {
public:
    explicit cToolbarItemCtrl(cToolbarCtrl* toolbar);

    // The cell frame in white, then the picture: faint when disabled, red
    // when selected, else white.
    void Render() override;
    const char* GetClassName() const override;

    void SetPicture(const qim::cTexturePtr& texture, const qim::sRectF& uv);
    int32_t GetData() const { return m_iData; }
    void SetData(int32_t data) { m_iData = data; }
    const std::string& GetItemName() const { return m_sItemName; }
    void SetItemName(const std::string& name) { m_sItemName = name; }
    cToolbarCtrl* GetToolbar() const { return m_pToolbar; }

private:
    int32_t m_iData;
    std::string m_sItemName;
    cToolbarCtrl* m_pToolbar;
    SpriteInfoEx m_FrameSprite;
};

// Where a press on a cell goes. The default hands it to the focused screen
// when that is a scene (its editor's command path), else logs it; tests
// install their own.
class cEditorCommandSink {
public:
    virtual ~cEditorCommandSink();
    virtual void PostEditorCommand(int32_t data, const std::string& name, int32_t index);
};

// Never null: the installed sink, or the default.
cEditorCommandSink* GetEditorCommandSink();
// Null goes back to the default. The caller keeps ownership.
void SetEditorCommandSink(cEditorCommandSink* sink);

class cToolbarCtrl : public cRectCtrl {
public:
    cToolbarCtrl(qim::cWindow* owner, const std::string& name);
    // Deletes the cells.
    ~cToolbarCtrl() override;

    // The visible cells.
    void Render() override;
    // 5: the cell under the pointer becomes the hovered one (33 to the old,
    // 32 to the new) and gets the move; 6: a press on the hovered visible
    // cell posts its editor command; 33: the hover ends. Then the base.
    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    // Lays the visible cells out row by row from the top left and follows
    // the cursor's hover.
    void Refresh() override;
    // Square cells as high as the toolbar.
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    const char* GetClassName() const override;

    // The picture is the frame of the sprite of that name, or else the whole
    // texture of that name; with neither (or a frame the sprite lacks) no
    // cell is added and null comes back.
    cToolbarItemCtrl* AddItem(const std::string& picture, int32_t data, const std::string& itemName, int frame);
    // Before the index, or at the end for an index not below the count.
    void InsertItem(int index, cToolbarItemCtrl* item, int32_t userData);
    void RemoveItem(int index);
    void Clear();
    int GetItemCount() const { return static_cast<int>(m_vItems.size()); }
    cToolbarItemCtrl* GetItem(int index) const;
    void SetItemData(int index, int32_t value);
    // 0 out of range.
    int32_t GetItemData(int index) const;
    // The first selected index at or after from, else the count.
    int FindSelected(int from) const;
    bool IsItemSelected(int index) const;
    // Nothing for an index out of range or a disabled cell; with notify the
    // window hears 53 for every cell whose selection changed.
    void SelectItem(int index, bool on, bool notify);
    void SetMultiselect(bool multiselect) { m_bMultiselect = multiselect; }
    bool IsMultiselect() const { return m_bMultiselect; }
    // Whole cells across times whole cells down.
    int GetVisibleCellCount() const;
    // Ignored unless below the count.
    void SetScrollOffset(int index);
    int GetScrollOffset() const { return m_iScrollOffset; }
    // Scrolls as little as needed for the cell to be visible.
    void EnsureVisible(int index);
    bool IsItemVisible(int index) const;
    bool IsItemEnabled(int index) const { return !IsItemDisabled(index); }
    // True out of range.
    bool IsItemDisabled(int index) const;
    void SetItemEnabled(int index, bool enabled);

    int GetHoveredIndex() const { return m_iHovered; }
    float GetCellWidth() const { return m_fCellWidth; }
    float GetCellHeight() const { return m_fCellHeight; }

private:
    bool IsValid(int index) const { return index >= 0 && index < GetItemCount(); }
    // The visible range [first, end).
    int GetVisibleEnd() const;
    // 33 to the old hovered cell and 32 to the new one when they differ.
    void SetHovered(int index);

    float m_fCellWidth;
    float m_fCellHeight;
    std::vector<std::pair<cToolbarItemCtrl*, int32_t>> m_vItems;
    int m_iHovered;
    bool m_bMultiselect;
    int m_iScrollOffset;
};
