/*
 * Serves a fixed table of window descriptions as a pointer to its first row plus a row count. No
 * row marks the end, so a caller needs both functions and walks indexes 0 to count - 1. The table
 * and its string literals have static storage: the pointers hold for the whole run and nobody
 * frees them.
 */
#include "app/window_registry.h"

namespace {

// A new row's place matters, because the rows are read in creation order. Only "editor" has false
// in the last column.
const sWindowEntry kWindows[] = {
    {"editor", "{StaticPath}/gui/editor.lua", false},
    {"freeze", "{StaticPath}/gui/freeze.lua", true},
    {"object", "{StaticPath}/gui/object.lua", true},
    {"name", "{StaticPath}/gui/level_name.lua", true},
    {"messagebox", "{StaticPath}/gui/messagebox.lua", true},
    {"escape", "{StaticPath}/extra/gui/escapeExtra.lua", true},
    {"extraContent", "{StaticPath}/extra/gui/extraContent.lua", true},
    {"airport", "{StaticPath}/extra/gui/airport.lua", true},
    {"levelGuide", "{StaticPath}/extra/gui/levelGuide.lua", true},
    {"persGuide", "{StaticPath}/extra/gui/persGuide.lua", true},
    {"imagePreview", "{StaticPath}/extra/gui/imagePreview.lua", true},
    // "mainExtra%s.lua" with the empty text.
    {"menu", "{StaticPath}/extra/gui/mainExtra.lua", true},
    // What the menu's "btMode" opens: the modes told apart.
    {"game_mode", "{StaticPath}/gui/game_mode.lua", true},
    {"credits", "{StaticPath}/gui/credits.lua", true},
    {"options", "{StaticPath}/gui/options.lua", true},
    {"locale", "{StaticPath}/gui/locale.lua", true},
    {"map", "{StaticPath}/gui/map.lua", true},
    {"profile_add", "{StaticPath}/gui/profile_add.lua", true},
    {"profile_new", "{StaticPath}/gui/profile_new.lua", true},
    {"profile_select", "{StaticPath}/gui/profile_select.lua", true},
    {"shop0", "{StaticPath}/gui/shop0.lua", true},
    {"shop1", "{StaticPath}/gui/shop1.lua", true},
    {"shop2", "{StaticPath}/gui/shop2.lua", true},
    {"shop3", "{StaticPath}/gui/shop3.lua", true},
    {"level", "{StaticPath}/gui/level.lua", true},
    {"hint", "{StaticPath}/gui/hint.lua", true},
    {"talk", "{StaticPath}/gui/talk.lua", true},
    {"finish", "{StaticPath}/gui/finish.lua", true},
    {"finish_game", "{StaticPath}/gui/finish_game.lua", true},
    {"goldshop", "{StaticPath}/gui/goldshop.lua", true},
    {"level_achieve", "{StaticPath}/gui/level_achieve.lua", true},
    {"game_over", "{StaticPath}/gui/game_over.lua", true},
    {"build", "{StaticPath}/gui/build.lua", true},
    {"build_update", "{StaticPath}/gui/build_update.lua", true},
    {"training", "{StaticPath}/gui/training.lua", true},
    {"achieve", "{StaticPath}/gui/achieve.lua", true},
};

} // namespace

const sWindowEntry* GetWindowRegistry() { return kWindows; }

// The division needs the array itself, whose size is known here; on the pointer returned above,
// sizeof would measure just the pointer. The count follows the table when rows are added: 36 rows
// now give 36.
size_t GetWindowRegistrySize() { return sizeof kWindows / sizeof kWindows[0]; }
