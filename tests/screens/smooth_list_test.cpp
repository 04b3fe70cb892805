// The smooth list: items stacked from the top at the scroll position, the
// scroll limits and the visible range, centring an item, pointer messages
// for the item under the pointer, selection with the window told at once,
// the item kinds' sizes and placing, the style every list shares, and the
// picture of a scrolled list clipped to its rectangle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/window.h"
#include "screens/smooth_list_ctrl.h"
#include "tests/screens/controls_fixture.h"

namespace {

using qim::sRectF;
using qim_test::Journal;

typedef std::vector<std::string> Notes;

// A check line that notes "<name>:<message>" for the pointer messages it
// gets and "<name>:draw" when it draws.
class cSpyItem : public cSmoothListCheckCtrl {
public:
    cSpyItem(const std::string& name, float height, Notes* notes)
        : cSmoothListCheckCtrl(name, height, 0),
          m_pNotes(notes) {}
    int OnMessage(int msg, intptr_t a, intptr_t b) override {
        m_pNotes->push_back(GetName() + ":" + std::to_string(msg));
        return cSmoothListCheckCtrl::OnMessage(msg, a, b);
    }
    void Draw(qim::cRenderBatch*) override { m_pNotes->push_back(GetName() + ":draw"); }
    void Update(float dt) override {
        m_fUpdated += dt;
        cSmoothListCheckCtrl::Update(dt);
    }
    Notes* m_pNotes;
    float m_fUpdated = 0.0f;
};

class SmoothList : public controls_test::cControlsFixture {
protected:
    SmoothList() {
        m_pList = Create<cSmoothListCtrl>(eGameCtrl::SmoothList, "list");
        m_pList->SetRect(10.0f, 20.0f, 100.0f, 100.0f);
    }
    void Spacers(const std::vector<float>& heights) {
        for (float h : heights)
            m_pList->AddSpacer(-1, h);
    }
    // Spy items "i0", "i1", ... of the heights.
    void Spies(const std::vector<float>& heights) {
        for (size_t i = 0; i < heights.size(); ++i)
            m_pList->InsertItem(-1, new cSpyItem("i" + std::to_string(i), heights[i], &m_Notes));
    }
    Notes TakeNotes() {
        Notes notes;
        notes.swap(m_Notes);
        return notes;
    }
    float ItemY(unsigned int index) const { return m_pList->GetItem(index)->GetRect().y; }

    cSmoothListCtrl* m_pList;
    Notes m_Notes;
};

TEST_F(SmoothList, StackedFromTheTopAtTheScrollPosition) {
    // 230 units of items in a list 100 high (y 20 to 120).
    Spacers({50.0f, 80.0f, 40.0f, 60.0f});
    EXPECT_EQ(m_pList->GetScrollMax(), 130.0f);
    const struct {
        float asked;
        float position;
        unsigned int first, last;
        float firstY; // of item 0
    } rows[] = {
        {0.0f, 0.0f, 0, 1, 70.0f},      {60.0f, 60.0f, 1, 2, 130.0f}, {130.0f, 130.0f, 2, 3, 200.0f},
        {500.0f, 130.0f, 2, 3, 200.0f}, {-5.0f, 0.0f, 0, 1, 70.0f},
    };
    for (const auto& row : rows) {
        m_pList->SetScrollPos(row.asked);
        EXPECT_EQ(m_pList->GetScrollPos(), row.position) << row.asked;
        EXPECT_EQ(m_pList->GetFirstVisible(), row.first) << row.asked;
        EXPECT_EQ(m_pList->GetLastVisible(), row.last) << row.asked;
        // Every item keeps its height and moves by the same amount.
        EXPECT_EQ(ItemY(0), row.firstY) << row.asked;
        EXPECT_EQ(ItemY(1), row.firstY - 80.0f);
        EXPECT_EQ(ItemY(3), row.firstY - 180.0f);
        for (unsigned int i = 0; i < 4; ++i) {
            EXPECT_EQ(m_pList->GetItem(i)->GetRect().x, 10.0f);
            EXPECT_EQ(m_pList->GetItem(i)->GetRect().width, 100.0f);
            EXPECT_EQ(m_pList->IsItemVisible(i), i >= row.first && i <= row.last) << i << " at " << row.asked;
        }
    }
    // Moving the list takes the items along.
    m_pList->Move(5.0f, 10.0f);
    EXPECT_EQ(ItemY(0), 80.0f);
    EXPECT_EQ(m_pList->GetItem(2)->GetRect().x, 15.0f);
}

TEST_F(SmoothList, ShortAndEmptyLists) {
    // Empty: nothing to scroll, show or hit.
    EXPECT_EQ(m_pList->GetScrollMax(), 0.0f);
    EXPECT_EQ(m_pList->GetFirstVisible(), 0u);
    EXPECT_EQ(m_pList->GetLastVisible(), 0u);
    Batch().Clear();
    m_pList->Render();
    EXPECT_EQ(Batch().GetVertexCount(), 0);
    for (int msg : {qim::WMSG_POINTER_MOVED, qim::WMSG_POINTER_ENTERED, qim::WMSG_LEFT_DOWN, qim::WMSG_LEFT_UP,
                    qim::WMSG_POINTER_LEFT, qim::WMSG_TICK})
        m_pList->OnCtrlMessage(msg, 33, qim::PackPosition(50, 50));
    // Only the enter and the leave go on to the window.
    EXPECT_EQ(TakeJournal().size(), 2u);

    // Shorter than the list: the top item touches the top, nothing scrolls.
    Spacers({30.0f, 20.0f});
    EXPECT_EQ(m_pList->GetScrollMax(), 0.0f);
    m_pList->SetScrollPos(50.0f);
    EXPECT_EQ(m_pList->GetScrollPos(), 0.0f);
    EXPECT_EQ(ItemY(0), 90.0f);
    EXPECT_EQ(ItemY(1), 70.0f);
    EXPECT_EQ(m_pList->GetLastVisible(), 1u);

    // A list without height shows no item: the range is 0 .. 0.
    m_pList->SetRect(10.0f, 20.0f, 100.0f, 0.0f);
    EXPECT_EQ(m_pList->GetFirstVisible(), 0u);
    EXPECT_EQ(m_pList->GetLastVisible(), 0u);
}

TEST_F(SmoothList, InsertingRemovingAndNaming) {
    cSmoothListItemCtrl* a = m_pList->AddSpacer(-1, 10.0f);
    cSmoothListItemCtrl* b = m_pList->AddSpacer(0, 20.0f);
    cSmoothListItemCtrl* c = m_pList->AddSpacer(7, 30.0f);
    cSmoothListItemCtrl* d = m_pList->AddSpacer(1, 40.0f);
    EXPECT_EQ(m_pList->InsertItem(0, nullptr), nullptr);
    ASSERT_EQ(m_pList->GetItemCount(), 4u);
    const cSmoothListItemCtrl* order[] = {b, d, a, c};
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(m_pList->GetItem(i), order[i]) << i;
    EXPECT_EQ(m_pList->GetItem(4), nullptr);
    EXPECT_EQ(ItemY(1), 60.0f);

    m_pList->SetItemName(2, "two");
    m_pList->SetItemName(9, "none");
    EXPECT_EQ(m_pList->GetItemName(2), "two");
    EXPECT_EQ(m_pList->GetItemName(9), "");
    a->SetEntryIndex(604);
    EXPECT_EQ(m_pList->GetItem(2)->GetEntryIndex(), 604);
    EXPECT_EQ(m_pList->GetItem(0)->GetEntryIndex(), -1);

    m_pList->RemoveItem(1);
    m_pList->RemoveItem(3);
    EXPECT_EQ(m_pList->GetItemCount(), 3u);
    EXPECT_EQ(ItemY(1), 90.0f);

    // Filling between BeginUpdate and EndUpdate lays the items out once,
    // at the end.
    m_pList->BeginUpdate();
    m_pList->Clear();
    Spacers({25.0f, 25.0f});
    EXPECT_FALSE(m_pList->IsAutoLayout());
    EXPECT_EQ(ItemY(1), 0.0f);
    m_pList->EndUpdate();
    EXPECT_EQ(ItemY(1), 70.0f);
}

TEST_F(SmoothList, ScrollingToAnItemCentresIt) {
    // Ten items of 40 in a list 100 high: the scroll reaches 300.
    Spacers(std::vector<float>(10, 40.0f));
    const struct {
        unsigned int index;
        float before;
        float after;
    } rows[] = {
        // Wholly inside: stays.
        {1, 0.0f, 0.0f},
        // Partly visible: its centre comes to the list's centre (y 70).
        {2, 0.0f, 50.0f},
        {5, 0.0f, 170.0f},
        // Near the ends only as far as the limits go.
        {0, 90.0f, 0.0f},
        {9, 0.0f, 300.0f},
        // Past the end: nothing.
        {10, 40.0f, 40.0f},
    };
    for (const auto& row : rows) {
        m_pList->SetScrollPos(row.before);
        m_pList->ScrollToItem(row.index);
        EXPECT_EQ(m_pList->GetScrollPos(), row.after) << row.index;
    }
    m_pList->SetScrollPos(0.0f);
    m_pList->ScrollToItem(5);
    const sRectF item = m_pList->GetItem(5)->GetRect();
    EXPECT_EQ(item.y + item.height / 2.0f, 70.0f);
}

TEST_F(SmoothList, ThePointerReachesTheItemUnderIt) {
    Spies({40.0f, 40.0f, 40.0f, 40.0f});
    // Item 0 spans y 80 to 120, item 1 40 to 80, item 2 0 to 40 (partly
    // shown), item 3 lies below the list.
    const struct {
        int msg;
        int x, y;
        Notes notes;
    } rows[] = {
        {qim::WMSG_POINTER_MOVED, 50, 100, {"i0:32", "i0:5"}},
        {qim::WMSG_POINTER_MOVED, 60, 110, {"i0:5"}},
        {qim::WMSG_POINTER_MOVED, 50, 60, {"i0:33", "i1:32", "i1:5"}},
        // Onto the list's edge between items: nothing, the hover stays.
        {qim::WMSG_POINTER_MOVED, 50, 80, {}},
        {qim::WMSG_POINTER_MOVED, 50, 30, {"i1:33", "i2:32", "i2:5"}},
        // The window's enter comes without a position.
        {qim::WMSG_POINTER_ENTERED, 0, 0, {}},
        {qim::WMSG_LEFT_UP, 50, 30, {"i2:7"}},
        // The wheel's release carries no position either.
        {qim::WMSG_LEFT_UP, 0, 0, {}},
        {qim::WMSG_POINTER_LEFT, 0, 0, {"i2:33"}},
        {qim::WMSG_POINTER_LEFT, 0, 0, {}},
    };
    for (const auto& row : rows) {
        m_pList->OnCtrlMessage(row.msg, 0, qim::PackPosition(row.x, row.y));
        EXPECT_EQ(TakeNotes(), row.notes) << row.msg << " at " << row.x << "," << row.y;
    }
    EXPECT_EQ(m_pList->GetHoveredItem(), nullptr);

    // Only the visible items draw, every item is updated.
    m_pList->Render();
    EXPECT_EQ(TakeNotes(), Notes({"i0:draw", "i1:draw", "i2:draw"}));
    Ticks(3);
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_NEAR(static_cast<cSpyItem*>(m_pList->GetItem(i))->m_fUpdated, 0.099f, 1e-6f);
    m_pList->SetScrollPos(60.0f);
    m_pList->Render();
    EXPECT_EQ(TakeNotes(), Notes({"i1:draw", "i2:draw", "i3:draw"}));

    // The hovered item forgotten when it goes, even between updates.
    m_pList->OnCtrlMessage(qim::WMSG_POINTER_MOVED, 0, qim::PackPosition(50, 70));
    ASSERT_EQ(m_pList->GetHoveredItem(), m_pList->GetItem(2));
    m_pList->BeginUpdate();
    m_pList->RemoveItem(2);
    EXPECT_EQ(m_pList->GetHoveredItem(), nullptr);
    m_pList->EndUpdate();
}

TEST_F(SmoothList, PressesSelectAndTheWindowHearsAtOnce) {
    // From the top: check lines "zero" (y 100 to 120) and "one" (80 to 100),
    // a text without a font (no height), a spacer (60 to 80), and check
    // lines "four" (40 to 60) and "five" (20 to 40).
    m_pList->AddCheckItem(-1, "zero", 20.0f, 0);
    m_pList->AddCheckItem(-1, "one", 20.0f, 0);
    m_pList->AddTextItem(-1, "nofont", "text", 0, 10);
    m_pList->AddSpacer(-1, 20.0f);
    m_pList->AddCheckItem(-1, "four", 20.0f, 0);
    m_pList->AddCheckItem(-1, "five", 20.0f, 0);
    ASSERT_EQ(m_pList->GetItemName(1), "one");
    const int id = m_pList->GetId();
    auto selected = [&]() {
        std::vector<unsigned int> indices;
        for (unsigned int i = m_pList->FindSelected(0); i < m_pList->GetItemCount(); i = m_pList->FindSelected(i + 1))
            indices.push_back(i);
        return indices;
    };
    auto notices = [&](const std::vector<int>& indices) {
        Journal journal;
        for (int i : indices)
            journal.push_back(qim_test::sMsg{"controls", qim::WMSG_SELECTION_CHANGED, i, id});
        return journal;
    };

    const struct {
        const char* what;
        bool multiselect;
        float y;
        std::vector<int> notices;
        std::vector<unsigned int> selected;
    } presses[] = {
        {"one", false, 90.0f, {1}, {1}},
        // The selected item again: neither deselected nor told.
        {"one again", false, 90.0f, {}, {1}},
        // Another: the old one's notice first.
        {"four", false, 50.0f, {1, 4}, {4}},
        {"the spacer", false, 70.0f, {}, {4}},
        // Several: a press turns an item on or off.
        {"five too", true, 30.0f, {5}, {4, 5}},
        {"four off", true, 50.0f, {4}, {5}},
    };
    for (const auto& press : presses) {
        m_pList->SetMultiselect(press.multiselect);
        // Through the window, as the engine hands presses on.
        Send(qim::WMSG_POINTER_MOVED, 50.0f, press.y);
        Send(qim::WMSG_LEFT_DOWN, 50.0f, press.y);
        Send(qim::WMSG_LEFT_UP, 50.0f, press.y);
        Journal journal = TakeJournal();
        Journal changes;
        for (const qim_test::sMsg& m : journal)
            if (m.m_iKind == qim::WMSG_SELECTION_CHANGED)
                changes.push_back(m);
        EXPECT_EQ(changes, notices(press.notices)) << press.what;
        EXPECT_EQ(selected(), press.selected) << press.what;
    }

    // A disabled check line keeps its state; a text cannot be disabled.
    m_pList->SetMultiselect(false);
    m_pList->SetItemEnabled(5, false);
    m_pList->SetItemEnabled(2, false);
    EXPECT_TRUE(m_pList->IsItemDisabled(5));
    EXPECT_FALSE(m_pList->IsItemEnabled(5));
    EXPECT_TRUE(m_pList->IsItemEnabled(2));
    EXPECT_TRUE(m_pList->IsItemDisabled(99));
    m_pList->SelectItem(5, false, true);
    m_pList->SelectItem(0, true, true);
    m_pList->SetItemEnabled(0, false);
    m_pList->SelectItem(0, false, true);
    m_pList->SelectItem(1, true, false);
    EXPECT_EQ(selected(), std::vector<unsigned int>({0, 1, 5}));
    EXPECT_EQ(TakeJournal(), notices({5, 0}));
    EXPECT_FALSE(m_pList->IsItemSelected(99));
    EXPECT_EQ(m_pList->FindSelected(6), 6u);
}

TEST_F(SmoothList, ItemKindsTakeTheirHeightsAndPlaceTheirTexts) {
    qim_test::MakeBoxFont("box", "abcdefghijklmnopqrstuvwxyz ", 6, 18, 18); // lines 20 apart
    MakeStrip("picture", 2, 30.0f, 16.0f);
    MakeStrip("tall", 2, 30.0f, 26.0f);
    const struct {
        cSmoothListItemCtrl* item;
        float height;
        bool hit;
    } rows[] = {
        {m_pList->AddTextItem(-1, "box", "abc", 0, 10), 40.0f, false},
        {m_pList->AddTextItem(-1, "unknown", "abc", 0, 10), 0.0f, false},
        {m_pList->AddImageItem(-1, "picture", 4), 24.0f, false},
        {m_pList->AddImageItem(-1, "unknown", 4), 8.0f, false},
        {m_pList->AddCheckItem(-1, "abc", 33.0f, 0), 33.0f, true},
        {m_pList->AddAchieveItem(-1, "unknown", "unknown", "abc", false), 10.0f, false},
        // The icon is higher than the one line.
        {m_pList->AddAchieveItem(-1, "tall", "box", "abc", false), 36.0f, false},
        // Wrapped to 100 - 30 - 10 = 60: "abc def" is 48 wide, the third
        // word goes on a second line.
        {m_pList->AddAchieveItem(-1, "picture", "box", "abc def ghi", false), 50.0f, false},
        {m_pList->AddSpacer(-1, 12.0f), 12.0f, false},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.item, nullptr);
        EXPECT_EQ(row.item->GetRect().height, row.height);
        const sRectF r = row.item->GetRect();
        EXPECT_EQ(row.item->HitTest(r.x + 1.0f, r.y + 1.0f), row.hit) << row.height;
    }
    EXPECT_EQ(static_cast<cSmoothListAchieveCtrl*>(rows[7].item)->GetLines(),
              std::vector<std::string>({"abc def", "ghi"}));

    // A text of 20 by 18 in its item of 100 by 40, spacing 10.
    const struct {
        int align;
        float dx, dy;
    } aligns[] = {
        {0, 0.0f, 5.0f},
        {qim::ALIGN_CENTER | qim::ALIGN_MIDDLE, 40.0f, 16.0f},
        {qim::ALIGN_RIGHT | qim::ALIGN_TOP, 80.0f, 27.0f},
        // Right and Top win.
        {qim::ALIGN_RIGHT | qim::ALIGN_CENTER | qim::ALIGN_TOP | qim::ALIGN_MIDDLE, 80.0f, 27.0f},
    };
    for (const auto& row : aligns) {
        cSmoothListTextCtrl text("box", "abc", row.align, 10);
        text.SetPosition(10.0f, 100.0f);
        text.SetSize(100.0f, 40.0f);
        Batch().Clear();
        text.Draw(&Batch());
        const sRectF drawn = qim_test::VertexBounds(Batch(), 0, Batch().GetVertexCount());
        EXPECT_EQ(drawn.x, 10.0f + row.dx) << row.align;
        EXPECT_EQ(drawn.y, 100.0f + row.dy) << row.align;
        EXPECT_EQ(drawn.width, 20.0f);
    }
    // Without a font or a text nothing draws.
    Batch().Clear();
    rows[1].item->Draw(&Batch());
    rows[5].item->Draw(&Batch());
    cSmoothListTextCtrl empty("box", "", 0, 0);
    empty.Draw(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

TEST_F(SmoothList, OneStyleForEveryListAndCheckLine) {
    qim_test::MakeBoxFont("box", "abc", 6, 8, 8);
    cSmoothListCtrl* other = Create<cSmoothListCtrl>(eGameCtrl::SmoothList, "other");
    cSmoothListCheckCtrl* mine = m_pList->AddCheckItem(-1, "abc", 20.0f, 0);
    cSmoothListCheckCtrl* theirs = other->AddCheckItem(-1, "abc", 20.0f, 0);
    auto textColor = [&](cSmoothListCheckCtrl* item) {
        Batch().Clear();
        item->Draw(&Batch());
        return Batch().GetVertexCount() > 0 ? Batch().GetVertices()[0].color : 0u;
    };
    // No font yet: nothing.
    EXPECT_EQ(textColor(mine), 0u);
    other->SetFont("box");
    EXPECT_EQ(textColor(mine), 0xFFFFFFFFu);

    // Variant 2 is the normal colour, anything else the hover colour.
    m_pList->SetColor(0.0f, 1.0f, 0.5f, 2);
    EXPECT_EQ(textColor(theirs), 0xFF00FF7Fu);
    other->SetColor(1.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(textColor(mine), 0xFF00FF7Fu);
    // The hover follows the cursor, read when the item is updated.
    m_Services.m_Cursor = qim::vec2{50.0f, 110.0f};
    mine->Update(0.0f);
    EXPECT_TRUE(mine->TestFlags(LIST_ITEM_HOVERED));
    EXPECT_EQ(textColor(mine), 0xFFFFFF00u);
    m_Services.m_Cursor = qim::vec2{50.0f, 10.0f};
    mine->Update(0.0f);
    EXPECT_EQ(textColor(mine), 0xFF00FF7Fu);

    // The frame of a selected line: the style's texture, UVs and borders;
    // the list's own rectangle stays.
    MakeTexture("panel");
    m_pList->SetTexture("panel");
    m_pList->SetUVFrame(0.25f, 0.5f, 0.5f, 0.25f, 0.125f, 0.0625f);
    m_pList->SetFrame(400.0f, 400.0f, 10.0f, 10.0f, 6.0f, 3.0f);
    const sSmoothListStyle& style = GetSmoothListStyle();
    EXPECT_EQ(style.m_pFrameTexture.lock(), qim::FindTexture("panel"));
    EXPECT_EQ(style.m_FrameUV.x, 0.25f);
    EXPECT_EQ(style.m_FrameUVBorder.y, 0.0625f);
    EXPECT_EQ(style.m_FrameBorder.x, 6.0f);
    EXPECT_EQ(m_pList->GetRect().x, 10.0f);
    EXPECT_EQ(m_pList->GetRect().width, 100.0f);
    m_pList->SelectItem(0, true, false);
    Batch().Clear();
    mine->Draw(&Batch());
    // 18 triangles of frame, then three glyphs.
    EXPECT_EQ(Batch().GetVertexCount(), 54 + 18);
    const sRectF frame = qim_test::VertexBounds(Batch(), 0, 54);
    EXPECT_EQ(frame.x, 10.0f);
    EXPECT_EQ(frame.y, 100.0f);
    EXPECT_EQ(frame.width, 100.0f);
    EXPECT_EQ(frame.height, 20.0f);

    // A texture the registry lets go is no longer drawn.
    Batch().Clear();
    qim::ClearTextureRegistry();
    EXPECT_FALSE(GetSmoothListStyle().m_pFrameTexture.lock());
    EXPECT_STREQ(m_pList->GetClassName(), "cSmoothListCtrl");
}

TEST_F(SmoothList, PictureOfAScrolledListClippedToItsRectangle) {
    ASSERT_TRUE(LoadFixtureFont());
    ASSERT_TRUE(LoadDataAtlas("gui_panel"));
    ASSERT_TRUE(LoadDataAtlas("scene"));
    // Styled as a window script styles it.
    m_pList->SetRect(40.0f, 30.0f, 240.0f, 140.0f);
    m_pList->SetFont("fixture12");
    m_pList->SetTexture("gui_panel");
    m_pList->SetUVFrame(0.03125f, 0.0625f, 0.375f, 0.75f, 0.0625f, 0.125f);
    m_pList->SetFrame(0.0f, 0.0f, 0.0f, 0.0f, 4.0f, 4.0f);
    m_pList->SetColor(0.1f, 0.1f, 0.2f, 2);
    m_pList->SetColor(0.8f, 0.2f, 0.1f, 0);

    m_pList->BeginUpdate();
    m_pList->Clear();
    m_pList->AddTextItem(-1, "fixture12", "Profiles", qim::ALIGN_CENTER, 6);
    m_pList->AddCheckItem(-1, "Ada", 24.0f, qim::ALIGN_CENTER | qim::ALIGN_MIDDLE);
    m_pList->AddCheckItem(-1, "Basil", 24.0f, qim::ALIGN_CENTER | qim::ALIGN_MIDDLE);
    m_pList->AddCheckItem(-1, "Clementine", 24.0f, qim::ALIGN_LEFT | qim::ALIGN_MIDDLE);
    m_pList->AddImageItem(-1, "target", 4);
    // An achievement icon is placed by its lower-left corner: its pivot is
    // its corner.
    MakeSprite("achieve_icon", qim::FindTexture("gui_panel"),
               {sFrameNode{0.0f, 0.0f, 0.03125f, 0.0625f, 0.375f, 0.75f, 24.0f, 24.0f}});
    m_pList->AddAchieveItem(-1, "achieve_icon", "fixture12",
                            "^185560FFFirst rescue^^ Bring every family home before the night falls.", false);
    m_pList->AddAchieveItem(-1, "achieve_icon", "fixture12", "^29454BFFCentred^^ line under line", true);
    m_pList->EndUpdate();
    m_pList->SetScrollPos(30.0f);
    m_pList->SelectItem(2, true, false);
    // The cursor over "Clementine".
    m_Services.m_Cursor = qim::vec2{60.0f, m_pList->GetItem(3)->GetRect().y + 10.0f};
    Ticks(1);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&]() {
            Batch().AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f}, sRectF{36.0f, 26.0f, 248.0f, 148.0f}, 0xFF506070u);
            m_pList->Render();
            // After the list the whole screen draws again.
            Batch().AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f}, sRectF{290.0f, 10.0f, 20.0f, 180.0f}, 0xFFC0C040u);
        },
        got));
    ExpectScreensGolden("smooth_list", got);
}

} // namespace
