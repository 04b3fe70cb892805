// The way from the main menu into a level and back, through the real main
// loop on the fake host with the built data set: the menu's scene
// animating, the level map with the player's levels, a double click on an
// open level handing the focus to the level screen (a stand-in here) with
// that level's index, and the map after the level was won.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "app/player.h"
#include "engine/game.h"
#include "engine/widget.h"
#include "scene/map_objects.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "screens/menu_widget.h"
#include "tests/support/startup_fixture.h"

namespace {

// Takes the level screen's place: it notes which level it was asked to play.
class cStandInLevel : public qim::cWidget {
public:
    cStandInLevel() : qim::cWidget("level") {}
    void OnFocus() override {
        if (g_pMiddle)
            m_vLevels.push_back(g_pMiddle->GetCurLevelIndex());
    }
    std::vector<int> m_vLevels;
};

class MapFlow : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        m_Host.SetCursorClientPos(683, 700);
        StartToMenu();
        // The stand-in replaces the level screen the start-up made.
        DeleteScreen("level");
        m_pLevel = new cStandInLevel(); // the engine core owns it
    }

    // Frames until the map is in play with its window open.
    void EnterMap() {
        ASSERT_TRUE(RunUntilFocused("map", 10));
        for (int i = 0; i < 600 && g_pMapWidget->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        ASSERT_EQ(g_pMapWidget->GetMode(), WIDGET_MODE_PLAY);
        Frames(20);
        ASSERT_TRUE(Shown("map"));
    }
    cMapPoint* Point(const std::string& name) { return static_cast<cMapPoint*>(g_pMapWidget->FindPoint(name)); }
    Json::Value& Data() { return Garden().GetPlayer()->GetData(); }

    // Two left clicks on the point, as quick as a player's double click.
    void DoubleClick(const std::string& name) {
        const qim::vec2 at = g_pMapWidget->WorldToVirtual(Point(name)->GetPosition());
        RestPointerAt(at.x, at.y);
        ClickAt(at.x, at.y);
        ClickAt(at.x, at.y);
    }

    cStandInLevel* m_pLevel = nullptr;
};

TEST_F(MapFlow, FromTheMenuIntoTheFirstLevelAndBackWithTheNextOneOpen) {
    // The menu's scene: its bolt and volcano from the data set, its layers
    // moving with the cursor.
    cMenuWidget* menu = dynamic_cast<cMenuWidget*>(qim::g_pGame->GetFocused());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->GetLightning(), nullptr);
    EXPECT_EQ(menu->FindObjectsByName("vulcano", -1).size(), 1u);
    const qim::vec2 before = menu->GetLayerOffset(6);
    m_Host.SetCursorClientPos(100, 100);
    m_Host.PushMouseMove(100, 100);
    Frames(30);
    EXPECT_NE(menu->GetLayerOffset(6).x, before.x);

    StartGameInMode(0);
    EnterMap();
    EXPECT_EQ(Point("600")->GetState(), cMapPoint::MAP_POINT_FINISHED);
    EXPECT_TRUE(Point("600")->IsSelected());
    EXPECT_EQ(Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);
    EXPECT_EQ(Data()["cur_level"].asString(), "600");

    // One click on a locked level does not select it.
    const qim::vec2 locked = g_pMapWidget->WorldToVirtual(Point("605")->GetPosition());
    ClickAt(locked.x, locked.y);
    Frames(15);
    EXPECT_EQ(Data()["cur_level"].asString(), "600");
    EXPECT_FALSE(Point("605")->IsSelected());

    DoubleClick("600");
    Frames(20);
    ASSERT_EQ(FocusedName(), "level");
    EXPECT_EQ(m_pLevel->m_vLevels, std::vector<int>{0});
    EXPECT_FALSE(Shown("map"));

    // The level was won with two stars.
    Data()["finish"]["level"] = "600";
    Data()["finish"]["game_over"] = false;
    Data()["levels"]["600"]["stars"] = 2;
    Data()["total_stars"] = 2;
    Garden().SwitchWidget("map", "level");
    EnterMap();
    EXPECT_EQ(Point("600")->GetStars(), 2);
    EXPECT_TRUE(Point("601")->IsSelected());
    EXPECT_EQ(Point("601")->GetState(), cMapPoint::MAP_POINT_FINISHED);
    EXPECT_EQ(Point("602")->GetState(), cMapPoint::MAP_POINT_LOCKED);
    EXPECT_EQ(Data()["max_level"].asString(), "601");
    EXPECT_TRUE(Data()["finish"].isNull());

    // Back to the menu with the window's button.
    ASSERT_TRUE(ClickControl("map", "back"));
    Frames(2);
    EXPECT_EQ(FocusedName(), "menu");
}

} // namespace
