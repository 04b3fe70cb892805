// The level palette with its level commands (save, previous and next,
// moving a level in the order, water tilings, crowds) and the palettes of
// the level map and the menu scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/path.h"
#include "scene/editor/scene_palettes.h"
#include "scene/map_objects.h"
#include "tests/scene/editor_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

namespace fs = std::filesystem;
using editor_test::cEditorFixture;
using editor_test::cPaletteLevel;
using qim::vec2;

// Paths built here use forward slashes throughout, whichever way the static path macro writes its
// own, so every file check in the tests works from one form.
std::string StaticFolder(const std::string& relative) {
    std::string path = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/" + relative;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Each test gets a full set of level buffers in memory, and the levels differ by name and by the
// position of one decor. Level files appear on disk only when a test saves, and only in folders
// the test has made with StaticFolder.
class LevelPalette : public cEditorFixture<cPaletteLevel> {
protected:
    void SetUp() override {
        // Buffers of levels named "600" to "669", each with a decor at x = its index.
        for (int i = 0; i < kLevelCount; ++i) {
            LevelFileContents contents;
            contents.m_Header.m_sLevelName = MakeLevelName(i);
            LevelFileEntry entry;
            entry.m_iType = OBJECT_TYPE_DECOR;
            entry.m_iObjectId = 1;
            entry.m_Record.m_iLayer = 3;
            entry.m_Record.m_fX = static_cast<float>(i);
            // Matches the id of the only entry. The round-trip test relies on this decor being
            // object 1 when it picks out the objects it placed as those with a higher id.
            contents.m_Header.m_iLastObjectId = 1;
            contents.m_vEntries.push_back(entry);
            WriteLevelFile(*m_Middle.GetLevelBuffer(i), contents);
        }
    }
    // The level index has to be set before StartLevel, which loads the current level. ASSERT_TRUE
    // returns from Start alone, so after a failed load the editor is not entered but the calling
    // test still runs on.
    void Start(int index) {
        m_Middle.SetCurLevel(index);
        ASSERT_TRUE(Scene().StartLevel());
        EnterEditor();
    }
    // The x of the level's decor, which tells the level loaded.
    float LoadedMark() {
        // Looks on layer 3, where SetUp put the decor. Level 7, for example, gives 7.0. The
        // fallback of -1 matches no level index, so a missing decor can't pass for level 0.
        const ObjectList decor = Scene().FindObjectsByType(OBJECT_TYPE_DECOR, 3);
        return decor.empty() ? -1.0f : decor.front()->GetPosition().x;
    }
};

TEST_F(LevelPalette, TopLevelAndCategoriesShowTheCellsWhosePicturesExist) {
    // The pictures are listed out of order on purpose: the cells must follow the palette's own
    // order. Of the decor pictures, numbers 0, 1 and 3 exist, so the category later shows three
    // cells and closes the gap at 2.
    Sprites({"editor_level", "editor_road_add", "editor_info", "editor_node", "decor_1_1", "editor_back", "decor_1_0",
             "decor_1_3"});
    Start(0);
    EXPECT_EQ(m_pSecond->Names(), (std::vector<std::string>{"level", "", "", "", "crowd", "decor_1"}));
    // Object cells can have an empty name, so the name list can't tell them apart and their types
    // are checked as well.
    EXPECT_EQ(m_pSecond->m_vCells[1].m_iType, OBJECT_TYPE_ROAD);
    EXPECT_EQ(m_pSecond->m_vCells[2].m_iType, OBJECT_TYPE_BACK);

    // The last argument is the cell's index in the row on show: "decor_1" is the sixth name above,
    // so 5.
    Scene().PostEditorCommand(0, "decor_1", 5);
    EXPECT_EQ(m_pSecond->Names(),
              (std::vector<std::string>{"second", "simple=decor_1_0", "simple=decor_1_1", "simple=decor_1_3"}));
    EXPECT_EQ(Scene().m_vCommands.back(), "decor_1");

    // A category that finishes itself: "level" with its commands.
    Sprites({"editor_prev", "editor_next", "editor_level_del"});
    Scene().PostEditorCommand(0, "level", 0);
    EXPECT_EQ(m_pSecond->Names(), (std::vector<std::string>{"second", "level_prev", "level_next", "level_clear"}));
}

// Goes through the categories one by one, arms each object cell, places it with a click and notes
// the type and kind of what was made. After one save, the level buffer must hold the same
// collection.
TEST_F(LevelPalette, EveryObjectCellPlacesItsObjectAndTheSaveKeepsIt) {
    Start(4);
    // With every picture reported as present, the categories show their cells without the test
    // having to list hundreds of sprites.
    m_Factory.m_bAnyPicture = true;
    const char* categories[] = {"res",        "build",   "man",     "barrier",    "swarm",     "helicopter",
                                "boat",       "offroad", "kennel",  "train",      "particles", "water",
                                "decor_road", "decor0",  "decor2",  "back_ex",    "decor_0",   "decor_1",
                                "decor_2",    "decor_3", "sticker", "collectible"};
    // A multiset, because two cells may give the same type and kind. Each placement has to count,
    // or an object lost in the save could hide behind its twin.
    std::multiset<std::pair<int32_t, std::string>> placed;
    float x = 20.0f;
    for (const char* category : categories) {
        Scene().PostEditorCommand(0, category, 0);
        // Copied, not referenced: posting a command can refill m_vCells, as the category command
        // just did, and the loop below posts one for each object cell.
        const std::vector<editor_test::sCell> cells = m_pSecond->m_vCells;
        ASSERT_GT(cells.size(), 1u) << category;
        // Cell 0 of an opened category is the "second" cell that the other tests show first, so
        // the objects start at 1. That is also why a category needs more than one cell to pass the
        // check above.
        for (size_t i = 1; i < cells.size(); ++i) {
            // Type 0 marks a command or a further category, which places nothing on a click.
            if (cells[i].m_iType == 0)
                continue;
            Scene().PostEditorCommand(cells[i].m_iType, cells[i].m_sName, static_cast<int>(i));
            Click(x, 400.0f);
            // Spreads the clicks along one row: 20, 27, 34 and on to 1301, the first value above
            // 1300, after which x returns to 20. That makes 184 places, so with over 300 objects
            // some share a spot.
            x = x > 1300.0f ? 20.0f : x + 7.0f;
            // A placed object becomes the whole selection. This must be an ASSERT, since front()
            // on an empty selection in the next statement would be undefined.
            ASSERT_EQ(Scene().GetSelection().size(), 1u) << category << " " << cells[i].m_sName;
            placed.insert({cells[i].m_iType, Scene().GetSelection().front()->GetKind()});
        }
    }
    // Guards the final comparison, which would also hold for two nearly empty sets.
    EXPECT_GT(placed.size(), 300u);
    KeyWith(plat::VK_LCONTROL, 'S');

    LevelFileContents saved;
    qim::cByteStream& buffer = *m_Middle.GetLevelBuffer(4);
    ASSERT_EQ(ReadLevelFile(buffer, saved), LEVEL_FILE_COMPLETE);
    std::multiset<std::pair<int32_t, std::string>> found;
    // Leaves out SetUp's decor, which has id 1, and the highlight and road entries, which are not
    // among the placed objects being compared.
    for (const LevelFileEntry& entry : saved.m_vEntries)
        if (entry.m_iObjectId > 1 && entry.m_iType != OBJECT_TYPE_HIGHLIGHT && entry.m_iType != OBJECT_TYPE_ROAD)
            found.insert({entry.m_iType, entry.m_Record.m_sKind});
    EXPECT_EQ(found, placed);
}

// Only the "level" folder is made, so levels 0 to 49 can be written and the extra levels, 50 to
// 69, cannot. The command still returns 0: a file that fails is logged and doesn't stop the
// others.
TEST_F(LevelPalette, SaveWritesEveryLevelFileAndNamesThoseThatCannotBeWritten) {
    Start(3);
    fs::create_directories(StaticFolder("level"));
    // The box exists only in the running scene. Finding its text in the file shows that the save
    // first writes the scene into the level's buffer and then the buffer to disk.
    AddBox(500.0f, 500.0f, 5, "new");
    const int result = Scene().PostEditorCommand(0, "_save", 2);
    EXPECT_EQ(result, 0);
    const std::string file = qim_test::cTempFolders::ReadFile(StaticFolder("level/level003.lvl"));
    const std::vector<uint8_t>& bytes = m_Middle.GetLevelBuffer(3)->GetData();
    EXPECT_EQ(file, std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(file.find("new"), std::string::npos);
    // No extra/level folder: each of those files is named, and the save ends.
    EXPECT_TRUE(Logged("level050.lvl: it is left as it was"));
    // Levels 50 and 69 are the first and last of the extra range, and 49 is the last of the main
    // one, so these checks pin both ends of the split.
    EXPECT_TRUE(Logged("level069.lvl: it is left as it was"));
    EXPECT_TRUE(fs::exists(StaticFolder("level/level049.lvl")));
}

// Level 55 is the sixth extra level, just as level 5 is the sixth main one. A save that lost the
// offset of 50 would land in buffer 5 or level005.lvl, so both are checked for the edit.
TEST_F(LevelPalette, AnExtraLevelIsSavedIntoItsOwnBufferAndFile) {
    fs::create_directories(StaticFolder("level"));
    fs::create_directories(StaticFolder("extra/level"));
    Start(55);
    EXPECT_EQ(LoadedMark(), 55.0f);
    // Taken by value before the edit. A reference would compare the buffer with itself after the
    // save and could never differ.
    const std::vector<uint8_t> mainLevel = m_Middle.GetLevelBuffer(5)->GetData();
    AddBox(300.0f, 300.0f, 5, "extra edit");
    Scene().PostEditorCommand(0, "_save", 2);
    EXPECT_EQ(m_Middle.GetLevelBuffer(5)->GetData(), mainLevel);
    const std::string extra = qim_test::cTempFolders::ReadFile(StaticFolder("extra/level/level055.lvl"));
    EXPECT_NE(extra.find("extra edit"), std::string::npos);
    EXPECT_EQ(qim_test::cTempFolders::ReadFile(StaticFolder("level/level005.lvl")).find("extra edit"),
              std::string::npos);
}

// Either command saves the level being left, loads the neighbour and marks the scene to reopen in
// the editor. The level numbers stop at the ends instead of wrapping: previous from 0 stays at 0,
// next from 69 stays at 69, and the save and reload happen there too.
TEST_F(LevelPalette, PreviousAndNextSaveReloadAndReopenInTheEditor) {
    struct sCase {
        int m_iStart;
        const char* m_sCommand;
        int m_iLoaded;
    };
    const sCase cases[] = {{0, "level_prev", 0}, {5, "level_prev", 4}, {5, "level_next", 6}, {69, "level_next", 69}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.m_sCommand + std::to_string(c.m_iStart));
        Start(c.m_iStart);
        cObject* edit = AddBox(700.0f, 100.0f, 5, "edited");
        // Puts something in the selection, so that finding it empty later proves that the reload
        // cleared it.
        Scene().GetSelection().push_back(edit);
        Scene().PostEditorCommand(0, c.m_sCommand, 0);
        EXPECT_EQ(m_Middle.GetCurLevelIndex(), c.m_iLoaded);
        EXPECT_EQ(LoadedMark(), static_cast<float>(c.m_iLoaded));
        EXPECT_TRUE(Scene().IsOpenInEditor());
        EXPECT_EQ(Scene().GetMode(), WIDGET_MODE_LOADING);
        // The reload emptied the selection; the edit went into the old buffer.
        EXPECT_TRUE(Scene().GetSelection().empty());
        // The buffer of the level that was left, by its starting index. For the two end cases it
        // is also the buffer just reloaded.
        qim::cByteStream& old = *m_Middle.GetLevelBuffer(c.m_iStart);
        EXPECT_NE(std::string(old.GetData().begin(), old.GetData().end()).find("edited"), std::string::npos);
        // The command leaves the reopen flag set and the scene in loading mode. Both are put back
        // so that the next case starts from a plain scene.
        Scene().SetOpenInEditor(false);
        Scene().SetMode(WIDGET_MODE_NONE);
    }
}

// Moving a level changes its place in the order, and the current index and the scene's buffer
// index must both go with it. Level "610" starts at 10, goes down to 11, then up twice through 10
// to 9. If the buffer index lagged behind, the next save would overwrite a neighbour.
TEST_F(LevelPalette, LevelsMoveInTheOrderAndStayCurrent) {
    Start(10);
    Scene().PostEditorCommand(0, "level_down", 0);
    EXPECT_EQ(m_Middle.GetCurLevelIndex(), 11);
    EXPECT_EQ(Scene().GetLevelBufferIndex(), 11);
    EXPECT_EQ(m_Middle.GetLevelName(11), "610");
    Scene().PostEditorCommand(0, "level_up", 0);
    Scene().PostEditorCommand(0, "level_up", 0);
    EXPECT_EQ(m_Middle.GetLevelName(9), "610");
    EXPECT_EQ(Scene().GetLevelBufferIndex(), 9);
    // Saving writes into the level's new place.
    AddBox(10.0f, 10.0f, 5, "moved");
    Scene().SaveCurrentLevel();
    EXPECT_EQ(m_Middle.GetLevelName(9), "610");
    // Of level_clear, only the returned 0 is checked here.
    EXPECT_EQ(Scene().PostEditorCommand(0, "level_clear", 0), 0);
}

TEST_F(LevelPalette, WaterTilingCoversTheLevel) {
    Start(0);
    // 256 by 256 with the pivot at the centre.
    Sprite("water2", 256.0f, 256.0f, 3);
    // Layer 0 may already hold objects after the level has started, so the tiles are counted as a
    // difference.
    const size_t before = Scene().GetLayer(0).size();
    Scene().PostEditorCommand(0, "gen_water2", 6);
    // A reference to the live layer, so the last check sees whatever the second command would have
    // added.
    const ObjectList& layer = Scene().GetLayer(0);
    // Six columns by four rows. With the pivot in the middle of a 256 tile, the centres run from
    // 128 to 1408 across and from 128 to 896 down, and the last tile added is the far corner.
    ASSERT_EQ(layer.size() - before, 24u);
    EXPECT_EQ(layer.back()->GetKind(), "anim=water2");
    EXPECT_EQ(layer.back()->GetPosition().x, 1280.0f + 128.0f);
    EXPECT_EQ(layer.back()->GetPosition().y, 768.0f + 128.0f);
    // Without the sprite nothing is tiled.
    Scene().PostEditorCommand(0, "gen_water3", 7);
    EXPECT_EQ(layer.size() - before, 24u);
}

TEST_F(LevelPalette, CrowdBindsTheSelectedNodesInOrder) {
    Start(0);
    Scene().PostEditorCommand(0, "crowd", 16);
    const ObjectList empty = Scene().FindObjectsByType(OBJECT_TYPE_CROWD, -1);
    ASSERT_EQ(empty.size(), 1u);
    // A crowd made with nothing selected carries its own id as its data, the value that bound
    // nodes share.
    EXPECT_EQ(empty[0]->GetData(), empty[0]->GetId());

    cObject* n1 = Scene().CreateObject(OBJECT_TYPE_NODE, 0);
    cObject* box = AddBox(10.0f, 10.0f, 5);
    cObject* n2 = Scene().CreateObject(OBJECT_TYPE_NODE, 0);
    // The reverse of the order of creation, with a box in between. The nodes must be numbered as
    // selected, n2 as "0" and n1 as "1", and the box must neither be bound nor use up a number.
    Scene().GetSelection() = ObjectList{n2, box, n1};
    Scene().PostEditorCommand(0, "crowd", 16);
    // The crowd made first is still in the scene, so the new one is taken from the end of the
    // list.
    const cObject* crowd = Scene().FindObjectsByType(OBJECT_TYPE_CROWD, -1).back();
    EXPECT_EQ(n2->GetTag(), "crowd_bound");
    EXPECT_EQ(n2->GetName(), "0");
    EXPECT_EQ(n1->GetName(), "1");
    EXPECT_EQ(n1->GetData(), crowd->GetData());
    EXPECT_EQ(box->GetTag(), "");
}

// The map and the menu scenes as their screens run the palettes.
class cPaletteMap : public cBaseWidget {
public:
    cPaletteMap() : cBaseWidget("map") {}
    // The palette function gets the first try and returns true when it has dealt with the command,
    // leaving its answer in result. Anything else is counted and goes to the base, so m_iPassedOn
    // tells the tests who handled a command.
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override {
        int result = 0;
        if (RunMapPaletteCommand(*this, type, name, result))
            return result;
        ++m_iPassedOn;
        return cBaseWidget::OnEditorCommand(type, name, index);
    }
    // Water has a class of its own on the map, so it is built here and added under the requested
    // id. Other types are left to the base.
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (type != OBJECT_TYPE_MAP_WATER)
            return cBaseWidget::CreateObject(type, id);
        cObject* water = new cMapWater(this);
        AddObject(water, id);
        return water;
    }
    int m_iPassedOn = 0;
};

class cPaletteMenu : public cBaseWidget {
public:
    cPaletteMenu() : cBaseWidget("menu") {}
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override {
        int result = 0;
        if (RunMenuPaletteCommand(*this, type, name, result))
            return result;
        ++m_iPassedOn;
        return cBaseWidget::OnEditorCommand(type, name, index);
    }
    int m_iPassedOn = 0;
};

// Empty classes, needed because TEST_F takes the fixture's class name as the suite name.
class MapPalette : public cEditorFixture<cPaletteMap> {};
class MenuPalette : public cEditorFixture<cPaletteMenu> {};

TEST_F(MapPalette, CellsWaterCloudsAndSave) {
    Sprites({"map_ready", "map_bridge1", "map00", "map_cloud0", "mapExtra22", "editor_back", "map_cloud3",
             "map_bridge8", "map_tree25"});
    EnterEditor();
    EXPECT_EQ(m_pSecond->Names(),
              (std::vector<std::string>{"", "bridge", "simple=map00", "cloud", "simple=mapExtra22"}));
    Scene().PostEditorCommand(0, "cloud", 3);
    EXPECT_EQ(m_pSecond->Names(),
              (std::vector<std::string>{"second", "map_cloud0;map_cloud0;none;0", "map_cloud3;map_cloud3;none;0"}));
    EXPECT_EQ(m_pSecond->m_vCells[1].m_iType, OBJECT_TYPE_FLY_DECOR);
    Scene().PostEditorCommand(0, "bridge", 1);
    EXPECT_EQ(m_pSecond->Names(), (std::vector<std::string>{"second", "map_bridge1", "map_bridge8"}));
    // None of the top cells above leads to "tree20", yet the command opens its category directly.
    // The cell's name holds the picture followed by three numbers.
    Scene().PostEditorCommand(0, "tree20", 1);
    EXPECT_EQ(m_pSecond->Names(), (std::vector<std::string>{"second", "tree=map_tree25;-0.1;0.1;0.2"}));
    // All three categories were handled by the map palette, and none reached the base.
    EXPECT_EQ(Scene().m_iPassedOn, 0);

    Scene().PostEditorCommand(0, "water", 8);
    const ObjectList& layer = Scene().GetLayer(1);
    // The same grid of 6 by 4 tiles as in the level, here on layer 1, which held nothing before.
    ASSERT_EQ(layer.size(), 24u);
    EXPECT_EQ(layer.back()->GetType(), OBJECT_TYPE_MAP_WATER);
    EXPECT_EQ(layer.back()->GetPosition().x, 1408.0f);
    EXPECT_EQ(layer.back()->GetPosition().y, 896.0f);

    // Saved into the current map buffer and its file; the toolbars stay.
    fs::create_directories(StaticFolder("level"));
    const std::vector<std::string> cells = m_pSecond->Names();
    // Picks the map buffer that the save writes and that GetMapBuffer returns below, so it has to
    // come before both.
    m_Middle.ChooseCurrentMapBuffer();
    Scene().PostEditorCommand(0, "_save", 2);
    EXPECT_EQ(m_pSecond->Names(), cells);
    LevelFileContents saved;
    ASSERT_EQ(ReadLevelFile(*m_Middle.GetMapBuffer(), saved), LEVEL_FILE_COMPLETE);
    // Only the 24 water tiles are stored. The toolbars are still on show after the save but leave
    // no entries in the file.
    EXPECT_EQ(saved.m_vEntries.size(), 24u);
    EXPECT_TRUE(fs::exists(StaticFolder("level/map.lvl")));

    // Object cells arm through the base.
    Scene().PostEditorCommand(OBJECT_TYPE_MAP_POINT, "", 0);
    EXPECT_EQ(Scene().GetArmedType(), OBJECT_TYPE_MAP_POINT);
    // Up from 0, so "water" and "_save" were also handled by the map palette, and this object cell
    // is the first command to reach the base.
    EXPECT_EQ(Scene().m_iPassedOn, 1);
}

TEST_F(MenuPalette, NumberedLayersFiguresAndDecorCategories) {
    Sprites(
        {"menu_layer0", "menu_layer8", "menu_man1", "part_fire", "menu_decor_1_0", "editor_back", "menu_decor_1_7"});
    // Made by the longer call with a last argument of 6, this figure gets an "anim=" cell, while
    // menu_man1 from the plain list gets "simple=".
    Sprite("menu_man2", 64.0f, 64.0f, 6);
    EnterEditor();
    EXPECT_EQ(m_pSecond->Names(),
              (std::vector<std::string>{"simple=menu_layer0", "simple=menu_layer8", "simple=menu_man1",
                                        "anim=menu_man2", "fire", "menu_decor_1"}));
    // Read here instead of assumed to be 0, so that only the category command below is measured.
    const int passed = Scene().m_iPassedOn;
    Scene().PostEditorCommand(0, "menu_decor_1", 5);
    EXPECT_EQ(m_pSecond->Names(),
              (std::vector<std::string>{"second", "simple=menu_decor_1_0", "simple=menu_decor_1_7"}));
    // The category goes on to the base, which refreshes the command toolbar.
    EXPECT_EQ(Scene().m_iPassedOn, passed + 1);
}

} // namespace
