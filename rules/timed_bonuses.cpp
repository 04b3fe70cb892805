// The level's timed bonuses: a collected pickup starts its kind for 30
// seconds, faster units get their after-images and the buildings of an
// income bonus their look; a running income bonus pays half a building's
// production three times in each 10-second income cycle; the round dials
// of the heads-up display show the running bonuses.

#include <cstring>

#include "app/game_ctrl_factory.h"
#include "app/gui_lookup.h"
#include "engine/ctrl.h"
#include "engine/sound_manager.h"
#include "objects/buildings/build.h"
#include "objects/units/man.h"
#include "rules/magic_widget.h"

namespace {

const float kTick = cObject::kTickSeconds;
const float kBonusSeconds = 30.0f;
// Kinds 0 to 8 pass the range checks below. The timer table has ten slots and its Start and Stop
// check nothing themselves, so this bound must not grow beyond that size.
const int32_t kTimedBonusKinds = 9;
// Where the icon of a bonus that found no free dial would have been.
const qim::vec2 kNoDialPoint = {683.0f, 384.0f};
const char* const kBonusDials[] = {"bonus0", "bonus1", "bonus2"};
// Each mark lies inside the 10-second cycle and clear of its end, because TickBonuses pays nothing
// on the tick in which the cycle starts over.
const float kPulseMarks[] = {2.5f, 5.0f, 7.5f};

// The income bonuses by the name their buildings' kinds begin with, in the
// order a building is tried.
const struct {
    int32_t m_iKind;
    const char* m_sBuilding;
} kIncomeBonuses[] = {
    {LEVEL_BONUS_BURGER, "burger"},   {LEVEL_BONUS_SAWMILL, "sawmill"}, {LEVEL_BONUS_DOGFOOD, "dogfood"},
    {LEVEL_BONUS_DERRICK, "derrick"}, {LEVEL_BONUS_HOUSE, "house"},
};

const char* IncomeBuildingName(int32_t kind) {
    for (const auto& bonus : kIncomeBonuses)
        if (bonus.m_iKind == kind)
            return bonus.m_sBuilding;
    return nullptr;
}

// A text shorter than the prefix does not match: compare clamps the count to the text's length and
// then finds the two unequal.
bool BeginsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

float cMagicWidget::GetBonusDuration(int32_t kind) {
    return kind >= 0 && kind < kTimedBonusKinds ? kBonusSeconds : 0.0f;
}

// A kind that is already running goes back to its full time instead of adding to it: with 12
// seconds left the timer reads 30 again, not 42. Without a pickup the dial is given an empty icon
// name.
void cMagicWidget::StartBonus(int32_t kind, cGameObject* pickup) {
    if (kind < 0 || kind >= kTimedBonusKinds)
        return;
    m_Bonuses.Start(kind, GetBonusDuration(kind));
    qim::PlaySoundOnce("bonus_start");
    SetBonusEffects(kind, true);
    UpdateBonusIcons(pickup ? pickup->GetKind() : std::string(), m_Bonuses.GetSeconds(kind));
}

// TickBonuses passes this to the timers for each kind that runs out. The slot already reads -1 by
// then, so stopping it again changes nothing; the sound and the end of the effects are what that
// call is for.
void cMagicWidget::StopBonus(int32_t kind) {
    if (kind < 0 || kind >= kTimedBonusKinds)
        return;
    m_Bonuses.Stop(kind);
    qim::PlaySoundOnce("bonus_stop");
    SetBonusEffects(kind, false);
}

void cMagicWidget::SetBonusEffects(int32_t kind, bool on) {
    if (kind == LEVEL_BONUS_FAST_UNITS) {
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_MAN, -1)) {
            cMan* unit = AsMan(object);
            if (unit && object->GetType() != OBJECT_TYPE_BOAT && object->GetType() != OBJECT_TYPE_OFFROAD)
                unit->SetAfterimages(on);
        }
        return;
    }
    // A kind that is neither the fast units nor an income bonus has no building name and so
    // changes nothing in the level.
    const char* name = IncomeBuildingName(kind);
    if (!name)
        return;
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_BUILD, -1))
        if (cBuild* building = AsBuild(object))
            if (BeginsWith(building->GetKind(), name))
                building->SetBonusWobble(on);
}

qim::vec2 cMagicWidget::UpdateBonusIcons(const std::string& name, float seconds) {
    cGameCtrlFactory* dials = GetGameCtrlFactory();
    qim::cCtrl* found[3] = {};
    for (int i = 0; i < 3; ++i)
        found[i] = FindControl("level", kBonusDials[i], true);
    qim::cCtrl* chosen = nullptr;
    // A dial that already shows this icon goes first, so that a restarted bonus renews its own
    // dial instead of taking a second one. Failing that, the first idle dial is taken.
    for (qim::cCtrl* dial : found)
        if (!chosen && dial && dials->GetBonusDialIcon(dial) == name)
            chosen = dial;
    for (qim::cCtrl* dial : found)
        if (!chosen && dial && dials->IsBonusDialIdle(dial))
            chosen = dial;
    if (!chosen)
        return kNoDialPoint;
    dials->StartBonusDial(chosen, name, seconds);
    const qim::sRectF r = chosen->GetRect();
    return qim::vec2{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

void cMagicWidget::TickBonuses(float cycleBefore) {
    const float cycle = m_Clock.m_fIncomeCycle;
    bool marked = false;
    // A mark counts on the one tick that reaches or passes it: going from 2.49 to 2.51 pays, going
    // from 2.5 to 2.52 does not pay again. When the cycle has wrapped, the new value is below the
    // old one and the test is skipped.
    if (cycle >= cycleBefore)
        for (float mark : kPulseMarks)
            marked = marked || (cycleBefore < mark && cycle >= mark);
    bool anyIncome = false;
    for (const auto& bonus : kIncomeBonuses)
        anyIncome = anyIncome || IsBonusActive(bonus.m_iKind);
    // The pulse is paid before the timers move, so a bonus that runs out on this very tick still
    // earns it.
    if (marked && anyIncome)
        PayIncomePulses();
    m_Bonuses.Tick(kTick, [this](int32_t kind) { StopBonus(kind); });
}

void cMagicWidget::PayIncomePulses() {
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_BUILD, -1)) {
        cBuild* building = AsBuild(object);
        if (!building)
            continue;
        for (const auto& bonus : kIncomeBonuses) {
            if (!IsBonusActive(bonus.m_iKind) || !BeginsWith(building->GetKind(), bonus.m_sBuilding))
                continue;
            ResourceAmounts half = building->GetProduction();
            for (int i = 0; i < half.GetCount(); ++i)
                half.Set(i, half.Get(i) / 2);
            AddResources(half);
            AddFloatingText(half.ToText(false), GetObjectTopCentre(building));
            // One pulse pays a building at most once, for the first running bonus that its kind
            // matches.
            break;
        }
    }
}
