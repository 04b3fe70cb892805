// The data set's windows laid out as a player reads them, in the started
// program with its fonts: every button of every window in the one button
// font with its caption inside it; the shops' items each in its own frame
// with its picture, name and price, nothing over a button, every text
// inside its box, and the hint of an item too dear where it covers nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/player.h"
#include "app/window_registry.h"
#include "engine/ctrl_button.h"
#include "engine/font.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "tests/screens/window_layout.h"
#include "tests/support/startup_fixture.h"

namespace {

using layout_test::Lines;

const char* const kButtonFont = "gui24";

class WindowLayout : public qim_test::cStartupFixture {
protected:
    qim::cWindow& Window(const std::string& name) {
        qim::cWindow* window = Gui().FindWindow(name);
        EXPECT_NE(window, nullptr) << name;
        return *window;
    }
    // Shown as the map shows it, its opening waited out.
    qim::cWindow& Open(const std::string& name) {
        Garden().ShowWindow(name, 1);
        Frames(20);
        EXPECT_TRUE(Shown(name));
        return Window(name);
    }
    void PointAtControl(qim::cWindow& window, const std::string& control) {
        const qim::sRectF r = window.FindControl(control)->GetRect();
        RestPointerAt(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    }
};

TEST_F(WindowLayout, EveryButtonSpeaksInTheOneButtonFontWithinItsFrame) {
    StartToMenu();
    const sWindowEntry* entries = GetWindowRegistry();
    for (size_t i = 0; i < GetWindowRegistrySize(); ++i) {
        qim::cWindow& window = Window(entries[i].m_pName);
        for (const qim::cCtrl* ctrl : window.m_vControls) {
            const auto* button = dynamic_cast<const qim::cButtonSysCtrl*>(ctrl);
            if (!button || button->GetCaption().GetShownText().empty())
                continue;
            ASSERT_TRUE(button->GetCaption().GetFont()) << window.m_sName << "/" << ctrl->GetName();
            EXPECT_EQ(button->GetCaption().GetFont()->GetName(), kButtonFont)
                << window.m_sName << "/" << ctrl->GetName();
        }
        // A window's buttons are laid out for the captions they start with.
        std::vector<std::string> faults;
        for (const std::string& fault : layout_test::TextsOutsideTheirRoom(window))
            if (fault.find("caption") != std::string::npos)
                faults.push_back(fault);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
}

TEST_F(WindowLayout, EachStarUpgradeStandsInItsFrameWithNothingOverAButton) {
    StartToMenu();
    const std::vector<std::string> parts = {"item_name", "item_picture", "item_text",
                                            "item_star", "price_stars",  "btBuyItem"};
    for (int tab = 0; tab < 4; ++tab) {
        const std::string name = "shop" + std::to_string(tab);
        // Enough stars for the first item of the tab only: the others are
        // too dear and show their hints.
        GetProfileValue("total_stars").SetInt((tab * 3 + 1) * 5);
        qim::cWindow& shop = Open(name);
        for (int i = tab * 3; i < tab * 3 + 3; ++i)
            EXPECT_TRUE(layout_test::ItemPartsOutsideTheFrame(shop, "item", parts, i).empty())
                << Lines(layout_test::ItemPartsOutsideTheFrame(shop, "item", parts, i));
        EXPECT_TRUE(layout_test::Overlaps(shop).empty()) << Lines(layout_test::Overlaps(shop));
        EXPECT_TRUE(layout_test::TextsOutsideTheirRoom(shop).empty())
            << Lines(layout_test::TextsOutsideTheirRoom(shop));
        // Each hint over its item, and the bought mark in the button's place.
        for (int i = tab * 3 + 1; i < tab * 3 + 3; ++i) {
            PointAtControl(shop, "btBuyItem" + std::to_string(i));
            ASSERT_TRUE(layout_test::Shown(shop.FindControl("hint_text" + std::to_string(i)))) << name << " " << i;
            EXPECT_TRUE(layout_test::Overlaps(shop).empty()) << Lines(layout_test::Overlaps(shop));
        }
        RestPointerAt(683.0f, 40.0f);
        ASSERT_TRUE(ClickControl(name, "btBuyItem" + std::to_string(tab * 3)));
        Frames(2);
        ASSERT_TRUE(layout_test::Shown(shop.FindControl("purchased_ico" + std::to_string(tab * 3))));
        EXPECT_TRUE(layout_test::ItemPartsOutsideTheFrame(shop, "item", {"purchased_ico"}, tab * 3).empty());
        EXPECT_TRUE(layout_test::Overlaps(shop).empty()) << Lines(layout_test::Overlaps(shop));
    }
}

TEST_F(WindowLayout, EachGoldItemStandsInItsFrameWithItsNameAndPrice) {
    StartToMenu();
    GetProfileValue("gold").SetInt(150);
    qim::cWindow& shop = Open("goldshop");
    const std::vector<std::string> parts = {"goldShopItem", "goldshop_name", "goldshop_coin", "price_gold",
                                            "btBuyGoldshopItem"};
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(layout_test::ItemPartsOutsideTheFrame(shop, "goldShopHintArea", parts, i).empty())
            << Lines(layout_test::ItemPartsOutsideTheFrame(shop, "goldShopHintArea", parts, i));
    EXPECT_TRUE(layout_test::Overlaps(shop).empty()) << Lines(layout_test::Overlaps(shop));
    EXPECT_TRUE(layout_test::TextsOutsideTheirRoom(shop).empty()) << Lines(layout_test::TextsOutsideTheirRoom(shop));
    // The hint says the name and the price on lines of their own.
    PointAtControl(shop, "btBuyGoldshopItem8");
    auto* hint = dynamic_cast<qim::cTextBoxSysCtrl*>(shop.FindControl("hint_text8"));
    ASSERT_TRUE(layout_test::Shown(hint));
    EXPECT_EQ(hint->GetLines(), (std::vector<std::string>{"A memorial garden", "It costs 900 gold."}));
    EXPECT_TRUE(layout_test::Overlaps(shop).empty()) << Lines(layout_test::Overlaps(shop));
    EXPECT_TRUE(layout_test::TextsOutsideTheirRoom(shop).empty()) << Lines(layout_test::TextsOutsideTheirRoom(shop));
    // Bought, the item shows its mark where the button was.
    RestPointerAt(683.0f, 40.0f);
    ASSERT_TRUE(ClickControl("goldshop", "btBuyGoldshopItem0"));
    Frames(2);
    EXPECT_FALSE(layout_test::Shown(shop.FindControl("btBuyGoldshopItem0")));
    EXPECT_TRUE(layout_test::Shown(shop.FindControl("goldshop_bought0")));
    EXPECT_TRUE(layout_test::ItemPartsOutsideTheFrame(shop, "goldShopHintArea", {"goldshop_bought"}, 0).empty());
    EXPECT_TRUE(layout_test::Overlaps(shop).empty()) << Lines(layout_test::Overlaps(shop));
}

} // namespace
