/*
 * Answers the palette commands of the map and menu scenes: it fills the top level, opens
 * categories of items, saves the map and lays water. Tables describe the cells, and a cell of type
 * 0 carries a command name in place of a template. Pressing one brings that name back to the
 * scene's Run function, which looks it up in the category table or handles it directly. The
 * functions return true with the result set when they have finished a command, and false to leave
 * it to the caller.
 */
#include "scene/editor/scene_palettes.h"

#include "app/middle.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "scene/editor/editor_palette.h"
#include "scene/object.h"
#include "scene/scene_widget.h"

namespace {

// The cells of type 0 lead elsewhere: "bridge", "tree0", "tree20" and "cloud" must match a name in
// kMapCategories, while "water" is an action carried out by RunMapPaletteCommand.
const sPaletteRun kMapTopLevel[] = {
    Cell("map_ready", 135, ""),         Cell("map_bridge1", 0, "bridge"),   Cell("map00", 2, "simple=%s"),
    Cell("map01", 2, "simple=%s"),      Cell("map02", 2, "simple=%s"),      Cell("map20", 2, "simple=%s"),
    Cell("map21", 2, "simple=%s"),      Cell("map22", 2, "simple=%s"),      Cell("map_water0", 0, "water"),
    Cell("map_tree0", 0, "tree0"),      Cell("map_tree20", 0, "tree20"),    Cell("map_cloud0", 0, "cloud"),
    Cell("part_snow", 5, "snow"),       Cell("part_smoke", 5, "smoke"),     Cell("mapExtra00", 2, "simple=%s"),
    Cell("mapExtra01", 2, "simple=%s"), Cell("mapExtra02", 2, "simple=%s"), Cell("mapExtra20", 2, "simple=%s"),
    Cell("mapExtra21", 2, "simple=%s"), Cell("mapExtra22", 2, "simple=%s"),
};

const sPaletteRun kBridges[] = {Range("map_bridge%i", 138, "=", 1, 8)};
const sPaletteRun kTrees[] = {Range("map_tree%i", 2, "tree=%s;-0.1;0.1;0.2", 0, 19)};
const sPaletteRun kTrees20[] = {Range("map_tree%i", 2, "tree=%s;-0.1;0.1;0.2", 20, 31)};
// Idle and flying animation both the cloud, no shadow.
const sPaletteRun kClouds[] = {Range("map_cloud%i", 6, "%s;%s;none;0", 0, 5)};

// Each row gives the command name, its runs and their number. The count of rows is written out as
// 4 in RunMapPaletteCommand and has to change with the table.
const sPaletteCategory kMapCategories[] = {
    {"bridge", kBridges, 1},
    {"tree0", kTrees, 1},
    {"tree20", kTrees20, 1},
    {"cloud", kClouds, 1},
};

const sPaletteRun kMenuTopLevel[] = {
    Cell("part_smoke", 5, "smoke"),
    Cell("part_fire", 5, "fire"),
    Cell("part_fog_light", 5, "fog_high"),
    Cell("menu_decor_0_0", 0, "menu_decor_0"),
    Cell("menu_decor_1_0", 0, "menu_decor_1"),
    Cell("menu_decor_2_0", 0, "menu_decor_2"),
};

const sPaletteRun kMenuDecor0[] = {Range("menu_decor_0_%i", 2, "tree=%s;-0.1;0.1;0.2", 0, 19)};
const sPaletteRun kMenuDecor1[] = {Range("menu_decor_1_%i", 2, "simple=%s", 0, 19)};
const sPaletteRun kMenuDecor2[] = {Range("menu_decor_2_%i", 2, "anim=%s", 0, 19)};

// The names match the type 0 cells of kMenuTopLevel. RunMenuPaletteCommand passes the row count as
// a plain 3.
const sPaletteCategory kMenuCategories[] = {
    {"menu_decor_0", kMenuDecor0, 1},
    {"menu_decor_1", kMenuDecor1, 1},
    {"menu_decor_2", kMenuDecor2, 1},
};

const float kMapWaterStep = 256.0f;
// Half of the step, since the position set is the middle of a square.
const float kMapWaterCentre = 128.0f;

// Takes the array by reference, so the length is found at compile time and a bare pointer does not
// compile.
template <size_t N>
constexpr size_t Count(const sPaletteRun (&)[N]) {
    return N;
}

// Common ending of a handled command. The base OnEditorCommand plays the same click, so a scene
// that calls it only after false gets one click per command.
bool Finish(int& result) {
    qim::PlaySoundOnce("click");
    result = 0;
    return true;
}

} // namespace

// A non-zero type means an item to be armed, which is not handled here. The result is written only
// when true is returned.
bool RunMapPaletteCommand(cBaseWidget& map, int32_t type, const std::string& name, int& result) {
    if (type != 0)
        return false;
    if (name == "_save") {
        qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetCurrentMapBuffer() : nullptr;
        // Without a current map nothing is saved, yet the command still counts as handled. The
        // level has to be written to the buffer before SaveMapFile is called.
        if (buffer) {
            map.SaveLevel(*buffer, GetMiddleServices()->GetLevelVersion());
            // A file that cannot be written is named in a warning there.
            g_pMiddle->SaveMapFile();
        }
        return Finish(result);
    }
    if (name == "second") {
        map.ClearPalette();
        AddPaletteRuns(map, kMapTopLevel, Count(kMapTopLevel));
        return Finish(result);
    }
    if (const sPaletteCategory* category = FindPaletteCategory(kMapCategories, 4, name)) {
        ShowPaletteCategory(map, *category);
        return Finish(result);
    }
    if (name == "water") {
        // The bounds are inclusive, so the squares run past the far edge: a width of 1024 gives x
        // from 0 to 1024, five columns, with centres from 128 to 1152.
        for (float x = 0.0f; x <= map.GetLevelWidth(); x += kMapWaterStep)
            for (float y = 0.0f; y <= map.GetLevelHeight(); y += kMapWaterStep)
                if (cObject* water = map.CreateObject(OBJECT_TYPE_MAP_WATER, 0)) {
                    water->SetKind("");
                    map.SetObjectLayer(water, 1);
                    water->SetPosition(x + kMapWaterCentre, y + kMapWaterCentre);
                }
        return Finish(result);
    }
    return false;
}

// Returns true only for "second". A category is shown too, but false is returned and the result
// left as it was, so the caller goes on with the command.
bool RunMenuPaletteCommand(cBaseWidget& menu, int32_t type, const std::string& name, int& result) {
    if (type != 0)
        return false;
    if (name == "second") {
        menu.ClearPalette();
        // The back item is left out at the top level. Asking for it in the second call would also
        // clear the items that the first has added.
        menu.AddNumberedPaletteItems("menu_layer%i", 0, 8, false);
        menu.AddNumberedPaletteItems("menu_man%i", 0, 3, false);
        AddPaletteRuns(menu, kMenuTopLevel, Count(kMenuTopLevel));
        return Finish(result);
    }
    if (const sPaletteCategory* category = FindPaletteCategory(kMenuCategories, 3, name))
        ShowPaletteCategory(menu, *category);
    return false;
}
