// The extra-content list items: a press counting only when released on the
// part it began on, check boxes keeping the checked entries in step, one
// track playing at a time, the cells of a guide row, the starting
// resources of a level; and the small text functions of the section.

#include <gtest/gtest.h>

#include <string>

#include "engine/script.h"
#include "screens/extra_items.h"
#include "screens/extra_text.h"
#include "tests/support/object_fixture.h"

namespace {

// Lays out list items without a window and feeds them raw pointer messages, then looks at the
// items and at the shared state of the extra content. Lay puts an item at the origin with a width
// of 600, so the points in the tests are fixed positions of its parts; Press turns a path of
// points into a move, a press, further moves and a release. What a press achieves is read from the
// state: the checked entries, the chosen entry and the playing track. The strips made in SetUp
// give the items their sizes and must exist before an item is built.
intptr_t At(float x, float y) {
    // x lies in the low 16 bits and y in the high 16: At(100, 80) is 80 * 65536 + 100 = 5242980.
    // The step through uint16_t keeps a negative x from spreading its sign over y.
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(y))) << 16) |
                                 static_cast<uint16_t>(static_cast<int16_t>(x)));
}

class ExtraItems : public qim_test::cObjectFixture {
protected:
    void SetUp() override {
        GetExtraContentState() = sExtraContentState();
        for (const char* button : {"checkoff_bt", "checkon_bt", "play_bt", "pause_bt"})
            MakeStrip(button, 4, 20.0f, 20.0f);
        // The picture's 160 become the item's height, so mid height, where the check box is
        // pressed, is 80.
        MakeStrip("art", 1, 120.0f, 160.0f);
        MakeStrip("Song_bg", 1, 500.0f, 40.0f);
        MakeStrip("Guide_level_ico_back", 1, 100.0f, 100.0f);
    }
    void TearDown() override { GetExtraContentState() = sExtraContentState(); }
    template <class T>
    T* Lay(T* item, int32_t entry) {
        item->SetEntryIndex(entry);
        item->SetPosition(0.0f, 0.0f);
        // The height stays the one the item took from its sprite; the width of 600 puts the middle
        // at 300, which the positions in the tests rest on.
        item->SetSize(600.0f, item->GetRect().height);
        return item;
    }
    // A move onto the point, a press, moves, and a release where it ends.
    void Press(cSmoothListItemCtrl& item, std::initializer_list<qim::vec2> path) {
        // The path needs at least one point.
        const qim::vec2 first = *path.begin();
        // The move comes before the press, so that the item knows which part lies under the
        // pointer when the button goes down.
        item.OnMessage(qim::WMSG_POINTER_MOVED, 0, At(first.x, first.y));
        item.OnMessage(qim::WMSG_LEFT_DOWN, 0, At(first.x, first.y));
        qim::vec2 last = first;
        for (const qim::vec2& p : path) {
            item.OnMessage(qim::WMSG_POINTER_MOVED, 0, At(p.x, p.y));
            last = p;
        }
        item.OnMessage(qim::WMSG_LEFT_UP, 0, At(last.x, last.y));
    }
    const std::vector<int32_t>& Checked() { return GetExtraContentState().m_vChecked; }
};

TEST_F(ExtraItems, APressCountsOnlyWhenReleasedOnThePartItBeganOn) {
    cArtConceptImageCtrl art(0, true, "art");
    Lay(&art, 3);
    const qim::vec2 box{100.0f, 80.0f}; // the check box, at x + 100 and mid height
    const qim::vec2 picture{300.0f, 80.0f};
    // The path ends on the box again: coming back does not revive a press that left its part.
    Press(art, {box, picture, box});
    EXPECT_FALSE(art.IsChecked()) << "the move onto the picture cancelled the press";
    EXPECT_TRUE(Checked().empty());
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, -1);

    Press(art, {box});
    EXPECT_TRUE(art.IsChecked());
    Press(art, {picture});
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 3) << "the picture opens the preview of its entry";
    art.OnMessage(qim::WMSG_POINTER_LEFT, 0, 0);
    EXPECT_EQ(art.GetPointer().m_iHovered, -1);
}

TEST_F(ExtraItems, CheckedEntriesFollowTheBoxesInTheOrderOfChecking) {
    cArtConceptImageCtrl first(0, true, "art");
    cArtConceptImageCtrl second(0, true, "art");
    cSoundTrackItemCtrl track("Theme");
    Lay(&first, 2);
    Lay(&second, 7);
    Lay(&track, 4);
    Press(first, {{100.0f, 80.0f}});
    Press(second, {{100.0f, 80.0f}});
    Press(track, {{146.0f, 20.0f}});
    // The order is that of checking, not of the entry numbers, and pictures and tracks share the
    // one list.
    EXPECT_EQ(Checked(), (std::vector<int32_t>{2, 7, 4}));
    Press(first, {{100.0f, 80.0f}}); // the ticked box now
    EXPECT_FALSE(first.IsChecked());
    // Unticking takes out the item's own entry and leaves the others in their order.
    EXPECT_EQ(Checked(), (std::vector<int32_t>{7, 4}));
}

TEST_F(ExtraItems, AStickerIsNotInteractiveAndItsMarginShortensIt) {
    cArtConceptImageCtrl sticker(-50, false, "art");
    Lay(&sticker, 1);
    // The margin of -50 counts at both ends: 160 - 2 * 50 = 60.
    EXPECT_FLOAT_EQ(sticker.GetRect().height, 160.0f - 100.0f);
    // The two presses hit the places where an interactive picture has its check box and its
    // preview, at the mid height of 30.
    Press(sticker, {{100.0f, 30.0f}});
    Press(sticker, {{300.0f, 30.0f}});
    EXPECT_TRUE(Checked().empty());
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, -1);
}

TEST_F(ExtraItems, OneTrackPlaysAtATime) {
    cSoundTrackItemCtrl one("One");
    cSoundTrackItemCtrl two("Two");
    Lay(&one, 1);
    Lay(&two, 2);
    const qim::vec2 play{452.0f, 20.0f};
    Press(one, {play});
    EXPECT_TRUE(one.IsPlaying());
    EXPECT_EQ(GetExtraContentState().m_pPlayingItem, &one);
    // The second item reaches the first through the state's pointer, stops it and puts itself
    // there.
    Press(two, {play});
    EXPECT_FALSE(one.IsPlaying()) << "its pause turned back into play";
    EXPECT_TRUE(two.IsPlaying());
    EXPECT_EQ(GetExtraContentState().m_pPlayingItem, &two);
    Press(two, {play}); // the pause button stands there now
    EXPECT_FALSE(two.IsPlaying());
    EXPECT_EQ(GetExtraContentState().m_pPlayingItem, nullptr);

    {
        // The item is destroyed at the end of this block while it is still playing. The state
        // holds a plain pointer to it, so its destructor has to clear that.
        cSoundTrackItemCtrl gone("Gone");
        Lay(&gone, 3);
        Press(gone, {play});
        ASSERT_EQ(GetExtraContentState().m_pPlayingItem, &gone);
    }
    EXPECT_EQ(GetExtraContentState().m_pPlayingItem, nullptr) << "a cleared list leaves nothing dangling";
}

TEST_F(ExtraItems, AGroupRowOpensTheEntryOfTheCellAndHasOnlyItsCells) {
    cSmoothListImageGroupCtrl row("", "", "ArialRegular18", "a", "b", "", "", "", "", "Guide_level_ico_back", 2);
    Lay(&row, 10);
    // Cells 106 apart about the middle (300): 194, 300, 406.
    struct sCase {
        float m_fX;
        int32_t m_iCell;
    } const cases[] = {{194.0f, 0}, {300.0f, 1}, {406.0f, -1}, {251.0f, 1}, {243.0f, 0}, {245.0f, -1}, {600.0f, -1}};
    // A cell is 100 wide, 50 to either side of its centre, which leaves gaps of 6: the left cell
    // ends at 244 and the middle one begins at 250. So 243 is cell 0, 245 is in the gap and 251 is
    // cell 1.
    for (const sCase& c : cases)
        EXPECT_EQ(row.CellAt(c.m_fX), c.m_iCell) << c.m_fX;
    Press(row, {{406.0f, 50.0f}});
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, -1) << "no right cell in a row of two";
    Press(row, {{300.0f, 50.0f}});
    // The row's first entry plus the cell: 10 + 1.
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 11);
}

TEST_F(ExtraItems, StartingResourcesComeFromTheLevelScriptAndAMissingOneIsZero) {
    // A fraction is cut, 12.9 to 12. Text that is no number gives 0, as does nil, which in Lua is
    // the same as a global never set.
    qim::RunScriptString("start_wood = 40 start_food = 12.9 start_money = 'lots' start_bone = 3 start_gas = nil");
    cStartingResourceItemCtrl item;
    EXPECT_EQ(item.GetAmountText(cStartingResourceItemCtrl::AMOUNT_WOOD), "40");
    EXPECT_EQ(item.GetAmountText(cStartingResourceItemCtrl::AMOUNT_FOOD), "12");
    EXPECT_EQ(item.GetAmountText(cStartingResourceItemCtrl::AMOUNT_MONEY), "0");
    EXPECT_EQ(item.GetAmountText(cStartingResourceItemCtrl::AMOUNT_BONE), "3");
    EXPECT_EQ(item.GetAmountText(cStartingResourceItemCtrl::AMOUNT_GAS), "0");
}

TEST(ExtraText, LevelNamesAndReplacing) {
    EXPECT_EQ(LevelNameOfIndex(0), "600");
    EXPECT_EQ(LevelNameOfIndex(9), "609");
    EXPECT_EQ(LevelNameOfIndex(50), "650");
    EXPECT_EQ(LevelNameOfIndex(69), "669");
    // A backslash becomes " / ", whose slash the second pass widens again.
    EXPECT_EQ(ReplaceAll(ReplaceAll("C:\\Docs/Fair", "\\", " / "), "/", " / "), "C:  /  Docs / Fair");
    // Were the inserted text searched again, each "aa" would supply new matches and the replacing
    // would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa") << "the search goes on after what it put in";
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

} // namespace
