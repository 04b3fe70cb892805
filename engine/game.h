#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "engine/core_global.h"

namespace qim {

class cGUI;
class cRenderBatch;
class cWidget;

// A locale name is used in file names: [A-Za-z0-9_-], 1 to 16 characters.
bool IsValidLocaleName(const std::string& name);

// The engine core: one object, reached through g_pGame. It owns the screens
// and knows the focused one, runs each frame (draw, at most one fixed 1/30 s
// tick, per-frame update), routes input to the console, the GUI and the
// focused screen, and switches the locale. Its constructor brings up the log,
// the script host, the renderer and the sound manager and runs the settings
// script; its destructor takes them down.
class cGame {
public:
    cGame();
    ~cGame();
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;

    // One frame's drawing, between Begin and End of the device.
    void Render();
    // The frame's update with the measured time, after Render.
    void Update(float dt);
    // After every client-size change.
    void Resize(int width, int height);
    // After the device exists, and before it is released.
    void InitRender();
    void FreeRender();

    // Each 1 when the console, a GUI window or the focused screen consumed
    // the input. Positions are client pixels.
    int OnKeyDown(int key);
    int OnChar(int character);
    int OnMouseDown(int button, int x, int y);
    int OnMouseUp(int button, int x, int y);
    int OnMouseMove(int x, int y);
    int OnMouseWheel(float delta);

    void SetFocus(const std::string& name);
    void SetLocale(const std::string& name);
    void SetTitle(const std::string& text);

    cWidget* GetFocused() const { return m_pFocused; }
    const std::list<cWidget*>& GetWidgets() const { return m_Widgets; }
    // Any non-zero count pauses the focused screen, as a plain count does.
    bool IsPaused() const { return m_iPauseCounter != 0; }
    // A screen's constructor and destructor keep the list.
    void AddWidget(cWidget* widget);
    void RemoveWidget(cWidget* widget);

    // Hints on or off (the settings' showTips).
    bool m_bShowTips;
    // While set, the main loop runs frames when the window is inactive.
    bool m_bRunWhileInactive;
    std::string m_sLocale;
    // Raised and lowered by modal windows; reset by SetFocus to a screen.
    int m_iPauseCounter;
    // While set, key and character input goes to the developer console first.
    // Nothing in the engine sets it.
    bool m_bConsoleEnabled;
    cRenderBatch* m_pBatch;
    cGUI* m_pGUI;
    // Text layout breaks lines at any character (Japanese, Korean, Chinese).
    bool m_bCharWrap;
    float m_fLastDt;
    int m_iFps;
    int m_iFrames;
    int m_iLastGameMode;
    // Scenes leave out the GUI and their overlays while set.
    bool m_bHideGui;
    // FAIRHAVEN_DEVELOPER=1 in the environment: the application object turns
    // developer mode on once loading has completed.
    bool m_bDeveloperRequested;
    // Set by a screen that works through many passes (the loading screen):
    // on a paced display only the passes one refresh apart draw.
    bool m_bDrawAtRefreshOnly = false;

private:
    bool NotPaused() const { return m_pFocused && m_iPauseCounter == 0; }

    cWidget* m_pFocused;
    std::list<cWidget*> m_Widgets;
};

// The fixed-step accumulator (seconds below one step carried into the next
// frame).
float GetTickAccumulator();

} // namespace qim
