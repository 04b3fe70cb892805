#pragma once

// What the scene screens ask of the application object. The application
// object (cMiddle, app/middle.h) implements this interface and installs
// itself when it is made; until then (and in tests that install nothing) a
// default answers from the engine alone: the real cursor, no developer mode,
// level version 301, a generator of its own, no path preview, a
// particle-info map of its own, windows opened and closed through the
// engine's GUI, no game mode and no player.

#include <cstdint>
#include <string>
#include <vector>

#include "app/particle_info.h"
#include "app/sprite_lookup.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

// The files the scene editors save carry this version.
const int32_t kCurrentLevelVersion = 301;

// The path the level screen previews while the player picks a target: every
// point but the last shows the free marker while its index is below the free
// count and the blocked marker from there on; the last shows the end marker.
struct sPathPreview {
    enum Marker { MARKER_FREE = 0, MARKER_BLOCKED = 1, MARKER_END = 2 };

    std::vector<qim::vec2> m_vPoints;
    int32_t m_iFreeCount = 0;
    SpriteInfoEx m_aMarkers[3];
    int32_t m_aMarkerFrames[3] = {0, 0, 0};
};

// The mode ShowWindow is given, which a window reads back to know where it
// was opened from: the menus, or a level or a shop.
enum WindowMode : int32_t {
    WINDOW_MODE_MENU = 1,
    WINDOW_MODE_LEVEL = 2,
};

// What a value of the player's document reads as.
struct sProfileReading {
    // False for an absent or null value and for an empty array or object.
    bool m_bPresent = false;
    double m_dNumber = 0.0; // a number; true reads 1, other kinds 0
    std::string m_sText;    // a string; other kinds read empty
};

class cMiddleServices {
public:
    virtual ~cMiddleServices();

    // The cursor in GUI units: the host's cursor, in the main window's client
    // pixels, through cGUI::ScreenToVirtual. (0, 0) without an engine core.
    virtual qim::vec2 GetCursorPosition();
    // Non-zero while the developer keys are active.
    virtual int32_t GetDeveloperFlag();
    virtual int32_t GetLevelVersion();
    // The number of resource kinds, which sizes every ResourceAmounts: the
    // game's five (food, wood, money, gas, bone).
    virtual int32_t GetResourceCount();
    // The shared game generator (one seed for every caller).
    virtual int32_t Random(int32_t lo, int32_t hi);
    // Null while nothing is previewed: fewer than two points.
    virtual const sPathPreview* GetPathPreview();
    // The preview the level screen fills and empties.
    virtual sPathPreview& GetPathPreviewRecord();

    // The particle looks by name that conf/particles.lua fills.
    virtual cParticleInfos& GetParticleInfos();
    // One value of the active player's document, read without changing it
    // (document[keys[0]][keys[1]]...). Absent without a player or a value.
    virtual sProfileReading ReadProfileValue(const std::vector<std::string>& keys);

    // Covers the part of a wide window beyond the 1366:768 picture (the
    // texture "widescreen" when it is registered).
    virtual void DrawSideBars(qim::cRenderBatch* batch);

    // Opens a registered window: every other shown window is closed first,
    // except for "messagebox", which opens over them. An unknown name is
    // logged and closes nothing. The mode is a WindowMode. Always 1.
    virtual int32_t ShowWindow(const std::string& name, int32_t mode);
    // Sends the close request (11) to every shown window but the
    // achievement popup "level_achieve".
    virtual void CloseAllWindows();
    // The active player's "game_mode" ("single", "multi", "relax"); "" when
    // nobody plays.
    virtual std::string GetActiveGameMode();

private:
    uint32_t m_uSeed = 0;
    cParticleInfos m_ParticleInfos;
    sPathPreview m_PathPreview;
};

// Never null: the installed services, or the default.
cMiddleServices* GetMiddleServices();
// Null goes back to the default. The caller keeps ownership.
void SetMiddleServices(cMiddleServices* services);
