/*
 * Builds whole game scenes from the text data set and turns them into pictures. LoadDataSet comes
 * first: it makes the atlases and pictures, loads the textures among them and runs the particle
 * script, which the scenes then draw on. BuildFirstLevel and BuildMap each compile a level text,
 * load it into a new scene, and run it for a fixed number of steps from a reset particle random
 * state. SceneFrame finally draws such a scene and reads the pixels back. The loading and building
 * functions report failure by false or a null pointer, with the reason in the error string.
 */
#include "tests/scene/data_scenes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "app/particle_info.h"
#include "app/script_sprite_functions.h"
#include "app/sprite_lookup.h"
#include "engine/byte_stream.h"
#include "engine/path.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/texture.h"
#include "scene/level_file.h"
#include "scene/map_objects.h"
#include "scene/particle_system.h"
#include "tests/support/golden.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/common/tool_common.h"
#include "tools/level/level_build.h"
#include "tools/picmake/picture_recipe.h"

namespace data_scenes {

namespace {

namespace fs = std::filesystem;

const float kTick = 1.0f / 30.0f;
// 45 steps of 1/30 s bring a scene 1.5 seconds into play before it is drawn.
const int kSteps = 45;
const uint32_t kBackground = 0xFF304050u;

// A class of the game that a scene below it cannot build: it keeps its
// record and draws nothing.
class cRecordObject : public cObject {
public:
    // The type asked for is kept so that GetType still answers with it, although the object has no
    // behaviour of that type.
    cRecordObject(cBaseWidget* owner, int type) : cObject(owner), m_iType(type) {}
    int GetType() const override { return m_iType; }

private:
    int m_iType;
};

// Backslashes from the macro become forward slashes. A folder that already exists is no error, and
// the path is returned even when the folder could not be created.
std::string StaticFolder(const std::string& relative) {
    std::string path = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/" + relative;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return path;
}

bool MakeAtlases(std::string& error) {
    const std::string folder = StaticFolder("texture/atlas");
    for (const char* name : {"decor", "map", "scene", "objects", "comics"}) {
        std::string recipe;
        // The order of the conditions matters: the recipe is read, the atlas is made from it, and
        // only then can the finished atlas be loaded from the same folder. LoadTexture returns 0
        // on success.
        if (!tools::ReadWholeFile(DataDir() + "/atlases/" + name + ".txt", recipe) ||
            !atlasmake::MakeAtlas(recipe, name, std::string(name) + ".txt", folder, error) ||
            LoadTexture(qim::cPath("{StaticPath}/texture/atlas/" + std::string(name)), false) != 0) {
            error = std::string(name) + ": " + error;
            return false;
        }
    }
    return true;
}

// A recipe split in two: the pictures that are not a level's background
// but have a drawing (the maps, the menu), made from it as the build does,
// and the rest, the level backgrounds, made from their recipes alone
// (their drawings would take minutes to rasterise for every scene).
void SplitDrawnPictures(const std::string& text, const std::string& art, std::string& drawn, std::string& rest) {
    // The choice made at a "picture " line holds for the lines after it, up to the next such line.
    // Lines before the first one go to rest.
    bool toDrawn = false;
    size_t begin = 0;
    while (begin < text.size()) {
        // The newline stays with its line, so both parts remain line by line text in the original
        // order; a last line without a newline ends at the end of the text.
        size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(begin, end - begin);
        if (line.rfind("picture ", 0) == 0) {
            // The name runs from after the 8 characters of "picture " to the next space: "picture
            // 012 x" gives "012", which is all digits and so counts as a level background.
            const std::string name = line.substr(8, line.find(' ', 8) - 8);
            const bool level = !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit);
            toDrawn = !level && fs::exists(art + "/" + name + ".svg");
        }
        (toDrawn ? drawn : rest) += line;
        begin = end;
    }
}

// The pictures into the folders the program reads them from; those that
// are textures by name are registered.
bool MakePictures(std::string& error) {
    const struct {
        const char* m_pRecipe;
        const char* m_pFolder;
        bool m_bRegister;
    } recipes[] = {{"texture__particles", "texture/particles", true},
                   {"texture__map", "texture/map", true},
                   {"texture__back", "texture/back", false},
                   {"extra__texture__back", "extra/texture/back", false}};
    for (const auto& r : recipes) {
        std::string text;
        const std::string folder = StaticFolder(r.m_pFolder);
        const std::string art = DataDir() + "/art/" + r.m_pRecipe;
        std::string drawn, rest;
        if (tools::ReadWholeFile(DataDir() + "/pictures/" + r.m_pRecipe + ".txt", text))
            SplitDrawnPictures(text, art, drawn, rest);
        // An unreadable recipe leaves text empty and fails here too. The rest is made with an
        // empty art folder, so no drawing is looked up for it.
        if (text.empty() || !picmake::MakePictures(rest, folder, error, std::string(), DataDir() + "/levels") ||
            (!drawn.empty() && !picmake::MakePictures(drawn, folder, error, art, DataDir() + "/levels"))) {
            error = std::string(r.m_pRecipe) + ": " + error;
            return false;
        }
        if (!r.m_bRegister)
            continue;
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().stem().string());
        // A directory iterator gives files in no specified order; sorting makes the textures load
        // in the same order on each run. Every file in the folder is loaded, not only those just
        // made.
        std::sort(files.begin(), files.end());
        for (const std::string& name : files)
            if (LoadTexture(qim::cPath("{StaticPath}/" + std::string(r.m_pFolder) + "/" + name), false) != 0) {
                error = "cannot load " + name;
                return false;
            }
    }
    return true;
}

bool LoadLevelInto(cBaseWidget& scene, const std::string& name, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!CompileDataLevel(name, bytes, error))
        return false;
    qim::cByteStream file;
    file.GetData() = bytes;
    // LoadLevel returns the version it read, and anything but the current one counts as failure.
    // PrepareLevel runs only on a level that loaded.
    if (scene.LoadLevel(file) != kLevelFileVersion) {
        error = name + " did not load";
        return false;
    }
    scene.PrepareLevel();
    return true;
}

void Step(cBaseWidget& scene, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        scene.Tick();
        scene.Update(kTick);
    }
}

} // namespace

// The result is empty when there is no fixtures folder. LoadDataSet tests for that first, as paths
// built on an empty string would start at the file system's root.
std::string DataDir() {
    const std::string fixtures = qim_test::FixturesDir();
    return fixtures.empty() ? std::string() : fixtures + "/../../data";
}

bool LoadDataSet(std::string& error) {
    if (DataDir().empty()) {
        error = "FAIRHAVEN_TEST_FIXTURES is not set";
        return false;
    }
    lua_State* L = qim::GetScriptState();
    // The script functions are registered before conf/particles.lua runs, so that the script can
    // call them.
    if (!RegisterSpriteScriptFunctions(L) || !RegisterParticleScriptFunctions(L)) {
        error = "cannot register the script functions";
        return false;
    }
    if (!MakeAtlases(error) || !MakePictures(error))
        return false;
    if (qim::luafile(qim::cPath(DataDir() + "/conf/particles.lua")) != 0) {
        error = "conf/particles.lua did not run";
        return false;
    }
    qim::CreateAllTextures();
    return true;
}

bool CompileDataLevel(const std::string& name, std::vector<uint8_t>& bytes, std::string& error) {
    std::string text;
    if (!tools::ReadWholeFile(DataDir() + "/levels/" + name + ".txt", text)) {
        error = "cannot read " + name;
        return false;
    }
    return levelc::CompileLevelText(text, bytes, error);
}

cObject* cDataLevelScene::CreateObject(int32_t type, int32_t id) {
    // The base class gets the first try. What it cannot build becomes a placeholder from
    // OBJECT_TYPE_BUILD upwards, and a null pointer below that. Only the placeholder is added
    // here.
    if (cObject* object = cLevelWidget::CreateObject(type, id))
        return object;
    if (type < OBJECT_TYPE_BUILD)
        return nullptr;
    cObject* object = new cRecordObject(this, type);
    AddObject(object, id);
    return object;
}

cDataMapScene::cDataMapScene() : cBaseWidget("map") { SetLevelSize(2808.0f, 768.0f); }

cObject* cDataMapScene::CreateObject(int32_t type, int32_t id) {
    if (cObject* object = cBaseWidget::CreateObject(type, id))
        return object;
    cObject* object = NewMapObject(this, type);
    AddObject(object, id);
    return object;
}

cBaseWidget* BuildFirstLevel(std::string& error, const std::function<void()>& whenLoaded) {
    ResetParticleRandom();
    cDataLevelScene* scene = new cDataLevelScene(); // the engine core owns it
    if (!LoadLevelInto(*scene, "level000", error))
        return nullptr;
    // The callback sees the level loaded but not yet in play, so whatever it changes is in force
    // for all 45 steps. An empty function is skipped.
    if (whenLoaded)
        whenLoaded();
    scene->SetMode(WIDGET_MODE_PLAY);
    Step(*scene, kSteps);
    return scene;
}

cBaseWidget* BuildMap(std::string& error) {
    ResetParticleRandom();
    cDataMapScene* scene = new cDataMapScene();
    if (!LoadLevelInto(*scene, "map", error))
        return nullptr;
    // The points from the first level on, numbered 1 to n.
    std::vector<cObject*> chain = WalkMapChain(*scene);
    // The walk yields the last point first, so it is reversed before numbering. The states then
    // cover the different looks: points 1 to 9 are finished with 0, 1, 2, 3, 0 and so on stars,
    // point 10 is finishing, point 11 is selected and the others are locked.
    std::reverse(chain.begin(), chain.end());
    for (size_t i = 0; i < chain.size(); ++i) {
        cMapPoint* point = static_cast<cMapPoint*>(chain[i]);
        point->SetLevelNumber(static_cast<int>(i) + 1);
        if (i < 9) {
            point->SetStars(static_cast<int>(i % 4));
            point->SetState(cMapPoint::MAP_POINT_FINISHED);
        } else if (i == 9) {
            point->SetStars(3);
            point->SetState(cMapPoint::MAP_POINT_FINISHING);
        } else if (i == 10) {
            point->SetState(cMapPoint::MAP_POINT_FINISHED);
            point->SetSelected(true);
        } else {
            point->SetState(cMapPoint::MAP_POINT_LOCKED);
        }
    }
    // This needs the point states set above. A place whose tag finds no object, or whose first
    // match is not locked, gets state 2; the others get 0.
    for (cObject* place : scene->FindObjectsByType(OBJECT_TYPE_MAP_DESTR, -1)) {
        const ObjectList named = scene->FindObjectsByName(place->GetTag(), 6);
        place->SetState(named.empty() || named.front()->GetState() != cMapPoint::MAP_POINT_LOCKED ? 2 : 0);
    }
    for (cObject* path : scene->FindObjectsByType(OBJECT_TYPE_MAP_PATH, -1))
        static_cast<cMapPath*>(path)->BuildPath();
    scene->SetCameraPosition(683.0f, 384.0f);
    scene->SetMode(WIDGET_MODE_PLAY);
    Step(*scene, kSteps);
    return scene;
}

namespace {

// Returns false without drawing if there is no device or the scene cannot begin; otherwise the
// result is that of Present.
bool DrawOnce(cBaseWidget& scene, plat::IDevice* device) {
    if (!device || plat::Failed(device->BeginScene()))
        return false;
    device->Clear(0, nullptr, plat::CLEAR_TARGET, kBackground, 1.0f, 0);
    scene.Render();
    device->EndScene();
    return !plat::Failed(device->Present(nullptr, nullptr, nullptr, nullptr));
}

} // namespace

bool SceneFrame(cBaseWidget& scene, plat::IDevice* device, std::vector<uint8_t>& rgbTopDown) {
    // Particles lay their quads along the axes of the last drawn frame, as
    // in the running program: one frame first, one step, then the picture.
    if (!DrawOnce(scene, device))
        return false;
    // This step advances the scene itself, so a second call on the same scene shows a later
    // moment.
    Step(scene, 1);
    if (!DrawOnce(scene, device))
        return false;
    int width = 0, height = 0;
    return qim_test::ReadFrameTopDown(rgbTopDown, width, height);
}

} // namespace data_scenes
