#pragma once

// Scenes of the data set, built the way the program builds them: the atlas
// recipes and picture recipes of data/ drawn by the tools' own code into a
// temporary {StaticPath} and loaded, the particle looks of conf/particles.lua
// run, the level descriptions compiled and loaded by the scene's reader,
// then stepped a fixed number of ticks and frames. The headless picture
// tests and the OpenGL comparison under a display draw the same scenes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "scene/level_widget.h"
#include "scene/scene_widget.h"
#include "tests/support/scene_fixture.h"

namespace data_scenes {

// The data set's sources (the repository's data/), from the test
// environment; empty when it is not set.
std::string DataDir();

// Everything the scenes draw, made and loaded: false with the reason.
bool LoadDataSet(std::string& error);
// The level file of data/levels/<name>.txt.
bool CompileDataLevel(const std::string& name, std::vector<uint8_t>& bytes, std::string& error);

// A level scene that also reads the game's classes (as objects that keep
// their record and draw nothing), so that a whole level file loads.
class cDataLevelScene : public qim_test::cPlainLevel {
public:
    cObject* CreateObject(int32_t type, int32_t id) override;
};

// The level map with its own classes, 2808 units wide.
class cDataMapScene : public cBaseWidget {
public:
    cDataMapScene();
    cObject* CreateObject(int32_t type, int32_t id) override;
};

// The first level in play, its scenery 45 ticks on; what the caller adds
// once the level is loaded (loading clears the weather) steps with it. The
// engine core owns the scene. Null with error.
cBaseWidget* BuildFirstLevel(std::string& error, const std::function<void()>& whenLoaded = nullptr);
// The main map in play: points 600 to 609 finished with their stars, 609
// just finished, 610 the furthest and selected, the rest locked; the
// destroyed places by their points; the path through the chain; 45 ticks
// on. Null with error.
cBaseWidget* BuildMap(std::string& error);

// One frame of the scene on the device the renderer uses, read back as RGB
// rows from the top.
bool SceneFrame(cBaseWidget& scene, plat::IDevice* device, std::vector<uint8_t>& rgbTopDown);

} // namespace data_scenes
