// The map screen's picture of the data set's main map on the software
// device, compared with tests/fixtures/scene_golden/map_screen.png. To write
// it again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/screens/screens_tests --gtest_filter='MapPicture*'

#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "app/player.h"
#include "scene/map_objects.h"
#include "screens/map_widget.h"
#include "tests/scene/data_scenes.h"
#include "tests/screens/map_fixture.h"
#include "tests/screens/map_picture.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"

namespace {

TEST(MapPicture, TheMainMapAfterLevel609) {
    qim_test::cGuiCore core(true);
    map_picture::sMapScreen screen;
    std::string error;
    ASSERT_TRUE(screen.Build(error)) << error;
    cMapWidget* map = screen.m_pMap;
    EXPECT_EQ(screen.m_Middle.GetPlayer()->GetData()["max_level"].asString(), "610");
    EXPECT_TRUE(static_cast<cMapPoint*>(map->FindPoint("610"))->IsSelected());
    EXPECT_EQ(map->FindPoint("611")->GetState(), cMapPoint::MAP_POINT_LOCKED);
    std::vector<uint8_t> got;
    ASSERT_TRUE(data_scenes::SceneFrame(*map, core.Device(), got));
    qim_test::ExpectImageGolden(qim_test::FixturesDir() + "/scene_golden/map_screen.png", "map_screen",
                                qim_test::ImageFromRgb(1366, 768, got));
}

} // namespace
