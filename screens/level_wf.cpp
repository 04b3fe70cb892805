/*
 * Fills and animates the display over a played level from the messages it gets. Loading looks the
 * named controls up once, uncovering decides whether the clock shows and posts the message that
 * lays out the task rows, and ticks do the continuous work. The resource message and the row
 * layout only set a speed, an amplitude or a bounce on a slot or row; later ticks play it out. The
 * level is fetched anew for each use and may be absent. Until the base class reports ready,
 * messages go straight to it.
 */
#include "screens/level_wf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/middle_services.h"
#include "engine/ctrl.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_progress.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "rules/magic_widget.h"
#include "scene/resource_amounts.h"
#include "scene/weather_particles.h"

namespace {

const float kCounterPeriod = 0.1f;
const float kPulseSpeed = 4.0f;
const float kPulseTop = 1.3f;
const float kShakeAmplitude = 10.0f;
const float kShakeDecay = 0.92f;
const float kShakeFloor = 2.0f;
const float kShakeSpeed = 30.0f;
const float kBounceStart = 6.0f;
const float kBounceSpeed = 4.0f;
const float kBounceHeight = 10.0f;
const float kPi = 3.14159265f;
const int32_t kDeveloperStock = 1000;
// The level's time limit over its script's "max_time".
const float kLimitPerMaxTime = 1.5f;
// The colour of a done task's line.
const char kDoneColour[] = "^14FCC3FF";

// The order is a rule: slot i shows amount i of ResourceAmounts. Each name is also the counter's
// control name, and with "icon_" in front the icon's.
const char* const kResourceNames[cLevelWF::kSlotCount] = {"food", "wood", "money", "gas", "bone"};

} // namespace

float HudClockProgress(float elapsed, float limit) {
    if (limit <= 0.0f)
        return 1.0f;
    if (elapsed >= limit)
        return 0.0f;
    // With a limit of 200 and 50 elapsed the bar stands at 0.75.
    return 1.0f - elapsed / limit;
}

std::string HudClockText(float elapsed, float limit) {
    if (limit <= 0.0f)
        return std::string();
    // Three stars until the script's "max_time", two until the limit.
    const float maxTime = limit / kLimitPerMaxTime;
    // A limit of 180 gives a maxTime of 120. At 30.5 elapsed, 89.5 is left, rounded up to 90, so
    // the text gets 3 stars and 1, 30. At 121 it gets 2 stars and 0, 59. Exactly at the limit it
    // still counts two stars with nothing left.
    const bool three = elapsed <= maxTime;
    if (!three && elapsed > limit)
        return qim::GetLocalizedText("ClockTimeUp");
    const int left = std::max(0, static_cast<int>(std::ceil((three ? maxTime : limit) - elapsed)));
    return FormatString(qim::GetLocalizedText("ClockStarsLeft"), three ? 3 : 2, left / 60, left % 60);
}

cLevelWidget* cLevelWF::Level() const { return GetMagicWidget(); }

int cLevelWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (!IsReady())
        return cBaseWF::OnWindowMessage(window, kind, a, b);
    switch (kind) {
    case qim::WMSG_LOADED:
        // A 0 from OnFilled ends the message here, before the base class sees it.
        if (!OnFilled(window))
            return 0;
        break;
    case qim::WMSG_UNCOVERED:
        Refresh(window);
        break;
    case HUD_MSG_TASK_ROWS:
        LayOutTasks();
        break;
    case qim::WMSG_TICK:
        Update(static_cast<float>(a) / 1000.0f);
        break;
    case HUD_MSG_RESOURCES:
        OnResources(a, b);
        break;
    case qim::WMSG_CLICKED:
        if (window && b == window->GetControlIndex("menu"))
            GetMiddleServices()->ShowWindow("escape", WINDOW_MODE_LEVEL);
        return 1;
    case qim::WMSG_KEY_DOWN:
        if (a == 'R' && GetMiddleServices()->GetDeveloperFlag() != 0)
            if (cLevelWidget* level = Level()) {
                ResourceAmounts stock = level->GetResources();
                for (int i = 0; i < kSlotCount; ++i)
                    stock.Set(i, kDeveloperStock);
                level->SetResources(stock);
            }
        break;
    default:
        break;
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

int cLevelWF::OnFilled(qim::cWindow* window) {
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string name = kResourceNames[i];
        // A missing icon, or one of another class, leaves the slot inactive: no pulse or shake,
        // though its counter is still written. Task controls are stricter, and a missing one is an
        // error.
        m_aSlots[i].m_pIcon = dynamic_cast<qim::cImageCtrl*>(FindWindowControl(window, "icon_" + name));
        m_aSlots[i].m_pCounter = FindWindowControl(window, name);
    }
    for (int r = 0; r < kRowCount; ++r) {
        HudTaskRow& row = m_aRows[r];
        row.m_pLabel = FindWindowControl(window, FormatString("task%i_label", r));
        row.m_pMore = FindWindowControl(window, FormatString("task%i_more", r));
        row.m_pDone = FindWindowControl(window, FormatString("task%i_done", r));
        if (!row.m_pLabel || !row.m_pMore || !row.m_pDone)
            return ReportError(window, "Task controls not found");
        // SetHudTaskRow takes a visible mark to mean the row was already done, so the marks must
        // start hidden.
        row.m_pDone->Show(false);
    }
    m_pTaskPanel = FindWindowControl(window, "tasks_back");
    // Saved before FitTaskPanel first resizes the panel; every later fit starts from this
    // rectangle, so changes don't add up.
    if (m_pTaskPanel)
        m_TaskPanel = m_pTaskPanel->GetRect();
    m_pTime = dynamic_cast<qim::cProgressBarSysCtrl*>(FindWindowControl(window, "time"));
    m_pTimeSpin = FindWindowControl(window, "time_spin");
    m_pTimeBack = FindWindowControl(window, "time_back");
    m_pClockBack = FindWindowControl(window, "clock_back");
    m_pTimeText = FindWindowControl(window, "time_text");
    return 1;
}

void cLevelWF::Refresh(qim::cWindow* window) {
    const cLevelWidget* level = Level();
    // Without a level the clock counts as shown; only relax mode hides it.
    const bool clock = !(level && level->IsRelaxMode());
    // The box goes with the clock: relax mode shows no empty frame.
    for (qim::cCtrl* ctrl : {static_cast<qim::cCtrl*>(m_pTime), m_pTimeSpin, m_pTimeBack, m_pClockBack, m_pTimeText})
        if (ctrl)
            ctrl->Show(clock);
    for (HudTaskRow& row : m_aRows)
        row.m_fBounce = 0.0f;
    // Comes back through OnWindowMessage and runs LayOutTasks. Old bounces are cleared first, so
    // that they can't wipe out one which that layout starts.
    if (window && window->m_pOwner)
        window->m_pOwner->PostMessage(window, HUD_MSG_TASK_ROWS, 0, 0);
}

void cLevelWF::LayOutTasks() {
    const cLevelWidget* level = Level();
    const int n = level ? level->GetTaskCount() : 0;
    // Row by row: the task shown (past the count: none) and its offset.
    struct sLayout {
        int m_aiTask[kRowCount];
        float m_afY[kRowCount];
    };
    // The task count itself is one past the last index, which SetHudTaskRow takes as an order to
    // empty the row.
    const int none = n;
    sLayout layout;
    // Up to three tasks sit in the panel's three rows, a single one in the
    // middle; more take a row each, top down.
    for (int r = 0; r < kRowCount; ++r) {
        layout.m_aiTask[r] = n > 3 && r < n ? r : none;
        layout.m_afY[r] = 0.0f;
    }
    if (n == 1) {
        layout.m_aiTask[1] = 0;
    } else if (n == 2) {
        // Two tasks take the outer rows. As y grows upward, the offsets bring each 7 units closer
        // to the empty middle row.
        layout.m_aiTask[0] = 0;
        layout.m_aiTask[2] = 1;
        layout.m_afY[0] = -7.0f;
        layout.m_afY[2] = 7.0f;
    } else if (n == 3) {
        for (int r = 0; r < 3; ++r)
            layout.m_aiTask[r] = r;
    }
    for (int r = 0; r < kRowCount; ++r)
        SetHudTaskRow(r, layout.m_aiTask[r], 0.0f, layout.m_afY[r]);
    // Three rows give the panel its original size back, so it also shrinks again when a level has
    // fewer tasks.
    FitTaskPanel(n > 3 ? std::min(n, kRowCount) : 3);
}

void cLevelWF::FitTaskPanel(int rows) {
    if (!m_pTaskPanel || m_TaskPanel.height <= 0.0f || rows < 3 || !m_aRows[2].m_pLabel || !m_aRows[rows - 1].m_pLabel)
        return;
    // The margin under the third row, kept under the last one.
    const float margin = m_aRows[2].m_pLabel->GetRect().y - m_TaskPanel.y;
    const float top = m_TaskPanel.y + m_TaskPanel.height;
    // The top edge stays and only the bottom moves. With the panel at y 100, height 90, and the
    // third label at 110, the margin is 10; a last label at 50 puts the bottom at 40 and the
    // height at 150. The min keeps the panel from getting smaller than the script made it.
    const float bottom = std::min(m_TaskPanel.y, m_aRows[rows - 1].m_pLabel->GetRect().y - margin);
    m_pTaskPanel->SetRect(m_TaskPanel.x, bottom, m_TaskPanel.width, top - bottom);
}

namespace {

// A done task's line. A line that counts what is left would show its total
// once done (the count it reached); such a task gives its done line a text
// of its own, "<name>_done", so that its number keeps one meaning.
std::string DoneTaskText(cLevelWidget* level, int task) {
    const std::vector<LevelTask>& tasks = level->GetTasks();
    // A bad index, no dictionary, or a missing or empty entry all fall back to the task's ordinary
    // text.
    if (task >= 0 && static_cast<size_t>(task) < tasks.size() && qim::g_pTextDictionary) {
        const auto found = qim::g_pTextDictionary->find(tasks[static_cast<size_t>(task)].m_sName + "_done");
        if (found != qim::g_pTextDictionary->end() && !found->second.empty())
            return found->second;
    }
    return level->GetTaskText(task);
}

} // namespace

void cLevelWF::SetHudTaskRow(int rowIndex, int task, float offsetX, float offsetY) {
    if (rowIndex < 0 || rowIndex >= kRowCount)
        return;
    HudTaskRow& row = m_aRows[rowIndex];
    if (!row.m_pLabel || !row.m_pMore || !row.m_pDone)
        return;
    cLevelWidget* level = Level();
    if (!level || task < 0 || task >= level->GetTaskCount()) {
        row.m_pLabel->SetText("");
        row.m_pMore->Show(false);
        row.m_pDone->Show(false);
    } else {
        const bool done = level->IsTaskDone(task);
        if (done) {
            row.m_pLabel->SetText(kDoneColour + DoneTaskText(level, task) + "^");
            // The mark's visibility is the memory of the last layout, so this test must come
            // before Show below. Laying out a done row again starts no new bounce, but emptying
            // the row hides the mark, and a done task put there later bounces again.
            if (!row.m_pDone->TestFlags(qim::CTRL_VISIBLE)) {
                // Just done: it bounces and sparks.
                row.m_fBounce = kBounceStart;
                if (cWeatherParticles* weather = GetWeatherParticles()) {
                    const qim::sRectF r = row.m_pDone->GetRect();
                    weather->AddStarSpark(20,
                                          qim::vec2{r.x + r.width / 2.0f + offsetX, r.y + r.height / 2.0f + offsetY},
                                          0xFFFFFFFFu, 0.0f);
                }
            }
        } else {
            row.m_pLabel->SetText(level->GetTaskText(task));
        }
        row.m_pDone->Show(done);
        row.m_pMore->Show(!done);
        row.m_pLabel->SetFont("ArialRegular18");
    }
    row.m_pMore->SetOffset(offsetX, offsetY);
    row.m_pDone->SetOffset(offsetX, offsetY);
    // The label isn't moved here: Update adds the hop to this offset and sets both together on the
    // next tick.
    row.m_Offset = qim::vec2{offsetX, offsetY};
}

void cLevelWF::ShowHudResourceCount(int slot, int amount) {
    if (slot >= 0 && slot < kSlotCount && m_aSlots[slot].m_pCounter)
        m_aSlots[slot].m_pCounter->SetText(FormatString("%i", amount));
}

void cLevelWF::UpdateHudResourceSlot(int index, float dt) {
    if (index < 0 || index >= kSlotCount || !m_aSlots[index].IsActive())
        return;
    HudResourceSlot& slot = m_aSlots[index];
    // A pulse climbs at 4 a second from 1.0 to 1.3 in about 0.075 s, then falls at 1 a second for
    // 0.3 s. The clamps end each phase, so a long tick can't overshoot.
    float scale = slot.m_pIcon->GetScale() + slot.m_fPulseSpeed * dt;
    if (scale <= 1.0f) {
        scale = 1.0f;
        slot.m_fPulseSpeed = 0.0f;
    } else if (scale >= kPulseTop) {
        scale = kPulseTop;
        slot.m_fPulseSpeed = -1.0f;
    }
    slot.m_pIcon->SetScale(scale);

    // The exact comparison works because the floor below writes a plain zero.
    if (slot.m_fShakeAmplitude == 0.0f) {
        slot.m_fShakePhase = 0.0f;
        slot.m_pIcon->SetOffset(0.0f, 0.0f);
        return;
    }
    // The decay is per update, not per second: from 10 the amplitude drops under 2 at the 20th
    // update, which ends the shake. Only the phase follows dt.
    slot.m_fShakeAmplitude *= kShakeDecay;
    if (slot.m_fShakeAmplitude < kShakeFloor)
        slot.m_fShakeAmplitude = 0.0f;
    slot.m_fShakePhase += kShakeSpeed * dt;
    slot.m_pIcon->SetOffset(std::cos(slot.m_fShakePhase) * slot.m_fShakeAmplitude, 0.0f);
}

void cLevelWF::Update(float dt) {
    const cLevelWidget* level = Level();
    m_fCounterRefresh += dt;
    // Counters are rewritten ten times a second at most, so a change of stock may show up to a
    // period late.
    if (m_fCounterRefresh >= kCounterPeriod) {
        for (int i = 0; i < kSlotCount; ++i)
            ShowHudResourceCount(i, level ? level->GetResources().Get(i) : 0);
        m_fCounterRefresh = 0.0f;
    }
    const cMagicWidget* magic = GetMagicWidget();
    if (m_pTime)
        m_pTime->SetProgress(magic ? HudClockProgress(magic->GetElapsedTime(), magic->GetTimeLimit()) : 1.0f);
    if (m_pTimeText)
        m_pTimeText->SetText(magic ? HudClockText(magic->GetElapsedTime(), magic->GetTimeLimit()) : std::string());
    for (int i = 0; i < kSlotCount; ++i)
        UpdateHudResourceSlot(i, dt);
    for (HudTaskRow& row : m_aRows) {
        if (!row.m_pLabel)
            continue;
        row.m_fBounce = std::clamp(row.m_fBounce - kBounceSpeed * dt, 0.0f, kBounceStart);
        float hop = 0.0f;
        if (row.m_fBounce > 0.0f) {
            // u runs from 0 to 6 as the bounce runs out, and each whole unit is one hop of a
            // quarter second. The exponent flattens them: the middle of the first hop (u = 0.5)
            // lifts the label about 8.6, that of the sixth (u = 5.5) about 1.9.
            const float u = kBounceStart - row.m_fBounce;
            hop = kBounceHeight * std::fabs(std::sin(kPi * u) / std::exp(0.3f * u));
        }
        row.m_pLabel->SetOffset(row.m_Offset.x, row.m_Offset.y + hop);
    }
}

void cLevelWF::OnResources(intptr_t gained, intptr_t lacking) {
    // Both message values carry addresses of amounts, either of which may be null. They are read
    // during this call and not kept.
    const ResourceAmounts* in = reinterpret_cast<const ResourceAmounts*>(gained);
    const ResourceAmounts* lack = reinterpret_cast<const ResourceAmounts*>(lacking);
    for (int i = 0; i < kSlotCount; ++i) {
        // Any amount but zero sets the icon going. A repeat during a running pulse climbs again
        // from the present scale, and a repeated shake goes back to full amplitude.
        if (in && in->Get(i) != 0)
            m_aSlots[i].m_fPulseSpeed = kPulseSpeed;
        if (lack && lack->Get(i) != 0)
            m_aSlots[i].m_fShakeAmplitude = kShakeAmplitude;
    }
}
