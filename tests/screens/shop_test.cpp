// The shops over the map: star upgrades bought on their tabs, hints over
// what the player cannot afford, the gold shop's progress, and the
// collection of the extra levels' finds glowing once with fireworks.

#include <gtest/gtest.h>

#include "engine/ctrl_progress.h"
#include "objects/buildings/shop_coefficients.h"
#include "scene/effect_layer.h"
#include "screens/shop_wf.h"
#include "tests/screens/window_fixture.h"

namespace {

// Runs the shop windows over a profile kept by the fixture: a test writes stars, gold or finds
// into the profile, shows a window, sends it clicks or messages, and checks both the profile and
// the controls. The balance has to be written before ShowWindow, since the totals and the enabled
// buttons are checked as soon as the window is shown. Purchases go back into the same profile, so
// a later window sees what an earlier one spent. The collection test also depends on Update calls,
// which carry its glow and fireworks forward. The salvo sound table at the end needs no window at
// all.
class Shops : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        for (int t = 0; t < 4; ++t)
            Load<cShopGDWF>("shop" + std::to_string(t), "gui/shop" + std::to_string(t) + ".lua");
        Load<cGoldshopWF>("goldshop", "gui/goldshop.lua");
        m_pAirport = Load<cAirportGDWF>("airport", "extra/gui/airport.lua");
    }
    // Sends the message straight to the window with the control's id as the last argument, so
    // hints are tested without a pointer position or a hit test.
    void Enter(const std::string& window, const std::string& control) {
        Window(window)->SendMessage(qim::WMSG_POINTER_ENTERED, 0, Ctrl(window, control)->GetId());
    }
    void Leave(const std::string& window, const std::string& control) {
        Window(window)->SendMessage(qim::WMSG_POINTER_LEFT, 0, Ctrl(window, control)->GetId());
    }
    // A purchase is stored under the name of its buy button, with the text "yes".
    bool Bought(const std::string& key) { return Profile(key).AsString() == "yes"; }

    cAirportGDWF* m_pAirport = nullptr;
};

TEST_F(Shops, BuyingAStarItemSpendsTheStarsAndDisablesWhatIsNowTooDear) {
    // Tab 0 asks 5, 10 and 15 stars.
    Profile("total_stars").SetInt(15);
    m_pMiddle->ShowWindow("shop0", 1);
    EXPECT_EQ(Pauses(), 1) << "the map stands still";
    EXPECT_EQ(Text("shop0", "text_total_stars"), "15");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Enabled("shop0", "btBuyItem" + std::to_string(i))) << i;

    // Item 1 costs 10, so 15 - 10 leaves 5: exactly the price of item 0, which must stay enabled,
    // and short of the 15 for item 2.
    Click("shop0", "btBuyItem1");
    EXPECT_EQ(Profile("total_stars").AsInt(), 5);
    EXPECT_TRUE(Bought("btBuyItem1"));
    EXPECT_EQ(Text("shop0", "text_total_stars"), "5");
    EXPECT_FALSE(Visible("shop0", "btBuyItem1"));
    EXPECT_TRUE(Visible("shop0", "purchased_ico1"));
    EXPECT_TRUE(Enabled("shop0", "btBuyItem0"));
    EXPECT_FALSE(Enabled("shop0", "btBuyItem2")) << "15 stars are no longer there";

    // The hint shows over the item too dear only, and goes with the pointer.
    Enter("shop0", "btBuyItem0");
    EXPECT_FALSE(Visible("shop0", "hint_text0"));
    Enter("shop0", "btBuyItem2");
    EXPECT_TRUE(Visible("shop0", "hint_frame2"));
    EXPECT_TRUE(Visible("shop0", "hint_text2"));
    Leave("shop0", "btBuyItem2");
    EXPECT_FALSE(Visible("shop0", "hint_text2"));

    // Too dear: nothing is spent.
    Click("shop0", "btBuyItem2");
    EXPECT_EQ(Profile("total_stars").AsInt(), 5);
    EXPECT_FALSE(Bought("btBuyItem2"));

    // The other tabs read the new total when shown.
    m_pMiddle->ShowWindow("shop1", 1);
    EXPECT_EQ(Text("shop1", "text_total_stars"), "5");
}

TEST_F(Shops, ATabBoughtWholeTurnsItsGroupOn) {
    Profile("total_stars").SetInt(100);
    m_pMiddle->ShowWindow("shop1", 1);
    // Item numbers run on across the tabs, so tab 1 holds 3 to 5. The check before each click
    // shows the group still off with none, one and two of them bought.
    for (int i = 3; i < 6; ++i) {
        EXPECT_FALSE(IsBonusGroupBought(1));
        Click("shop1", "btBuyItem" + std::to_string(i));
    }
    EXPECT_TRUE(IsBonusGroupBought(1));
    EXPECT_FALSE(IsBonusGroupBought(0));
    EXPECT_EQ(Profile("total_stars").AsInt(), 100 - 20 - 25 - 30);
}

TEST_F(Shops, EscapeAndTheMiddleButtonResume) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        m_pMiddle->ShowWindow("goldshop", 1);
        Update(20);
        // The pause is confirmed first, so that the zero below can only come from the key or the
        // button.
        ASSERT_EQ(Pauses(), 1);
        if (way == 0)
            Window("goldshop")->SendMessage(qim::WMSG_KEY_DOWN, 27, 0);
        else
            Window("goldshop")->SendMessage(qim::WMSG_MIDDLE_DOWN, 0, 0);
        Update(20);
        EXPECT_EQ(Pauses(), 0);
        EXPECT_FALSE(Shown("goldshop"));
    }
}

TEST_F(Shops, GoldPurchasesFillTheProgressAndHideTheItemsBought) {
    // The gold items ask 100, 200, ... 900.
    Profile("gold").SetInt(1000);
    m_pMiddle->ShowWindow("goldshop", 1);
    EXPECT_EQ(Text("goldshop", "gprogress_text"), "0/9");
    // Items 0, 1 and 3 cost 100, 200 and 400, leaving 300: just enough for item 2, too little for
    // item 4 at 500.
    for (const char* item : {"0", "1", "3"})
        Click("goldshop", std::string("btBuyGoldshopItem") + item);
    EXPECT_EQ(Profile("gold").AsInt(), 1000 - 100 - 200 - 400);
    EXPECT_EQ(Text("goldshop", "text_total_gold"), "300");
    EXPECT_EQ(Text("goldshop", "gprogress_text"), "3/9");
    auto* bar = dynamic_cast<qim::cProgressBarSysCtrl*>(Ctrl("goldshop", "gprogress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->GetProgress(), 3.0f / 9.0f, 1e-6f);
    EXPECT_FALSE(Visible("goldshop", "btBuyGoldshopItem3"));
    EXPECT_TRUE(Visible("goldshop", "goldShopItem3")) << "a bought item keeps its picture";
    EXPECT_TRUE(Enabled("goldshop", "btBuyGoldshopItem2")) << "300 left";
    EXPECT_FALSE(Enabled("goldshop", "btBuyGoldshopItem4"));
    Click("goldshop", "btBuyGoldshopItem4");
    EXPECT_EQ(Profile("gold").AsInt(), 300) << "too dear: nothing spent";
}

TEST_F(Shops, ANewFindGlowsOnceWithFireworksAndCountsAsSeenAfterwards) {
    m_pMiddle->m_bExtraLevels = true;
    m_pMiddle->ShowWindow("airport", 1);
    EXPECT_EQ(Text("airport", "aprogress_text"), "0/6");
    EXPECT_FLOAT_EQ(m_pAirport->GetFireworksTimer(), 0.0f);
    Gui().CloseWindow("airport");
    Update(20);

    // A find at 1 is new and at 2 already seen. Both count towards the 2/6, but only the new one
    // starts the fireworks.
    Profile("collectible_1").SetInt(2);
    Profile("collectible_4").SetInt(1);
    m_pMiddle->ShowWindow("airport", 1);
    EXPECT_EQ(Text("airport", "aprogress_text"), "2/6");
    EXPECT_TRUE(Visible("airport", "airbaseItem1"));
    EXPECT_TRUE(Visible("airport", "airbaseItem4"));
    EXPECT_FALSE(Visible("airport", "airbaseItem0"));
    EXPECT_FLOAT_EQ(m_pAirport->GetFireworksTimer(), cAirportGDWF::kSalvoSeconds);
    // The salvo is pinned between 14 and 17 updates after showing, and the change from new to seen
    // between 17 and 47.
    Update(14);
    EXPECT_TRUE(m_pAirport->GetEffects()->GetFireworks().empty()) << "the first salvo after half a second";
    Update(3);
    EXPECT_FALSE(m_pAirport->GetEffects()->GetFireworks().empty());
    EXPECT_EQ(Profile("collectible_4").AsInt(), 1) << "still glowing";
    Update(30);
    EXPECT_EQ(Profile("collectible_4").AsInt(), 2) << "seen after the glow";

    Gui().CloseWindow("airport");
    Update(20);
    EXPECT_TRUE(m_pAirport->GetEffects()->GetFireworks().empty()) << "emptied on closing";
    m_pMiddle->ShowWindow("airport", 1);
    EXPECT_FLOAT_EQ(m_pAirport->GetFireworksTimer(), 0.0f) << "nothing new: no fireworks";
}

TEST(CollectionSalvos, SoundEveryFollowsTheSalvoCount) {
    // Counts 0 to 4 give 1, -1, 2, -1, 3 and counts 5 to 9 repeat them. Count 10 starts again with
    // 1, but 12 gives -1 where a further repeat would give 2.
    const int expected[] = {1, -1, 2, -1, 3, 1, -1, 2, -1, 3, 1, -1, -1};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(CollectionSalvoSoundEvery(c), expected[c]) << c;
}

} // namespace
