/*
 * Builds a map screen for picture tests: it loads the data set, puts the compiled map into the
 * application's map buffer and fills in a player record, and only then gives the new widget focus,
 * since that is when both are read. Ticks and updates then run in pairs with a fixed time step.
 */
#include "tests/screens/map_picture.h"

#include <json/json.h>

#include "app/middle.h"
#include "app/player.h"
#include "scene/particle_system.h"
#include "screens/map_widget.h"
#include "tests/scene/data_scenes.h"

namespace map_picture {

bool sMapScreen::Build(std::string& error) {
    cMiddle& middle = m_Middle;
    middle.Init();
    middle.LogonPlayer("");
    if (!data_scenes::LoadDataSet(error))
        return false;
    ResetParticleRandom();
    std::vector<uint8_t> bytes;
    if (!data_scenes::CompileDataLevel("map", bytes, error))
        return false;
    middle.m_bExtraLevels = false;
    middle.ChooseCurrentMapBuffer();
    middle.GetCurrentMapBuffer()->GetData() = bytes;
    if (!middle.GetPlayer()) {
        error = "no player";
        return false;
    }
    Json::Value& data = middle.GetPlayer()->GetData();
    data["max_level"] = "609";
    data["cur_level"] = "609";
    data["finish"]["level"] = "609";
    for (int i = 0; i < 10; ++i)
        data["levels"][std::to_string(600 + i)]["stars"] = i % 4;
    // The sum of the ten star counts above: 0+1+2+3+0+1+2+3+0+1.
    data["total_stars"] = 13;

    cMapWidget* map = m_pMap = new cMapWidget();
    map->OnFocus();
    // The data set's textures are in memory already: straight into play.
    map->SetMode(WIDGET_MODE_PLAY);
    for (int i = 0; i < 45; ++i) {
        map->Tick();
        map->Update(1.0f / 30.0f);
    }
    return true;
}

} // namespace map_picture
