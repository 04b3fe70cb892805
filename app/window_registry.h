#pragma once

// The game's GUI windows, in the order the application object creates them
// once loading is complete: each name with its script under {StaticPath}
// and whether the game gives it a window function of its own (the editor's
// toolbars live in a window with the engine's plain one). The loading
// window is not among them: the loading screen creates it.

#include <cstddef>

struct sWindowEntry {
    const char* m_pName;
    const char* m_pScript;
    bool m_bGameFunction;
};

const sWindowEntry* GetWindowRegistry();
size_t GetWindowRegistrySize();
