// The fixed step of a played level in its order, the level timer with its
// two alarms, the 10-second income, the results that measure the player,
// and the level's own resource operations.

#include <algorithm>

#include "app/middle.h"
#include "app/middle_services.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/sound_manager.h"
#include "objects/units/animal.h"
#include "rules/magic_widget.h"
#include "scene/hud_messages.h"

namespace {

const float kTick = cObject::kTickSeconds;
const float kIncomePeriod = 10.0f;
// The script's "max_time" is two thirds of the level's limit.
const float kMaxTimeShare = 0.6666667f;

} // namespace

void cMagicWidget::TickPlay() {
    // The scene's step can leave play mode or set the level up anew. The generation read before it
    // tells the second case, and the return keeps the rules below from running on a level this
    // tick did not begin with.
    const uint32_t generation = GetClearGeneration();
    cLevelWidget::TickPlay();
    if (generation != GetClearGeneration() || !IsPlayMode())
        return;
    UpdateLightning();
    m_Effects.m_Highlights.Update(kTick);
    ArmAnimalVoiceTimer();
    UpdateLevelFinish(kTick);
    TickTimedHighlights();
    TickLevelTimer();
    // TickIncome may set the cycle back to zero, so the value before it is kept: TickBonuses needs
    // it to see which part of the cycle this tick covered.
    const float cycleBefore = m_Clock.m_fIncomeCycle;
    TickIncome();
    TickBonuses(cycleBefore);
    m_Training.Update();
    TickTremble();
    // The meteor shower's wait holds the world still, the level clock aside.
    if (!TickMeteors())
        return;
    UpdateStagedSwitches();
    UpdateLevelScript();
    TickDayNight();
    ProcessJobs();
    StepLightSpots();
    // The previewed route stays in the shared record until its timer reports the finish.
    // ClearLevel empties the same record for a level left before that.
    if (m_Orders.m_PathPreviewTimer.Update(kTick) == qim::TWEEN_FINISHED)
        GetMiddleServices()->GetPathPreviewRecord().m_vPoints.clear();
}

void cMagicWidget::TickLevelTimer() {
    if (!IsLevelTimerRunning())
        return;
    m_Clock.m_fElapsed += kTick;
    // A limit of zero or less means no limit. The elapsed time has already been counted for the
    // score, but no alarm follows and the stars stay at three. The test also keeps the division
    // below from a zero divisor.
    if (m_Clock.m_fTimeLimit <= 0.0f)
        return;
    // With a limit of 300 seconds the first alarm comes just past 200 and the second just past
    // 300. Each flag stays set, so its sound is played once per level.
    if (m_Clock.m_fElapsed / m_Clock.m_fTimeLimit > kMaxTimeShare && !m_Clock.m_bAlarmMaxTime) {
        m_Clock.m_bAlarmMaxTime = true;
        qim::PlaySoundOnce("alarm");
    } else if (m_Clock.m_fElapsed > m_Clock.m_fTimeLimit && !m_Clock.m_bAlarmLimit) {
        m_Clock.m_bAlarmLimit = true;
        qim::PlaySoundOnce("alarm");
    }
}

void cMagicWidget::TickIncome() {
    if (m_bWaitingForFirstOrder)
        return;
    m_Clock.m_fIncomeCycle += kTick;
    if (m_Clock.m_fIncomeCycle >= kIncomePeriod) {
        // The cycle starts again from zero, so whatever the last step ran past the period is
        // dropped and not carried over.
        m_Clock.m_fIncomeCycle = 0.0f;
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1))
            object->OnMessage(OBJECT_MSG_INCOME_TICK, 0);
    }
}

// The limit alarm is tested first because TickLevelTimer sets it only after the other one, so both
// flags are set by then.
int cMagicWidget::GetStars() const { return m_Clock.m_bAlarmLimit ? 1 : m_Clock.m_bAlarmMaxTime ? 2 : 3; }

// The seconds are cut to whole ones before they are multiplied. 125.7 seconds, two stars, one
// person at risk, three buildings and 40 resources give 1250 + 2000 + 100 + 300 + 400 = 4050.
int cMagicWidget::GetScore() const {
    return 10 * static_cast<int>(m_Clock.m_fElapsed) + 1000 * GetStars() + 100 * m_Counters.m_iPeopleAtRisk +
           100 * m_Counters.m_iBuiltCount + 10 * m_Counters.m_iResourcesReceived;
}

int cMagicWidget::GetGold() const { return g_pMiddle ? 100 * g_pMiddle->m_iStarGain : 0; }

bool cMagicWidget::SpendResources(const ResourceAmounts& asked) {
    const bool paid = cLevelWidget::SpendResources(asked);
    // The recount is posted whether or not the price was paid; the caller learns the outcome from
    // the return value alone.
    PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ITEM);
    return paid;
}

void cMagicWidget::AddResources(const ResourceAmounts& gained) {
    cLevelWidget::AddResources(gained);
    PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ITEM);
    for (int i = 0; i < 5; ++i)
        m_Counters.m_iResourcesReceived += gained.Get(static_cast<ResourceKind>(i));
    // The message carries the address of the caller's amounts, which is only sure to hold for the
    // length of this call.
    if (qim::g_pGame && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->SendMessage("level", HUD_MSG_RESOURCES, reinterpret_cast<intptr_t>(&gained), 0);
    qim::PlaySoundOnce("res_income");
    // The stock after the gain is tested, not the gain: 250 money and 50 more reach the mark.
    // While the stock stays there, each further gain asks for the unlock again.
    if (m_Resources.Get(RESOURCE_MONEY) >= 300 && GetLevelName() == "646")
        UnlockLevelAchievement("achieve_646");
}
