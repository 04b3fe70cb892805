// The editor's toolbar: square cells laid out from the top left, pictures
// from a sprite's frame or a whole texture, single and multiple selection
// with the window told in order, hover and presses through the window's
// own message handling, scrolling, and its picture in the data set's art.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "screens/smooth_list_ctrl.h"
#include "screens/toolbar_ctrl.h"
#include "tests/screens/controls_fixture.h"

namespace {

using controls_test::ExpectRect;
using qim::sRectF;
using qim_test::Journal;

class Toolbar : public controls_test::cControlsFixture {
protected:
    Toolbar() {
        MakeStrip("tools", 4);
        m_pToolbar = Create<cToolbarCtrl>(eGameCtrl::Toolbar, "second");
    }
    // n cells of the sprite's frames, named "cell<i>" with data 100 + i.
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_NE(m_pToolbar->AddItem("tools", 100 + i, "cell" + std::to_string(i), i % 4), nullptr);
    }
    std::vector<int> SelectedCells() const {
        std::vector<int> cells;
        for (int i = m_pToolbar->FindSelected(0); i < m_pToolbar->GetItemCount(); i = m_pToolbar->FindSelected(i + 1))
            cells.push_back(i);
        return cells;
    }

    controls_test::cCommandRecorder m_Commands;
    cToolbarCtrl* m_pToolbar;
};

TEST_F(Toolbar, SquareCellsFromTheTopLeftAsFarAsTheyFit) {
    const struct {
        sRectF rect;
        int offset;
        int visible;
        std::vector<float> cellX; // of the visible cells, in order
    } rows[] = {
        // 32 high and 100 wide: three 32-unit cells.
        {{10.0f, 20.0f, 100.0f, 32.0f}, 0, 3, {10.0f, 42.0f, 74.0f}},
        // Scrolled by two: cells 2, 3 and 4 take the places.
        {{10.0f, 20.0f, 100.0f, 32.0f}, 2, 3, {10.0f, 42.0f, 74.0f}},
        // Past the last cell nothing is left to fill the row.
        {{10.0f, 20.0f, 100.0f, 32.0f}, 4, 3, {10.0f}},
        {{0.0f, 0.0f, 300.0f, 70.0f}, 0, 4, {0.0f, 70.0f, 140.0f, 210.0f}},
        // Narrower than one cell: nothing shows.
        {{0.0f, 0.0f, 20.0f, 32.0f}, 0, 0, {}},
    };
    Fill(5);
    for (const auto& row : rows) {
        const std::string note = std::to_string(row.rect.width) + "x" + std::to_string(row.rect.height) + " from " +
                                 std::to_string(row.offset);
        m_pToolbar->SetScrollOffset(row.offset);
        m_pToolbar->SetRect(row.rect.x, row.rect.y, row.rect.width, row.rect.height);
        EXPECT_EQ(m_pToolbar->GetVisibleCellCount(), row.visible) << note;
        EXPECT_EQ(m_pToolbar->GetCellWidth(), row.rect.height);
        for (size_t k = 0; k < row.cellX.size(); ++k) {
            const int index = row.offset + static_cast<int>(k);
            EXPECT_TRUE(m_pToolbar->IsItemVisible(index)) << note;
            ExpectRect(m_pToolbar->GetItem(index)->GetRect(),
                       sRectF{row.cellX[k], row.rect.y, row.rect.height, row.rect.height}, note);
        }
        EXPECT_FALSE(m_pToolbar->IsItemVisible(row.offset + row.visible)) << note;
        EXPECT_FALSE(m_pToolbar->IsItemVisible(row.offset - 1)) << note;

        // Only the visible cells draw: one picture each (no cell frame here).
        Batch().Clear();
        m_pToolbar->Render();
        EXPECT_EQ(Batch().GetVertexCount(), 6 * static_cast<int>(row.cellX.size())) << note;
        m_pToolbar->SetScrollOffset(0);
    }

    // Moving the toolbar takes its cells along.
    m_pToolbar->SetRect(10.0f, 20.0f, 100.0f, 32.0f);
    m_pToolbar->Move(5.0f, -3.0f);
    ExpectRect(m_pToolbar->GetItem(1)->GetRect(), sRectF{47.0f, 17.0f, 32.0f, 32.0f}, "moved");
    ExpectRect(m_pToolbar->GetRect(), sRectF{15.0f, 17.0f, 100.0f, 32.0f}, "moved");
}

TEST_F(Toolbar, PicturesFromASpriteFrameOrAWholeTexture) {
    MakeTexture("plain");
    const struct {
        const char* picture;
        int frame;
        bool added;
        float u, width;
    } rows[] = {
        {"tools", 2, true, 2.0f / 16.0f, 1.0f / 16.0f},
        {"tools", 0, true, 0.0f, 1.0f / 16.0f},
        // No sprite of that name: the texture, all of it.
        {"plain", 3, true, 0.0f, 1.0f},
        {"nothing", 0, false, 0.0f, 0.0f},
        // A frame the sprite does not have adds no cell.
        {"tools", 4, false, 0.0f, 0.0f},
        {"tools", -1, false, 0.0f, 0.0f},
    };
    for (const auto& row : rows) {
        const int before = m_pToolbar->GetItemCount();
        cToolbarItemCtrl* item = m_pToolbar->AddItem(row.picture, 7, "template", row.frame);
        EXPECT_EQ(item != nullptr, row.added) << row.picture << " " << row.frame;
        EXPECT_EQ(m_pToolbar->GetItemCount(), before + (row.added ? 1 : 0));
        if (!item)
            continue;
        EXPECT_EQ(m_pToolbar->GetItem(before), item);
        EXPECT_EQ(item->GetUVRect().x, row.u) << row.picture;
        EXPECT_EQ(item->GetUVRect().width, row.width) << row.picture;
        EXPECT_EQ(item->GetData(), 7);
        EXPECT_EQ(item->GetItemName(), "template");
        EXPECT_EQ(item->GetToolbar(), m_pToolbar);
        EXPECT_STREQ(item->GetClassName(), "cToolbarItemCtrl");
        EXPECT_EQ(m_pToolbar->GetItemData(before), 0);
    }
    EXPECT_EQ(m_pToolbar->GetItem(2)->GetTexture(), qim::FindTexture("plain"));

    // The pair's own number, apart from the cell's data.
    m_pToolbar->SetItemData(1, 55);
    EXPECT_EQ(m_pToolbar->GetItemData(1), 55);
    EXPECT_EQ(m_pToolbar->GetItem(1)->GetData(), 7);
    m_pToolbar->SetItemData(9, 1);
    EXPECT_EQ(m_pToolbar->GetItemData(9), 0);

    m_pToolbar->RemoveItem(0);
    m_pToolbar->RemoveItem(5);
    EXPECT_EQ(m_pToolbar->GetItemCount(), 2);
    EXPECT_EQ(m_pToolbar->GetItemData(0), 55);
    m_pToolbar->Clear();
    EXPECT_EQ(m_pToolbar->GetItemCount(), 0);
}

TEST_F(Toolbar, SelectionAndItsNoticesInOrder) {
    Fill(4);
    const int id = m_pToolbar->GetId();
    const struct {
        const char* what;
        bool multiselect;
        int index;
        bool on;
        bool notify;
        std::vector<int> notices;
        std::vector<int> selected;
    } steps[] = {
        {"select 0", false, 0, true, true, {0}, {0}},
        // The old one is deselected first, and the window hears of it first.
        {"select 2", false, 2, true, true, {0, 2}, {2}},
        {"select 2 again", false, 2, true, true, {}, {2}},
        {"deselect an unselected cell", false, 0, false, true, {}, {2}},
        {"quietly", false, 1, true, false, {}, {1}},
        {"deselect", false, 1, false, true, {1}, {}},
        {"out of range", false, 4, true, true, {}, {}},
        {"many: 0", true, 0, true, true, {0}, {0}},
        {"many: 3", true, 3, true, true, {3}, {0, 3}},
        {"many: 3 again", true, 3, true, true, {}, {0, 3}},
        {"many: off 0", true, 0, false, true, {0}, {3}},
    };
    for (const auto& step : steps) {
        m_pToolbar->SetMultiselect(step.multiselect);
        m_pToolbar->SelectItem(step.index, step.on, step.notify);
        Journal want;
        for (int index : step.notices)
            want.push_back(qim_test::sMsg{"controls", qim::WMSG_SELECTION_CHANGED, index, id});
        EXPECT_EQ(TakeJournal(), want) << step.what;
        EXPECT_EQ(SelectedCells(), step.selected) << step.what;
    }

    // A disabled cell can be neither selected nor deselected by itself.
    m_pToolbar->SetMultiselect(false);
    m_pToolbar->SetItemEnabled(3, false);
    m_pToolbar->SetItemEnabled(0, false);
    EXPECT_TRUE(m_pToolbar->IsItemDisabled(3));
    EXPECT_FALSE(m_pToolbar->IsItemEnabled(3));
    m_pToolbar->SelectItem(3, false, true);
    m_pToolbar->SelectItem(0, true, true);
    EXPECT_EQ(SelectedCells(), std::vector<int>({3}));
    EXPECT_EQ(TakeJournal(), Journal());
    m_pToolbar->SetItemEnabled(3, true);
    EXPECT_TRUE(m_pToolbar->IsItemEnabled(3));
    EXPECT_TRUE(m_pToolbar->IsItemDisabled(9));
    EXPECT_FALSE(m_pToolbar->IsItemSelected(9));
    EXPECT_EQ(m_pToolbar->FindSelected(3), 3);
    EXPECT_EQ(m_pToolbar->FindSelected(-2), 3);
    EXPECT_EQ(m_pToolbar->FindSelected(4), 4);
}

TEST_F(Toolbar, HoverAndPressesThroughTheWindow) {
    Fill(5);
    m_pToolbar->SetRect(10.0f, 20.0f, 100.0f, 32.0f);
    const int id = m_pToolbar->GetId();

    // Onto cell 1: the window hears the pointer enter the toolbar.
    Send(qim::WMSG_POINTER_MOVED, 50.0f, 30.0f);
    EXPECT_EQ(TakeJournal(), Journal({{"controls", qim::WMSG_POINTER_ENTERED, 0, id}}));
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), 1);
    Send(qim::WMSG_POINTER_MOVED, 80.0f, 30.0f);
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), 2);

    // A press posts the cell's editor command.
    Send(qim::WMSG_LEFT_DOWN, 80.0f, 30.0f);
    Send(qim::WMSG_LEFT_UP, 80.0f, 30.0f);
    EXPECT_EQ(m_Commands.m_vCommands, std::vector<std::string>({"cell2 102 2"}));

    // Past the visible cells (the toolbar goes on to 110): the hover stays
    // where it was until the pointer leaves the toolbar.
    Send(qim::WMSG_POINTER_MOVED, 108.0f, 30.0f);
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), 2);
    Send(qim::WMSG_POINTER_MOVED, 200.0f, 30.0f);
    EXPECT_EQ(TakeJournal(), Journal({{"controls", qim::WMSG_POINTER_LEFT, 0, id}}));
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), -1);
    Send(qim::WMSG_LEFT_DOWN, 200.0f, 30.0f);
    EXPECT_EQ(m_Commands.m_vCommands.size(), 1u);

    // Cell 3 scrolled into view: the layout takes the hover from the cursor.
    m_Services.m_Cursor = qim::vec2{20.0f, 30.0f};
    m_pToolbar->EnsureVisible(3);
    EXPECT_EQ(m_pToolbar->GetScrollOffset(), 1);
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), 1);
    m_Services.m_Cursor = qim::vec2{300.0f, 30.0f};
    m_pToolbar->Refresh();
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), -1);
}

TEST_F(Toolbar, APressThatRefillsTheToolbarSendsTheCellItPressed) {
    Fill(3);
    m_pToolbar->SetRect(0.0f, 0.0f, 96.0f, 32.0f);
    // A palette category: the command clears the toolbar and fills it anew.
    m_Commands.m_fnHook = [this]() {
        m_pToolbar->Clear();
        m_pToolbar->AddItem("tools", 2, "back", 0);
    };
    Send(qim::WMSG_POINTER_MOVED, 40.0f, 10.0f);
    Send(qim::WMSG_LEFT_DOWN, 40.0f, 10.0f);
    EXPECT_EQ(m_Commands.m_vCommands, std::vector<std::string>({"cell1 101 1"}));
    EXPECT_EQ(m_pToolbar->GetItemCount(), 1);
    EXPECT_EQ(m_pToolbar->GetHoveredIndex(), -1);
}

TEST_F(Toolbar, ScrollingKeepsTheAskedCellInView) {
    Fill(10);
    m_pToolbar->SetRect(0.0f, 0.0f, 96.0f, 32.0f);
    const struct {
        int index;
        int offset;
    } rows[] = {{2, 0}, {3, 1}, {9, 7}, {7, 7}, {6, 6}, {0, 0}};
    for (const auto& row : rows) {
        m_pToolbar->EnsureVisible(row.index);
        EXPECT_EQ(m_pToolbar->GetScrollOffset(), row.offset) << row.index;
        EXPECT_TRUE(m_pToolbar->IsItemVisible(row.index));
    }
    m_pToolbar->SetScrollOffset(10);
    EXPECT_EQ(m_pToolbar->GetScrollOffset(), 0);
    m_pToolbar->SetScrollOffset(9);
    EXPECT_EQ(m_pToolbar->GetScrollOffset(), 9);
    // A refilled palette starts at its first cell.
    m_pToolbar->Clear();
    m_pToolbar->AddItem("tools", 1, "one", 0);
    EXPECT_EQ(m_pToolbar->GetScrollOffset(), 0);
    EXPECT_TRUE(m_pToolbar->IsItemVisible(0));
}

TEST_F(Toolbar, MultiselectOnlyForTheRightKindOfControl) {
    cSmoothListCtrl* list = Create<cSmoothListCtrl>(eGameCtrl::SmoothList, "list");
    cScreensCtrlFactory& factory = m_Factory;
    EXPECT_TRUE(factory.SetMultiselect(eGameCtrl::Toolbar, m_pToolbar, true));
    EXPECT_TRUE(m_pToolbar->IsMultiselect());
    EXPECT_FALSE(factory.SetMultiselect(eGameCtrl::Toolbar, list, true));
    EXPECT_FALSE(factory.SetMultiselect(eGameCtrl::SmoothList, m_pToolbar, true));
    EXPECT_FALSE(factory.SetMultiselect(eGameCtrl::Face, m_pToolbar, false));
    EXPECT_FALSE(factory.SetMultiselect(eGameCtrl::SmoothList, nullptr, true));
    EXPECT_TRUE(m_pToolbar->IsMultiselect());
    EXPECT_TRUE(factory.SetMultiselect(eGameCtrl::SmoothList, list, true));
    EXPECT_TRUE(list->IsMultiselect());
    EXPECT_STREQ(m_pToolbar->GetClassName(), "cToolbarCtrl");
    EXPECT_EQ(m_pWindow->FindControl("second"), m_pToolbar);
}

TEST_F(Toolbar, PictureInTheDataSetsArt) {
    ASSERT_TRUE(LoadDataAtlas("controls"));
    // The command toolbar with its cells in their three looks, and a
    // palette scrolled past its first two cells.
    m_pToolbar->SetRect(8.0f, 150.0f, 304.0f, 32.0f);
    for (const char* picture : {"editor_info", "editor_freeze", "editor_save", "editor_sort", "editor_road"})
        m_pToolbar->AddItem(picture, 0, std::string("_") + picture, 0);
    m_pToolbar->SelectItem(0, true, false);
    m_pToolbar->SetItemEnabled(4, false);

    cToolbarCtrl* palette = Create<cToolbarCtrl>(eGameCtrl::Toolbar, "palette");
    palette->SetRect(8.0f, 40.0f, 150.0f, 48.0f);
    for (const char* picture :
         {"editor_back", "editor_sort", "editor_save", "editor_freeze", "editor_road", "editor_info"})
        palette->AddItem(picture, 2, picture, 0);
    palette->SetScrollOffset(2);
    palette->SelectItem(3, true, false);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&]() {
            m_pToolbar->Render();
            palette->Render();
        },
        got));
    ExpectScreensGolden("toolbar", got);
}

} // namespace
