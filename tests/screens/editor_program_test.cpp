// The level editor in the started program, on the fake host with a copy of
// the built data set as {StaticPath} (the editor saves its files there):
// level 600 on the level screen, Tab into the editor only with the
// developer flag, the overlay, the editor's windows over the real scene, the
// palette's cells placed and saved, and the saved file read back by the
// level tools to the same bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/garden.h"
#include "engine/ctrl.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_edit.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "scene/object.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "screens/menu_widget.h"
#include "screens/toolbar_ctrl.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

const int kTab = 9;
const int kEnter = 13;
const int kEscape = 27;
const int kRight = 39;

class EditorProgram : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        // The editor writes into {StaticPath}: a copy, never the build's.
        std::filesystem::copy(qim_test::BuiltDataFolder(), m_Folders.Static(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        qim::SetPathMacro(qim::PathMacro::UserPath, m_Folders.Root() + "/user");
        std::filesystem::create_directories(m_Folders.Root() + "/user/Desktop");
    }
    void TearDown() override {
        unsetenv("FAIRHAVEN_DEVELOPER");
        cStartupFixture::TearDown();
    }

    // The program started (with or without the developer flag) and the
    // first player named.
    void StartToMenu(bool developer) {
        if (developer)
            setenv("FAIRHAVEN_DEVELOPER", "1", 1);
        else
            unsetenv("FAIRHAVEN_DEVELOPER");
        Start();
        ASSERT_TRUE(RunUntilFocused("menu"));
        Frames(40);
        if (Shown("profile_new")) {
            Key(kEnter);
            Frames(30);
        }
    }
    // Then level 600 in play on the level screen.
    void StartOnFirstLevel(bool developer) {
        StartToMenu(developer);
        // The way a player goes: the game started, level 600 chosen on the
        // map with a double click.
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 10));
        for (int i = 0; i < 600 && g_pMapWidget->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        Frames(20);
        auto* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint("600"));
        ASSERT_NE(point, nullptr);
        const qim::vec2 at = g_pMapWidget->WorldToVirtual(point->GetPosition());
        m_Host.SetCursorClientPos(static_cast<int>(at.x), 768 - static_cast<int>(at.y));
        m_Host.PushMouseMove(static_cast<int>(at.x), 768 - static_cast<int>(at.y));
        Frames(3);
        ClickAt(at.x, at.y);
        ClickAt(at.x, at.y);
        ASSERT_TRUE(RunUntilFocused("level", 10));
        for (int i = 0; i < 600 && Level()->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        ASSERT_EQ(Level()->GetMode(), WIDGET_MODE_PLAY);
        Frames(5);
    }
    void EnterEditor() {
        Key(kTab);
        Frames(2);
        ASSERT_EQ(Level()->GetMode(), WIDGET_MODE_EDITOR);
    }
    cMagicWidget* Level() const { return GetMagicWidget(); }

    // A key with the left Ctrl held, as the editor reads it.
    void CtrlKey(int vk) {
        m_Host.SetKeyDown(plat::VK_LCONTROL, true);
        Key(vk);
        m_Host.SetKeyDown(plat::VK_LCONTROL, false);
    }
    // A click of the designer at a point of the level (the level fills the
    // screen at zoom 1).
    void ClickLevel(const qim::vec2& world) {
        const qim::vec2 at = Level()->WorldToVirtual(world);
        ClickAt(at.x, at.y);
        Frames(2);
    }
    // A press on the cell of the editor's toolbar whose name is given.
    bool PressCell(const std::string& toolbar, const std::string& name) {
        auto* bar = dynamic_cast<cToolbarCtrl*>(Gui().FindWindow("editor")->FindControl(toolbar));
        if (!bar)
            return false;
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItem(i)->GetItemName() == name) {
                bar->EnsureVisible(i);
                bar->Refresh();
                const qim::sRectF r = bar->GetItem(i)->GetRect();
                ClickAt(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
                Frames(2);
                return true;
            }
        return false;
    }
    std::vector<std::string> CellNames(const std::string& toolbar) {
        std::vector<std::string> names;
        auto* bar = dynamic_cast<cToolbarCtrl*>(Gui().FindWindow("editor")->FindControl(toolbar));
        for (int i = 0; bar && i < bar->GetItemCount(); ++i)
            names.push_back(bar->GetItem(i)->GetItemName());
        return names;
    }
    qim::cCtrl* Control(const std::string& window, const std::string& name) {
        qim::cWindow* found = Gui().FindWindow(window);
        return found ? found->FindControl(name) : nullptr;
    }
    std::string EditText(const std::string& window, const std::string& name) {
        auto* edit = dynamic_cast<qim::cEditCtrl*>(Control(window, name));
        return edit ? edit->GetEditText() : std::string("<none>");
    }
    // Backspaces, then the text, into the focused field.
    void Retype(const std::string& text) {
        for (int i = 0; i < 12; ++i)
            Key(8);
        if (!text.empty())
            Type(text);
    }
    std::vector<uint8_t> LevelFile(const std::string& name = "level000.lvl") {
        std::string bytes;
        levelc::ReadWholeFile(m_Folders.Static() + "/level/" + name, bytes);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    // In the focused scene's editor: the palette cell armed and placed at
    // the point; the scene's objects after it.
    size_t PlaceCell(cBaseWidget& scene, const std::string& cell, const qim::vec2& at) {
        EXPECT_TRUE(PressCell("second", cell)) << cell;
        EXPECT_NE(scene.GetArmedType(), 0) << cell;
        ClickAt(at.x, at.y);
        Frames(2);
        return scene.GetObjectCount();
    }
    std::string Dump(const std::vector<uint8_t>& bytes) {
        std::string text, error;
        EXPECT_TRUE(levelc::DumpLevel(bytes, text, error)) << error;
        return text;
    }
    // The program's own screenshot, read back.
    qim_test::cImage Screenshot() {
        qim::SaveScreenshot();
        qim_test::cImage image;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folders.Root() + "/user/Desktop")) {
            EXPECT_TRUE(qim_test::ReadPng(entry.path().string(), image));
            std::filesystem::remove(entry.path());
        }
        return image;
    }
};

// Pixels of the colour (RGB, within a little) in the virtual rectangle.
int CountColour(const qim_test::cImage& image, uint32_t rgb, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = image.m_vPixels[static_cast<size_t>(767 - y) * image.m_iWidth + x];
            int close = 0;
            for (int shift : {0, 8, 16})
                close += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) < 40;
            count += close == 3;
        }
    return count;
}

// The line of the dump that holds the text.
std::string LineWith(const std::string& dump, const std::string& text) {
    size_t at = dump.find(text);
    if (at == std::string::npos)
        return std::string();
    const size_t start = dump.rfind('\n', at) + 1;
    return dump.substr(start, dump.find('\n', at) - start);
}

TEST_F(EditorProgram, WithoutTheDeveloperFlagTabKeepsTheLevelInPlay) {
    StartOnFirstLevel(false);
    Key(kTab);
    Frames(5);
    EXPECT_EQ(Level()->GetMode(), WIDGET_MODE_PLAY);
    EXPECT_FALSE(Shown("editor"));
}

TEST_F(EditorProgram, TabOpensTheEditorWithItsToolbarsAndTheOverlayFollowsTheInformationDisplay) {
    StartOnFirstLevel(true);
    EnterEditor();
    ASSERT_TRUE(Shown("editor"));
    // The commands with the level's road cell, and the level palette.
    EXPECT_EQ(CellNames("first"), (std::vector<std::string>{"_info", "_freeze", "_save", "_sort", "_road"}));
    const std::vector<std::string> palette = CellNames("second");
    EXPECT_GE(palette.size(), 10u);
    EXPECT_EQ(palette.front(), "level");

    Frames(2);
    qim_test::cImage image = Screenshot();
    ASSERT_EQ(image.m_iWidth, 1366);
    // The two green lines bound the 4:3 middle; the level's number and name
    // are written in light blue at the right.
    EXPECT_GT(CountColour(image, 0x00FF00, 170, 100, 173, 700), 500);
    EXPECT_GT(CountColour(image, 0x00FF00, 1194, 100, 1197, 700), 500);
    EXPECT_GT(CountColour(image, 0x00C0FF, 940, 628, 1100, 650), 10);

    Key('D');
    Frames(2);
    EXPECT_EQ(Level()->GetEditorFlags() & EDITOR_FLAG_INFO, 0);
    image = Screenshot();
    EXPECT_GT(CountColour(image, 0x00FF00, 170, 100, 173, 700), 500);
    EXPECT_EQ(CountColour(image, 0x00C0FF, 940, 628, 1100, 650), 0);
}

TEST_F(EditorProgram, TheObjectWindowEditsTheSelectedObjects) {
    StartOnFirstLevel(true);
    EnterEditor();
    cObject* house = Level()->FindObjectById(8, -1);
    cObject* tree = Level()->FindObjectById(7, -1);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(tree, nullptr);

    // One object: its values shown, the opening letter not typed.
    Level()->GetSelection() = {house};
    Key('O');
    ASSERT_TRUE(Shown("object"));
    EXPECT_EQ(EditText("object", "name"), house->GetName());
    EXPECT_EQ(EditText("object", "data"), std::to_string(house->GetData()));
    Type("o");
    EXPECT_EQ(EditText("object", "name"), house->GetName());
    Type("x");
    Key(kTab);
    Retype("shop");
    Key(kTab);
    Retype("12ab");
    Key(kEnter);
    Frames(2);
    EXPECT_FALSE(Shown("object"));
    EXPECT_EQ(house->GetName(), "x");
    EXPECT_EQ(house->GetTag(), "shop");
    EXPECT_EQ(house->GetData(), 12);

    // The data field as a number: a sign, digits up to the first other
    // character, nothing at all.
    struct sCase {
        const char* m_pText;
        int m_iData;
    };
    for (const sCase& c : {sCase{"-7", -7}, sCase{"  42", 42}, sCase{"", 0}}) {
        Level()->GetSelection() = {house};
        Key('O');
        Type("o");
        Key(kTab);
        Key(kTab);
        Retype(c.m_pText);
        Key(kEnter);
        Frames(2);
        EXPECT_EQ(house->GetData(), c.m_iData) << c.m_pText;
    }

    // Two objects: empty fields, and Enter empties both.
    tree->SetName("tree1");
    Level()->GetSelection() = {house, tree};
    Key('O');
    EXPECT_EQ(EditText("object", "name"), "");
    EXPECT_EQ(EditText("object", "tag"), "");
    EXPECT_EQ(EditText("object", "data"), "");
    Key(kEnter);
    Frames(2);
    for (cObject* object : {house, tree}) {
        EXPECT_EQ(object->GetName(), "");
        EXPECT_EQ(object->GetTag(), "");
        EXPECT_EQ(object->GetData(), 0);
    }

    // Escape leaves them as they are.
    Level()->GetSelection() = {house};
    Key('O');
    Type("o");
    Type("zz");
    Key(kEscape);
    Frames(2);
    EXPECT_FALSE(Shown("object"));
    EXPECT_EQ(house->GetName(), "");
}

TEST_F(EditorProgram, TheFreezeWindowShowsTheLayersAndAppliesItsBoxesWhenItGoes) {
    StartOnFirstLevel(true);
    EnterEditor();
    // The level screen starts with its ground and top layers frozen.
    Key('F');
    ASSERT_TRUE(Shown("freeze"));
    for (int i = 0; i < 10; ++i) {
        auto* box = dynamic_cast<qim::cCheckBoxSysCtrl*>(Control("freeze", "freeze" + std::to_string(i)));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsChecked(), Level()->IsLayerFrozen(i)) << i;
    }
    ASSERT_FALSE(Level()->IsLayerFrozen(5));
    ASSERT_TRUE(ClickControl("freeze", "freeze+"));
    Frames(2);
    ASSERT_TRUE(ClickControl("freeze", "hide7"));
    Frames(2);
    // Nothing changes while the window is up.
    EXPECT_FALSE(Level()->IsLayerFrozen(5));
    EXPECT_FALSE(Level()->IsLayerHidden(7));
    Key(kEscape);
    Frames(3);
    EXPECT_FALSE(Shown("freeze"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Level()->IsLayerFrozen(i)) << i;
        EXPECT_EQ(Level()->IsLayerHidden(i), i == 7) << i;
    }
    // A frozen layer's objects cannot be picked.
    ClickLevel(Level()->FindObjectById(8, -1)->GetPosition());
    EXPECT_TRUE(Level()->GetSelection().empty());

    // Its toolbar cell opens it too; "freeze-" and "hide-" clear the columns.
    ASSERT_TRUE(PressCell("first", "_freeze"));
    ASSERT_TRUE(Shown("freeze"));
    ASSERT_TRUE(ClickControl("freeze", "freeze-"));
    Frames(2);
    ASSERT_TRUE(ClickControl("freeze", "hide-"));
    Frames(2);
    ASSERT_TRUE(ClickControl("freeze", "close"));
    Frames(3);
    EXPECT_FALSE(Shown("freeze"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(Level()->IsLayerFrozen(i)) << i;
        EXPECT_FALSE(Level()->IsLayerHidden(i)) << i;
    }
}

TEST_F(EditorProgram, TheNameWindowTakesOnlyTheThreeDigitsOfALevelName) {
    StartOnFirstLevel(true);
    EnterEditor();
    Key('L');
    ASSERT_TRUE(Shown("name"));
    EXPECT_EQ(EditText("name", "name"), "600");
    // The opening letter and anything but digits stay out of the field.
    Type("l");
    Type("a/.");
    EXPECT_EQ(EditText("name", "name"), "600");
    // Backspace, the first key, clears the given name, as a digit would
    // replace it.
    Key(8);
    EXPECT_EQ(EditText("name", "name"), "");
    Type("60");
    Key(kEnter);
    Frames(2);
    // Two digits are no level name: the window stays and nothing changes.
    EXPECT_TRUE(Shown("name"));
    EXPECT_EQ(Level()->GetLevelName(), "600");
    Type("19");
    EXPECT_EQ(EditText("name", "name"), "601");
    Key(kEnter);
    Frames(2);
    EXPECT_FALSE(Shown("name"));
    EXPECT_EQ(Level()->GetLevelName(), "601");
}

TEST_F(EditorProgram, AMovedHouseIsSavedAndTheFileReadsBackToTheSameBytes) {
    StartOnFirstLevel(true);
    const std::string before = Dump(LevelFile());
    ASSERT_EQ(LineWith(before, "id=8 "), "build id=8 at=520,430 kind=\"house\"");
    EnterEditor();
    cObject* house = Level()->FindObjectById(8, -1);
    ClickLevel(house->GetPosition());
    ASSERT_EQ(Level()->GetSelection(), std::vector<cObject*>{house});
    CtrlKey(kRight);
    Key(kRight);
    CtrlKey('S');
    Frames(2);

    const std::vector<uint8_t> saved = LevelFile();
    const std::string after = Dump(saved);
    EXPECT_EQ(LineWith(after, "id=8 "), "build id=8 at=531,430 kind=\"house\"");
    // The description compiles to the very bytes the program wrote.
    std::vector<uint8_t> compiled;
    std::string error;
    ASSERT_TRUE(levelc::CompileLevelText(after, compiled, error)) << error;
    EXPECT_EQ(compiled, saved);
}

TEST_F(EditorProgram, EveryCellOfTheLevelPaletteIsPlacedAndSaved) {
    StartOnFirstLevel(true);
    EnterEditor();
    // Every category of the top level, and each of its object cells placed
    // on the free lower left of the level.
    const std::vector<std::string> top = CellNames("second");
    int placed = 0;
    for (const std::string& category : top) {
        if (category.empty() || category[0] == '_' || category == "level" || category == "crowd")
            continue;
        if (!PressCell("second", category))
            continue;
        const std::vector<std::string> cells = CellNames("second");
        if (cells.empty() || cells.front() != "second")
            continue;
        for (size_t i = 1; i < cells.size(); ++i) {
            if (!PressCell("second", cells[i]) || Level()->GetArmedType() == 0)
                continue;
            const size_t count = Level()->GetObjectCount();
            ClickLevel(qim::vec2{300.0f + static_cast<float>(placed % 8) * 20.0f, 640.0f});
            // Road points and refused backgrounds add no object of their own.
            if (Level()->GetObjectCount() > count)
                ++placed;
        }
        ASSERT_TRUE(PressCell("second", "second"));
    }
    EXPECT_GT(placed, 20);
    const size_t objects = Level()->GetObjectCount();
    CtrlKey('S');
    Frames(2);
    const std::vector<uint8_t> saved = LevelFile();
    std::string text, error;
    ASSERT_TRUE(levelc::DumpLevel(saved, text, error)) << error;
    std::vector<uint8_t> compiled;
    ASSERT_TRUE(levelc::CompileLevelText(text, compiled, error)) << error;
    EXPECT_EQ(compiled, saved);
    // Reloaded with R, the level holds every object placed.
    Key('R');
    Frames(2);
    EXPECT_EQ(Level()->GetObjectCount(), objects);
}

TEST_F(EditorProgram, TheMenuAndMapPalettesPlaceTheirCellsAndTheirFilesAreSaved) {
    StartToMenu(true);
    auto* menu = dynamic_cast<cMenuWidget*>(qim::g_pGame->GetFocused());
    ASSERT_NE(menu, nullptr);
    Key(kTab);
    Frames(2);
    ASSERT_EQ(menu->GetMode(), WIDGET_MODE_EDITOR);
    ASSERT_TRUE(Shown("editor"));
    const std::vector<uint8_t> menuBefore = LevelFile("menu.lvl");
    const size_t menuObjects = menu->GetObjectCount();
    EXPECT_EQ(PlaceCell(*menu, "smoke", qim::vec2{120.0f, 660.0f}), menuObjects + 1);
    CtrlKey('S');
    Frames(2);
    const std::vector<uint8_t> menuAfter = LevelFile("menu.lvl");
    EXPECT_NE(menuAfter, menuBefore);
    EXPECT_GT(menuAfter.size(), menuBefore.size());
    Key(kTab);
    Frames(2);

    Garden().SwitchWidget("map", "menu");
    ASSERT_TRUE(RunUntilFocused("map", 10));
    for (int i = 0; i < 600 && g_pMapWidget->GetMode() != WIDGET_MODE_PLAY; ++i)
        Frame();
    ASSERT_EQ(g_pMapWidget->GetMode(), WIDGET_MODE_PLAY);
    Key(kTab);
    Frames(2);
    ASSERT_EQ(g_pMapWidget->GetMode(), WIDGET_MODE_EDITOR);
    const std::vector<uint8_t> mapBefore = LevelFile("map.lvl");
    const size_t mapObjects = g_pMapWidget->GetObjectCount();
    EXPECT_EQ(PlaceCell(*g_pMapWidget, "snow", qim::vec2{700.0f, 400.0f}), mapObjects + 1);
    CtrlKey('S');
    Frames(2);
    const std::vector<uint8_t> mapAfter = LevelFile("map.lvl");
    EXPECT_GT(mapAfter.size(), mapBefore.size());
    std::string text, error;
    ASSERT_TRUE(levelc::DumpLevel(mapAfter, text, error)) << error;
}

} // namespace
