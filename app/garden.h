#pragma once

// The game's application object: the engine-independent cMiddle with the
// game's part of the start-up stages (script functions, settings volumes,
// achievements, the splash; the locale, the 34 windows, the three game
// screens, the configuration scripts, the switch to the main menu), its
// level and resource counts, and the focus switch between screens.

#include <cstdint>
#include <string>

#include "app/middle.h"

namespace qim {
class cWidget;
}

// The colour code that the game's windows mark highlighted texts with; set
// once loading has completed.
extern std::string g_sHighlightColor;

class cGarden : public cMiddle {
public:
    cGarden();
    ~cGarden() override;

    int Init() override;
    void LoadingComplete() override;

    int GetLevelCount() override { return 70; }
    int32_t GetLevelVersion() override { return kCurrentLevelVersion; }
    int32_t GetResourceCount() override { return 5; }
    // The screen of that name gets the focus unless it is the current one.
    // A name no screen has is logged and the focus stays where it is.
    void SwitchWidget(const std::string& name, const std::string& current) override;

    // The screens made once loading is complete; null for a kind that the
    // screens layer does not make (yet).
    qim::cWidget* m_pMenuWidget;
    qim::cWidget* m_pMapWidget;
    qim::cWidget* m_pLevelWidget;
    // The level the level screen plays, as it counts levels: 0 to 49, and
    // for an extra level its index less 50.
    int32_t m_iCurrentLevel;
    // The level buffer the level screen plays (0 to 69). Kept apart from
    // the count above, so that editing or restarting an extra level never
    // touches a main level's buffer or file.
    int32_t m_iCurrentLevelBuffer;
    // Set by the end of the last extra level, cleared by every other end.
    bool m_bEndOfExtraGame;
};

// The game's application object, for the platform layer.
cGarden* CreateGarden();
