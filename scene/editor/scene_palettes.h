#pragma once

// The palettes of the level map and of the main menu's scene, for those
// screens' OnEditorCommand. Each answers true when it finished the command
// (result set: the click played, 0); false sends the command on to the
// screen's base handler, which the menu's categories also reach after they
// filled the palette.

#include <cstdint>
#include <string>

class cBaseWidget;

// "second", "bridge", "tree0", "tree20", "cloud", "water" (the map tiled
// with map water) and "_save" (the map into the application's current map
// buffer, then its file).
bool RunMapPaletteCommand(cBaseWidget& map, int32_t type, const std::string& name, int& result);
// "second" and the categories "menu_decor_0", "menu_decor_1", "menu_decor_2".
bool RunMenuPaletteCommand(cBaseWidget& menu, int32_t type, const std::string& name, int& result);
