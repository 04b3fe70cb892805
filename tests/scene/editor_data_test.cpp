// The editor on the data set's first level, "600": objects picked by click
// and band, moved, turned, scaled, copied, pasted and deleted with the keys,
// a road point placed, saved through the palette's save into the level file
// and read back by the level dumper into a description that the level
// compiler turns into the same bytes; the level reloaded with an empty
// selection; a second background pasted without taking the first one's
// picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/path.h"
#include "engine/texture.h"
#include "scene/back.h"
#include "tests/scene/data_scenes.h"
#include "tests/scene/editor_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

namespace fs = std::filesystem;
using editor_test::cEditorFixture;

class cDataPaletteLevel : public data_scenes::cDataLevelScene {
public:
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override {
        return RunLevelPaletteCommand(type, name, index);
    }
};

class EditorOnDataLevel : public cEditorFixture<cDataPaletteLevel> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(data_scenes::LoadDataSet(error)) << error;
        ASSERT_TRUE(data_scenes::CompileDataLevel("level000", m_vOriginal, error)) << error;
        m_Middle.GetLevelBuffer(0)->GetData() = m_vOriginal;
        m_Middle.SetCurLevel(0);
        ASSERT_TRUE(Scene().StartLevel());
        EnterEditor();
        std::string path = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/level";
        std::replace(path.begin(), path.end(), '\\', '/');
        fs::create_directories(path);
        m_sFile = path + "/level000.lvl";
    }
    cObject* Named(const std::string& name) {
        const ObjectList found = Scene().FindObjectsByName(name, -1);
        return found.empty() ? nullptr : found.front();
    }

    std::vector<uint8_t> m_vOriginal;
    std::string m_sFile;
};

TEST_F(EditorOnDataLevel, EditsAreSavedAndTheFileDumpsToADescriptionThatCompilesToItsBytes) {
    // The level screen's pickable layers: 5 to 7.
    for (int layer : {0, 1, 2, 3, 4, 8, 9})
        Scene().SetLayerFrozen(layer, true);

    // The fallen tree (a barrier the data scene keeps as its record, a point
    // without a picture) by a band, then moved, turned and scaled.
    cObject* tree = Named("tree1");
    ASSERT_NE(tree, nullptr);
    const qim::vec2 at = tree->GetPosition();
    Drag(at.x + 10.0f, at.y + 10.0f, at.x - 10.0f, at.y - 10.0f);
    ASSERT_EQ(Scene().GetSelection(), ObjectList{tree});
    KeyWith(plat::VK_LCONTROL, plat::VK_RIGHT);
    Key(plat::VK_OEM_PERIOD);
    KeyWith(plat::VK_LSHIFT, plat::VK_UP);
    EXPECT_EQ(tree->GetPosition().x, at.x + 10.0f);

    // A tree placed from the palette, put in layer 5, picked again by a
    // click, copied and pasted.
    Scene().PostEditorCommand(OBJECT_TYPE_DECOR, "simple=tree_small", 3);
    Click(600.0f, 600.0f);
    Key('5');
    ASSERT_EQ(Scene().GetSelection().size(), 1u);
    cObject* placed = Scene().GetSelection().front();
    const qim::sRectF rect = placed->GetRect(-1);
    Click(10.0f, 10.0f, 2);
    EXPECT_TRUE(Scene().GetSelection().empty());
    Click(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
    ASSERT_EQ(Scene().GetSelection(), ObjectList{placed});
    EXPECT_EQ(placed->GetKind(), "simple=tree_small");
    KeyWith(plat::VK_LCONTROL, 'C');
    KeyWith(plat::VK_LCONTROL, 'V');
    EXPECT_EQ(Scene().GetSelection().front()->GetPosition().x, 610.0f);

    // The two workers by a band, copied, pasted, the copies deleted again
    // and the originals moved up.
    Drag(150.0f, 300.0f, 240.0f, 340.0f);
    ObjectList workers;
    for (cObject* object : Scene().GetSelection())
        if (object->GetType() == OBJECT_TYPE_WORKER)
            workers.push_back(object);
    ASSERT_EQ(workers.size(), 2u);
    const size_t allWorkers = Scene().FindObjectsByType(OBJECT_TYPE_WORKER, -1).size();
    Scene().GetSelection() = workers;
    KeyWith(plat::VK_LCONTROL, 'C');
    KeyWith(plat::VK_LCONTROL, 'V');
    EXPECT_EQ(Scene().GetSelection().size(), 2u);
    Key(plat::VK_DELETE);
    Scene().Tick();
    Scene().GetSelection() = workers;
    KeyWith(plat::VK_LCONTROL, plat::VK_UP);
    EXPECT_EQ(Scene().FindObjectsByType(OBJECT_TYPE_WORKER, -1).size(), allWorkers) << "the copies are gone";

    // A road point linked to the exit's point; the path reaches it at once.
    Scene().PostEditorCommand(OBJECT_TYPE_ROAD, "", 1);
    const int points = Scene().GetRoad()->GetPointCount();
    Click(1200.0f, 260.0f);
    Key(plat::VK_ESCAPE);
    cRoad* road = Scene().GetRoad();
    ASSERT_EQ(road->GetPointCount(), points + 1);
    PointList path;
    road->FindPath(path, IndexList{0}, IndexList{points}, 0, nullptr);
    EXPECT_EQ(path.size(), 27u);

    // Ctrl+S: into the buffer and the file.
    KeyWith(plat::VK_LCONTROL, 'S');
    std::string file;
    ASSERT_TRUE(tools::ReadWholeFile(m_sFile, file));
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    EXPECT_EQ(bytes, m_Middle.GetLevelBuffer(0)->GetData());
    EXPECT_NE(bytes, m_vOriginal);

    std::string text, error;
    ASSERT_TRUE(levelc::DumpLevel(bytes, text, error)) << error;
    std::vector<uint8_t> again;
    ASSERT_TRUE(levelc::CompileLevelText(text, again, error)) << error;
    EXPECT_EQ(again, bytes);
    EXPECT_NE(text.find("at=730,300"), std::string::npos) << text;
    EXPECT_NE(text.find("1200,260"), std::string::npos);

    // Reloaded (as the level screen's R does): the scene as saved, nothing
    // selected.
    Scene().GetSelection() = ObjectList{Named("tree1")};
    ASSERT_TRUE(Scene().StartLevel());
    EXPECT_TRUE(Scene().GetSelection().empty());
    EXPECT_EQ(Named("tree1")->GetPosition().x, at.x + 10.0f);
    EXPECT_EQ(Scene().GetRoad()->GetPointCount(), points + 1);
}

TEST_F(EditorOnDataLevel, APastedSecondBackgroundLeavesTheFirstOnesTiles) {
    const ObjectList backs = Scene().FindObjectsByType(OBJECT_TYPE_BACK, -1);
    ASSERT_EQ(backs.size(), 1u);
    ASSERT_NE(cBack::GetTile(0), nullptr);
    Scene().GetSelection() = backs;
    KeyWith(plat::VK_LCONTROL, 'C');
    KeyWith(plat::VK_LCONTROL, 'V');
    ASSERT_EQ(Scene().FindObjectsByType(OBJECT_TYPE_BACK, -1).size(), 2u);
    Key(plat::VK_DELETE);
    Scene().Tick();
    EXPECT_EQ(Scene().FindObjectsByType(OBJECT_TYPE_BACK, -1).size(), 1u);
    ASSERT_NE(cBack::GetTile(0), nullptr);
    EXPECT_NE(qim::FindTexture("_background0_"), nullptr);
}

} // namespace
