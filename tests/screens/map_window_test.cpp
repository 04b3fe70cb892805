// The map window: its buttons and keys, the scroll arrows, the hint bubbles
// a new player sees once each, the cheapest price read from the shops'
// labels, and the star and coin pulses after a level brought stars.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/gui_lookup.h"
#include "engine/ctrl_label.h"
#include "engine/path.h"
#include "engine/text_dictionary.h"
#include "screens/price_labels.h"
#include "tests/screens/map_fixture.h"

namespace {

using map_test::cMapFixture;

class MapWindow : public cMapFixture {
protected:
    void SetUp() override {
        cMapFixture::SetUp();
        // Short texts replace the hints' own, so that a test can tell by the text which hint is
        // shown.
        qim::SetLocaleString("shopFirstTime", "first");
        qim::SetLocaleString("wasShopFirstTimeBuying", "buy now");
        qim::SetLocaleString("wasGoldshopFirstTimeBuying", "gold now");
        qim::SetLocaleString("collectible_found", "found");
    }

    // A window of price labels, "<prefix><first>" on.
    void PriceWindow(const std::string& window, const std::string& prefix, int first,
                     const std::vector<std::string>& prices) {
        // The Lua script's FillWindow creates one label per price. With the prefix price_stars and
        // first 3, the prices 30 and 40 become price_stars3 and price_stars4; an empty list gives
        // a window without labels. Prices go between single quotes as they are, so they must not
        // hold a quote or a backslash.
        std::string script = "function FillWindow(w)\n";
        for (size_t i = 0; i < prices.size(); ++i)
            script += "  setCtrlText(createLabelCtrl(w, '" + prefix + std::to_string(first + static_cast<int>(i)) +
                      "'), '" + prices[i] + "', 0)\n";
        script += "end\n";
        std::string path = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/" + window + ".lua";
        std::replace(path.begin(), path.end(), '\\', '/');
        // The stream is a temporary, closed at the end of this statement; LoadWindow needs the
        // finished file.
        std::ofstream(path) << script;
        ASSERT_NE(m_pMiddle->LoadWindow(window, path, nullptr), nullptr);
    }

    // The map window opened as the scene opens it: shown (10), refreshed (15).
    void Open() {
        m_pMiddle->CloseAllWindows();
        // These rounds let the closing finish, so that ShowWindow is a new opening and brings the
        // refresh again.
        for (int i = 0; i < 20; ++i)
            UpdateGui();
        m_pMiddle->ShowWindow("map", 1);
        UpdateGui();
    }
};

TEST_F(MapWindow, ButtonsAndKeysGoToTheLevelTheMenuAndTheShops) {
    m_pMiddle->ShowWindow("map", 1);
    struct sCase {
        const char* m_pControl;
        const char* m_pSwitch;
        const char* m_pShown;
    } cases[] = {{"play", "map>level", nullptr},
                 {"back", "map>menu", nullptr},
                 {"shop0", nullptr, "shop0"},
                 {"goldshop0", nullptr, "goldshop"},
                 {"airport", nullptr, "airport"}};
    // The shop and airport buttons need windows to show; ones without any labels are enough here.
    for (const char* window : {"shop0", "goldshop", "airport"})
        PriceWindow(window, "unused", 0, {});
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.m_pControl);
        Open();
        // Cleared after Open, so the list holds only the switches that the click causes.
        m_pMiddle->m_vSwitches.clear();
        PostWindowClick("map", c.m_pControl);
        UpdateGui();
        EXPECT_EQ(m_pMiddle->m_vSwitches,
                  c.m_pSwitch ? std::vector<std::string>{c.m_pSwitch} : std::vector<std::string>{});
        if (c.m_pShown) {
            EXPECT_TRUE(m_pCore->Gui().IsWindowShown(c.m_pShown));
            EXPECT_EQ(m_pMiddle->GetWindowMode(), 1);
        }
    }
    // Enter and space do what the play button does, Escape what the back button does.
    const struct {
        int m_iKey;
        const char* m_pSwitch;
    } keys[] = {{13, "map>level"}, {32, "map>level"}, {27, "map>menu"}};
    for (const auto& k : keys) {
        Open();
        m_pMiddle->m_vSwitches.clear();
        m_pFunction->OnWindowMessage(Window(), qim::WMSG_KEY_DOWN, k.m_iKey, 0);
        UpdateGui();
        EXPECT_EQ(m_pMiddle->m_vSwitches, std::vector<std::string>{k.m_pSwitch}) << k.m_iKey;
    }
}

TEST_F(MapWindow, ArrowsSlideAwayAtTheEndsAndBobWhileTheMapCanScroll) {
    Open();
    // At the left end: the left arrow slides 70 units out at 100 a second,
    // the right one bobs by 10 sin of a phase falling 5 a second.
    m_pMap->SetCameraPosition(0.0f, 0.0f);
    // Thirty ticks of 33 ms make 0.99 s. The left arrow is at -69.3 after tick 21 and stays at -70
    // from tick 22 on, where 0.726 s would give -72.6; the right one starts with 10 sin(-0.165),
    // about -1.64.
    for (int i = 1; i <= 30; ++i) {
        m_pFunction->OnWindowMessage(Window(), qim::WMSG_TICK, 33, 0);
        const float t = 0.033f * static_cast<float>(i);
        EXPECT_NEAR(Ctrl("left")->GetOffset().x, std::max(-100.0f * t, -70.0f), 1e-3f) << i;
        EXPECT_NEAR(Ctrl("right")->GetOffset().x, 10.0f * std::sin(-5.0f * t), 1e-3f) << i;
    }
    // Scrolling right brightens the right arrow to 1 at 2 a second; the left
    // one stays at 0.8.
    m_pMap->SetScrollVelocity(qim::vec2{500.0f, 0.0f});
    for (int i = 0; i < 2; ++i)
        m_pFunction->OnWindowMessage(Window(), qim::WMSG_TICK, 33, 0);
    // Two ticks are 0.066 s, so 0.8 grows by 0.132 to 0.932. The five ticks below would bring it
    // to 1.262, but it stops at 1.
    EXPECT_NEAR(m_pFunction->GetRightArrow().m_fBrightness, 0.8f + 2.0f * 0.066f, 1e-4f);
    EXPECT_FLOAT_EQ(m_pFunction->GetLeftArrow().m_fBrightness, 0.8f);
    for (int i = 0; i < 5; ++i)
        m_pFunction->OnWindowMessage(Window(), qim::WMSG_TICK, 33, 0);
    EXPECT_FLOAT_EQ(m_pFunction->GetRightArrow().m_fBrightness, 1.0f);
    // Back from the end, the left arrow slides in again.
    m_pMap->SetCameraPosition(1400.0f, 0.0f);
    for (int i = 0; i < 30; ++i)
        m_pFunction->OnWindowMessage(Window(), qim::WMSG_TICK, 33, 0);
    // 1400 lies between the camera's limits, so the map can scroll left again. With the slide back
    // at 0, only the bob of at most 10 units is left in the arrow's offset.
    EXPECT_FLOAT_EQ(m_pFunction->GetLeftArrow().m_fSlide, 0.0f);
    EXPECT_LE(std::fabs(Ctrl("left")->GetOffset().x), 10.0f);
}

TEST_F(MapWindow, TheShopHintsShowOnceEachAndAnyPressHidesThem) {
    // The four shops share one numbering, price_stars0 to price_stars11, three to a shop. The
    // cheapest price is the 9 of price_stars1, the threshold for the second hint below.
    PriceWindow("shop0", "price_stars", 0, {"12", "9", "20"});
    PriceWindow("shop1", "price_stars", 3, {"30", "40", "50"});
    PriceWindow("shop2", "price_stars", 6, {"30", "40", "50"});
    PriceWindow("shop3", "price_stars", 9, {"30", "40", "50"});
    Open();
    EXPECT_TRUE(Visible("hint_frame"));
    EXPECT_TRUE(Visible("hint_text"));
    EXPECT_FALSE(Visible("hint_icon"));
    EXPECT_EQ(Text("hint_text"), "first");
    // This flag in the player's data keeps the hint from returning at later openings.
    EXPECT_TRUE(Data()["shopFirstTime"].asBool());

    m_pFunction->OnWindowMessage(Window(), qim::WMSG_LEFT_DOWN, 0, 0);
    EXPECT_FALSE(Visible("hint_frame"));

    // Not before the stars reach the cheapest price, then once with its icon.
    Data()["total_stars"] = 8;
    Open();
    EXPECT_FALSE(Visible("hint_frame"));
    // Reaching the price is enough: 9 stars against a price of 9.
    Data()["total_stars"] = 9;
    Open();
    EXPECT_TRUE(Visible("hint_frame"));
    EXPECT_TRUE(Visible("hint_icon"));
    EXPECT_EQ(Text("hint_text"), "buy now");
    m_pFunction->OnWindowMessage(Window(), qim::WMSG_KEY_DOWN, 'A', 0);
    EXPECT_FALSE(Visible("hint_icon"));
    Open();
    EXPECT_FALSE(Visible("hint_frame"));
    // The main map never shows the extra map's bubbles.
    EXPECT_FALSE(Visible("airbase_hint_frame"));
    EXPECT_FALSE(Visible("hint_frame2"));
}

// The result is 0 when no price can be read, and a 0 that is read counts as nothing found yet: 12,
// 0, 20 goes from 12 to 0 to 20, while 12, 20, 0 ends at 0. Blanks around a number are accepted;
// 3a, -1 and an empty text are not.
TEST_F(MapWindow, TheCheapestPriceLeavesOutWhatIsMissingOrNoNumber) {
    struct sCase {
        std::vector<std::string> m_vPrices;
        uint32_t m_uCheapest;
    } cases[] = {
        {{"12", "9", "20"}, 9},
        // A later 0 is replaced by the next price read.
        {{"12", "0", "20"}, 20},
        {{"12", "20", "0"}, 0},
        // Text that is no number is no price (never a free item).
        {{"free", "15", " 14 "}, 14},
        {{"3a", "-1", ""}, 0},
        {{}, 0},
    };
    for (const sCase& c : cases) {
        PriceWindow("goldshop", "price_gold", 0, c.m_vPrices);
        std::vector<sPriceLabel> labels;
        // Nine labels are asked for and a case creates three at most, so missing ones are part of
        // each case.
        for (int i = 0; i < 9; ++i)
            labels.push_back(sPriceLabel{"goldshop", "price_gold" + std::to_string(i)});
        EXPECT_EQ(CheapestLabelPrice(labels), c.m_uCheapest) << ::testing::PrintToString(c.m_vPrices);
    }
    m_pCore->TakeLog();
    uint32_t price = 7;
    PriceWindow("goldshop", "price_gold", 0, {"lots"});
    EXPECT_FALSE(ReadPriceLabel(m_pCore->Gui().FindWindow("goldshop")->FindControl("price_gold0"), price));
    bool warned = false;
    for (const std::string& line : m_pCore->TakeLog())
        warned = warned || line.find("'lots' of price_gold0 is not a number") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(MapWindow, OnTheExtraMapFoundPiecesAndTheGoldShopGetTheirBubbles) {
    m_pMiddle->m_bExtraLevels = true;
    // With both shop hints marked as seen, hint_frame stays away and the gold shop's bubble is
    // tested without it. The 50 gold meets the cheapest price of 50 exactly.
    Data()["shopFirstTime"] = true;
    Data()["wasShopFirstTimeBuying"] = true;
    Data()["collectible_3"] = 1;
    Data()["gold"] = 50;
    PriceWindow("goldshop", "price_gold", 0, {"80", "50", "90"});
    Open();
    EXPECT_TRUE(Visible("airbase_hint_frame"));
    EXPECT_EQ(Text("airbase_hint_text"), "found");
    EXPECT_TRUE(Visible("hint_frame2"));
    EXPECT_TRUE(Visible("hint_icon2"));
    EXPECT_TRUE(Data()["wasGoldshopFirstTimeBuying"].asBool());
    EXPECT_FALSE(Visible("hint_frame"));
}

// A new player on the extra map may be owed all three bubbles at once: each
// stays readable, none over another.
TEST_F(MapWindow, TheThreeBubblesShownTogetherLieClearOfEachOther) {
    // Unlike in the test before, the shop flags stay unset, so the first shop hint is due as well.
    m_pMiddle->m_bExtraLevels = true;
    Data()["collectible_3"] = 1;
    Data()["gold"] = 50;
    PriceWindow("goldshop", "price_gold", 0, {"80", "50", "90"});
    Open();
    const char* frames[] = {"hint_frame", "hint_frame2", "airbase_hint_frame"};
    qim::cWindow* window = m_pCore->Gui().FindWindow("map");
    ASSERT_NE(window, nullptr);
    // The rectangles say nothing about a hidden bubble, so visibility is asserted first.
    for (const char* a : frames)
        ASSERT_TRUE(Visible(a)) << a;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            const qim::sRectF a = window->FindControl(frames[i])->GetRect();
            const qim::sRectF b = window->FindControl(frames[j])->GetRect();
            // Two rectangles overlap only if they do so on both axes. The comparisons are strict,
            // so edges that touch are allowed.
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                << frames[i] << " lies over " << frames[j];
        }
}

TEST_F(MapWindow, StarsWonPulseTheStarAndTheCoinOverTheirCounters) {
    // The gain waits in the application object until the map window opens; the refresh then starts
    // the flights and sets it to 0, so the second Open below starts none.
    m_pMiddle->m_iStarGain = 2;
    Open();
    EXPECT_EQ(m_pMiddle->m_iStarGain, 0);
    FlyingSprite& star = m_pMap->GetStarFlight();
    EXPECT_FALSE(star.IsIdle());
    EXPECT_FLOAT_EQ(star.m_fDuration, 1.0f);
    EXPECT_FLOAT_EQ(star.m_fPeakScale, 1.6f);
    const qim::sRectF counter = Ctrl("map_coin")->GetRect();
    EXPECT_FLOAT_EQ(star.GetPosition().x, counter.x + counter.width / 2.0f);
    EXPECT_FALSE(m_pMap->GetCoinFlight().IsIdle());
    // Halfway: 1.6 times its size, half a turn.
    m_pMap->Update(0.5f);
    EXPECT_NEAR(star.GetScale(), 1.6f, 1e-4f);
    EXPECT_NEAR(star.GetAngle(), 3.14159265f, 1e-4f);
    // 0.5 and 0.7 make 1.2 s, past the star's duration of 1 s.
    m_pMap->Update(0.7f);
    EXPECT_TRUE(star.IsIdle());

    m_pMap->GetStarFlight().Reset();
    Open();
    EXPECT_TRUE(m_pMap->GetStarFlight().IsIdle());
}

} // namespace
