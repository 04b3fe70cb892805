#pragma once

#include <string>

// The window "level": the heads-up display over a played level. Five
// resource counters with their icons (an icon pulses when its resource
// comes in and shakes when an order lacks it), a task row for each task a
// level may have (a row just done bounces and sparks; the panel grows
// downward past three), the level clock as a draining bar,
// and the button to the pause menu. It reads the level screen; the level
// screen drives the window's other controls (title, task icons, bonus
// dials, gift) by name itself.

#include <cstdint>

#include "engine/math2d.h"
#include "scene/hud_messages.h"
#include "scene/level_widget.h"
#include "screens/base_wf.h"

namespace qim {
class cCtrl;
class cImageCtrl;
class cProgressBarSysCtrl;
} // namespace qim

// What the bar of the level clock shows: the share of the limit still left,
// full without a limit, empty once the limit has passed.
float HudClockProgress(float elapsed, float limit);
// The words over the clock's bar: the time left for three stars, then for
// two, then that the time for stars is up; empty without a limit.
std::string HudClockText(float elapsed, float limit);

class cLevelWF : public cBaseWF {
public:
    static constexpr int kSlotCount = 5;
    // One row for each task a level may have.
    static constexpr int kRowCount = cLevelWidget::kMaxTasks;

    struct HudResourceSlot {
        qim::cImageCtrl* m_pIcon = nullptr;
        qim::cCtrl* m_pCounter = nullptr;
        // Scale units a second.
        float m_fPulseSpeed = 0.0f;
        float m_fShakeAmplitude = 0.0f;
        float m_fShakePhase = 0.0f;
        bool IsActive() const { return m_pIcon && m_pCounter; }
    };
    struct HudTaskRow {
        qim::cCtrl* m_pLabel = nullptr;
        qim::cCtrl* m_pMore = nullptr;
        qim::cCtrl* m_pDone = nullptr;
        // 6 when a task has just been done, down to 0 over 1.5 s.
        float m_fBounce = 0.0f;
        qim::vec2 m_Offset{0.0f, 0.0f};
    };

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // One update's pulse and shake of the slot's icon.
    void UpdateHudResourceSlot(int slot, float dt);
    void ShowHudResourceCount(int slot, int amount);
    // The task of that index into the row (emptied for an index past the
    // level's tasks), its marks moved by the offset.
    void SetHudTaskRow(int row, int task, float offsetX, float offsetY);

    const HudResourceSlot& GetSlot(int slot) const { return m_aSlots[slot]; }
    const HudTaskRow& GetRow(int row) const { return m_aRows[row]; }
    // The task panel ("tasks_back") as the script made it, for three tasks.
    const qim::sRectF& GetTaskPanelRect() const { return m_TaskPanel; }

private:
    int OnFilled(qim::cWindow* window);
    void Refresh(qim::cWindow* window);
    void LayOutTasks();
    // The task panel reaching down past the last row in use.
    void FitTaskPanel(int rows);
    void Update(float dt);
    void OnResources(intptr_t gained, intptr_t lacking);
    // The level the display follows: the level screen, when it exists.
    cLevelWidget* Level() const;

    HudResourceSlot m_aSlots[kSlotCount];
    HudTaskRow m_aRows[kRowCount];
    qim::cProgressBarSysCtrl* m_pTime = nullptr;
    qim::cCtrl* m_pTimeSpin = nullptr;
    qim::cCtrl* m_pTimeBack = nullptr;
    qim::cCtrl* m_pClockBack = nullptr;
    qim::cCtrl* m_pTimeText = nullptr;
    qim::cCtrl* m_pTaskPanel = nullptr;
    qim::sRectF m_TaskPanel{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fCounterRefresh = 0.0f;
};
