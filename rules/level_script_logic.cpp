// The rules a few levels have written into the level screen, keyed by the
// level's name: achievements watched every tick, the tutorial's scripted
// lift order, the taps and their food, the evacuations by train and by
// plane, the fire spread, the fog banks, the meteors on trees, the heat of a
// bonfire and the light sources of the special-rules levels. The level
// script's two requests (ground alarms, fire spread) are carried out here
// as well.

#include <cstdlib>

#include "app/middle.h"
#include "app/middle_services.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/build.h"
#include "objects/buildings/deliver_place.h"
#include "objects/buildings/unit_home.h"
#include "objects/item_side.h"
#include "objects/units/crowd.h"
#include "objects/units/man.h"
#include "objects/vehicles/helicopter.h"
#include "objects/vehicles/lift.h"
#include "objects/vehicles/plane.h"
#include "objects/vehicles/train.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "scene/highlight.h"

namespace {

// Timers below advance by this fixed step on each call and never by measured time, so a rule
// called twice in a tick would run twice as fast.
const float kTick = cObject::kTickSeconds;
const float kAlarmSeconds = 5.0f;
// Links two methods: OnCrowdEvent writes it on the people sent to the plane, and
// RunPlaneEvacuation looks for it to learn who must be aboard before take-off. Both must use the
// same value.
const int32_t kBoardingDatum = 404;
const int32_t kBeaconBurning = 2;
const int32_t kPlaneWaiting = 1;
const int32_t kPlaneLanded = 5;
const int32_t kTrainStopped = 0;
const float kFogPeriod = 25.0f;
const float kFogStage = 2.5f;
const float kMedicCountdown = 32.0f;
const float kBonfireHeat = 0.8f;

// Null for an empty list, so callers check the result before using it.
cObject* FirstOf(const ObjectList& list) { return list.empty() ? nullptr : list.front(); }

// Uses a tween as a stopwatch: it climbs from 0 to the given seconds, and the rules act when
// Update reports TWEEN_FINISHED. Calling it again drops the time already counted.
void SetTimer(qim::FloatTween& timer, float seconds) {
    timer.Reset(0.0f);
    timer.SetTarget(seconds);
}

} // namespace

// Besides play, PrepareLevel calls this once just before WarmStartingFlames, so the named fires
// have to be lit ahead of the early return below to be among the flames warmed for the first
// picture.
void cMagicWidget::UpdateLevelScript() {
    sLevelScriptLists& lists = GetLevelScriptLists();
    // The fires the opening talk speaks of burn while it is read; they do
    // not spread before the first order.
    if (lists.m_FireDiffusion.m_bPending && !m_Script.m_bNamedFiresLit) {
        // Set before the call so that the fires are lit once per level, although the request stays
        // pending on later ticks.
        m_Script.m_bNamedFiresLit = true;
        LightNamedFires(lists.m_FireDiffusion.m_bIncludeBuildings);
    }
    // Everything below waits while clicks are blocked. Alarms stay in their list meanwhile and are
    // shown on the first tick that gets past this line.
    if (GetPlayFlags() & PLAY_FLAG_CLICKS_BLOCKED)
        return;
    for (const AlarmRecord& alarm : lists.m_vAlarms)
        if (alarm.m_iFlag)
            HighlightObjects(alarm.m_sName, kAlarmSeconds);
    // Emptied so that an alarm is highlighted once and not restarted every tick. Records whose
    // flag is zero are dropped here too, without being shown.
    lists.m_vAlarms.clear();
    // Unlike the alarms, the request is not cleared here: while it is pending, the spread is
    // processed on every unblocked tick.
    const FireDiffusionRequest& fire = lists.m_FireDiffusion;
    if (fire.m_bPending)
        ProcessFireDiffusion(fire.m_fPeriod, fire.m_bIncludeBuildings, fire.m_bCheckVictims);

    const std::string name = GetLevelName();
    if (name == "620") {
        int32_t flying = 0;
        for (cObject* helicopter : FindObjectsByType(OBJECT_TYPE_HELICOPTER, -1))
            if (cHelicopter* side = dynamic_cast<cHelicopter*>(helicopter))
                if (side->GetHeight() > 0.0f)
                    ++flying;
        // Remembered because the two conditions need not hold together: three helicopters may be
        // in the air early on, while the three stars are checked on every later tick.
        if (flying >= 3)
            m_Script.m_bThreeHelicopters = true;
        if (m_Script.m_bThreeHelicopters && GetStars() == 3)
            UnlockLevelAchievement("achieve_620");
    }
    if (name == "632") {
        // The same tag makes StateFromTag give a unit its sinking, await-rescue-dog state at the
        // start. One person still carrying it is enough to hold the achievement back.
        bool dogInWater = false;
        for (cObject* person : FindObjectsByType(OBJECT_TYPE_PERSON, -1))
            dogInWater = dogInWater || person->GetTag() == "rescuedogwater";
        if (!dogInWater)
            UnlockLevelAchievement("achieve_632");
    }
    // The flag stays set until the lift order is really given, so the introduction is tried again
    // each tick until then.
    if (name == "600" && m_Script.m_bFirstTick)
        RunLiftIntroduction();
    RunNamedLevelRule(name);
    // Shares the first-tick flag with the named rules, which run just before: if one of them has
    // cleared it in this tick, the bonfires are not collected.
    if (IsSpecialRulesLevel() && m_Script.m_bFirstTick) {
        m_Script.m_bFirstTick = false;
        for (cObject* bonfire : FindObjectsByType(OBJECT_TYPE_BONFIRE, -1))
            m_Night.m_vLightSources.push_back(bonfire);
    }
}

// The tutorial's lift fetches the worker standing at its target; this order
// is the level's own and does not start the clock.
void cMagicWidget::RunLiftIntroduction() {
    cObject* lift = FirstOf(FindObjectsByType(OBJECT_TYPE_LIFT, -1));
    // A level 600 without a lift has no scripted order to wait for: holding
    // the tutorial would stop it for good.
    if (!lift)
        return;
    // Set again on each attempt and released only at the end, once the order is queued.
    if (g_pMiddle)
        g_pMiddle->m_bTutorialHold = true;
    cGameObject* worker = nullptr;
    for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_WORKER, -1))
        if (object->GetTag() == "lift") {
            worker = static_cast<cGameObject*>(object);
            break;
        }
    // Repeated on each attempt, so the worker is kept at the target until the lift can take the
    // order. With several nodes of that name, the last one decides the place.
    if (worker)
        for (cObject* node : FindObjectsByType(OBJECT_TYPE_NODE, -1))
            if (node->GetName() == "lift_target")
                worker->SetPosition(node->GetPosition());
    cLift* side = dynamic_cast<cLift*>(lift);
    if (!worker || !side || !side->CanTakeOrder())
        return;
    QueueJob(worker, 0, OBJECT_TYPE_LIFT);
    m_Script.m_bFirstTick = false;
    // Set back after QueueJob so that the scripted order does not count as the player's first:
    // IsLevelTimerRunning stays false until a real one comes.
    m_bWaitingForFirstOrder = true;
    if (g_pMiddle)
        g_pMiddle->m_bTutorialHold = false;
}

// The branches exclude one another, so a level gets at most one of these rules. One-shot branches
// clear the shared first-tick flag themselves; the others are called every tick and keep their own
// timing.
void cMagicWidget::RunNamedLevelRule(const std::string& name) {
    if (IsTapFoodLevel(name)) {
        RunTapRule();
    } else if (name == "658" || name == "618") {
        if (!m_Script.m_bFirstTick)
            return;
        // Cleared before the lookup, so a level where the place is not found does not search again
        // every tick.
        m_Script.m_bFirstTick = false;
        if (cMedicPlacePlane* place = dynamic_cast<cMedicPlacePlane*>(FindMedicPlace()))
            place->StartCountdown(kMedicCountdown);
    } else if (name == "659" || name == "628") {
        RunTrainEvacuation();
    } else if (name == "623") {
        ProcessFireDiffusion(27.5f, false, true);
    } else if (name == "635") {
        RunFogRule();
    } else if (name == "649" || name == "622") {
        RunMeteorTrees(name == "649" ? 40.0f : 80.0f);
    } else if (name == "645") {
        if (!m_Script.m_bFirstTick)
            return;
        m_Script.m_bFirstTick = false;
        if (cBonfire* bonfire = dynamic_cast<cBonfire*>(FindBonfire()))
            bonfire->SetHeatValue(kBonfireHeat);
    } else if (name == "621" || name == "669") {
        // Level 669 allows 14 people in the crowd and needs a built radar before the plane comes;
        // level 621 allows 7 and needs none.
        RunPlaneEvacuation(name == "669" ? 14 : 7, name == "669");
    }
}

// The spawn, fog and meteor timers ask this before they advance, so they stand still before the
// first order and after the last task, and do not run at all in relax mode.
bool cMagicWidget::IsLevelTimerRunning() const {
    return !IsRelaxMode() && !m_bWaitingForFirstOrder && !m_bAllTasksDone;
}

const char* const cMagicWidget::kTapNames[2] = {"tap1", "tap2"};
const char* const cMagicWidget::kTapFoodNames[2] = {"food1", "food2"};

bool cMagicWidget::IsTapFoodLevel(const std::string& name) { return name == "610" || name == "631"; }

// Only notes the name and the delay; RunTapRule counts down and brings the items back. The delay
// must be above zero to be counted. Asking again for the same name just restarts the wait.
void cMagicWidget::RespawnItemsLater(const std::string& name, float seconds) {
    // One return waits at a time: the items of a return still waiting come
    // back now rather than never, when a second tap closes within its delay.
    if (m_Taps.m_fRespawnDelay > 0.0f && !m_Taps.m_sRespawnName.empty() && m_Taps.m_sRespawnName != name)
        for (cObject* item : FindObjectsKindOf(OBJECT_TYPE_ITEM, -1))
            if (item->GetName() == m_Taps.m_sRespawnName)
                RespawnItem(static_cast<cGameObject*>(item));
    m_Taps.m_sRespawnName = name;
    m_Taps.m_fRespawnDelay = seconds;
}

// The rate is the change of opacity over 30 ticks, negative to fade out: -1 takes a full tap to
// nothing in about 30 ticks, -0.5 in about 60. Other tap numbers are ignored.
void cMagicWidget::FadeTap(int tap, float rate) {
    if (tap == 0 || tap == 1)
        m_Taps.m_afTapRate[tap] = rate;
}

void cMagicWidget::RunTapRule() {
    if (m_Script.m_bFirstTick) {
        m_Script.m_bFirstTick = false;
        // The food starts hidden and comes back through RespawnItemsLater.
        for (cObject* item : FindObjectsByType(OBJECT_TYPE_ITEM, -1))
            if (item->GetName() == kTapFoodNames[0] || item->GetName() == kTapFoodNames[1])
                if (cItemSide* side = AsItemSide(item))
                    side->SetPresent(false);
        m_Taps.m_afTapAlpha[0] = m_Taps.m_afTapAlpha[1] = 1.0f;
    }
    if (m_Taps.m_fRespawnDelay > 0.0f) {
        m_Taps.m_fRespawnDelay -= kTick;
        if (m_Taps.m_fRespawnDelay <= 0.0f) {
            m_Taps.m_fRespawnDelay = 0.0f;
            for (cObject* item : FindObjectsKindOf(OBJECT_TYPE_ITEM, -1))
                if (item->GetName() == m_Taps.m_sRespawnName)
                    RespawnItem(static_cast<cGameObject*>(item));
            // An empty name together with a zero delay means that no return is waiting, which is
            // what RespawnItemsLater tests.
            m_Taps.m_sRespawnName.clear();
        }
    }
    for (int tap = 0; tap < 2; ++tap) {
        if (m_Taps.m_afTapRate[tap] == 0.0f)
            continue;
        float& alpha = m_Taps.m_afTapAlpha[tap];
        alpha += m_Taps.m_afTapRate[tap] / 30.0f;
        // Stops the fade at zero but still goes on to the colour below, so the decor gets its
        // fully transparent value before the tap is skipped on later ticks.
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            m_Taps.m_afTapRate[tap] = 0.0f;
        }
        // Opacity goes into the top byte over white: 0.5 gives 127, so the colour is 0x7FFFFFFF.
        const uint32_t color = (static_cast<uint32_t>(static_cast<int32_t>(alpha * 255.0f)) << 24) + 0xFFFFFFu;
        for (cObject* decor : FindObjectsKindOf(OBJECT_TYPE_DECOR, -1))
            if (decor->GetName() == kTapNames[tap])
                decor->SetColor(color, 0xFF000000u);
    }
}

// The source person's tag is the seconds between two evacuees, its datum
// the gas the train asks. Only its place is kept: the object itself may be
// taken off the level later.
void cMagicWidget::TakeSourcePerson() {
    // Called on the first tick by both evacuations. A tag of "8" with datum 20 means one evacuee
    // every 8 seconds and a price of 20 gas. Without a source person the flag stays false and
    // neither evacuation spawns anyone.
    cObject* source = FirstOf(FindObjectsByName("source_person", -1));
    m_Script.m_bSourcePerson = source != nullptr;
    if (source) {
        m_SourcePoint = source->GetPosition();
        SetTimer(m_Script.m_ScriptTimer, static_cast<float>(std::atof(source->GetTag().c_str())));
        m_EvacuationPrice.Set(RESOURCE_GAS, source->GetData());
    }
    m_pCrowd = FindCrowd();
}

void cMagicWidget::SpawnEvacuee() {
    cCrowd* crowd = dynamic_cast<cCrowd*>(m_pCrowd);
    // Without a crowd to walk to, no person is created.
    cObject* made = crowd ? CreateObject(OBJECT_TYPE_PERSON, 0) : nullptr;
    cMan* person = made ? AsMan(made) : nullptr;
    if (!person)
        return;
    person->SetKind("evacuate");
    person->SetPosition(m_SourcePoint);
    person->SetBaseType(0);
    const PointList path = FindPathToPoint(person, crowd->GetCrowdCentrePoint(), false, false);
    if (path.empty())
        return;
    person->SendTo(path, LevelJobHandle());
    crowd->AddCrowdMember(person);
}

void cMagicWidget::RunTrainEvacuation() {
    const bool first = m_Script.m_bFirstTick;
    ProcessFireDiffusion(0.0f, false, false);
    if (first) {
        m_Script.m_bFirstTick = false;
        HighlightObjects("terminal", kAlarmSeconds);
        TakeSourcePerson();
        if (cHighlight* highlight = GetHighlight()) {
            cObject* marker = highlight;
            SetObjectLayer(marker, 4);
            SendToBack(marker);
        }
    }
    cCrowd* crowd = dynamic_cast<cCrowd*>(m_pCrowd);
    // The timer is updated last, so it advances only when all the other conditions hold. With ten
    // people waiting it pauses and later continues from where it stood, unlike the plane's timer.
    if (m_Script.m_bSourcePerson && crowd && IsLevelTimerRunning() && crowd->GetCrowdMemberCount() < 10 &&
        m_Script.m_ScriptTimer.Update(kTick) == qim::TWEEN_FINISHED) {
        m_Script.m_ScriptTimer.Restart();
        SpawnEvacuee();
        // Reached only on the tick of a spawn, so the terminal is highlighted when the tenth
        // person joins and not on every tick the crowd is full.
        if (crowd->GetCrowdMemberCount() >= 10)
            HighlightObjects("terminal", kAlarmSeconds);
    }
    cObject* train = FirstOf(FindObjectsByType(OBJECT_TYPE_TRAIN, -1));
    // Nothing here records that the gas was paid: the train's stopped state is the only guard
    // against paying again on the next tick.
    if (train && train->GetState() == kTrainStopped && HasResources(m_EvacuationPrice)) {
        SpendResources(m_EvacuationPrice);
        if (cTrain* side = dynamic_cast<cTrain*>(train))
            side->Restart(true);
    }
}

void cMagicWidget::RunFogRule() {
    if (m_Script.m_bFirstTick) {
        m_Script.m_bFirstTick = false;
        StartStagedSwitch("fog0", kFogStage, false);
        SetTimer(m_Script.m_ScriptTimer, kFogPeriod);
        m_Script.m_iFogPhase = 0;
    }
    // The clock is tested first, so a stopped clock freezes the period instead of letting it run
    // out unseen.
    if (!IsLevelTimerRunning() || m_Script.m_ScriptTimer.Update(kTick) != qim::TWEEN_FINISHED)
        return;
    // The two banks swap by phase. At the first change, in phase 0, fog0 is switched with true,
    // fog1 with false and the smoke takes state 2; at the next, in phase 1, the banks trade places
    // and the smoke takes state 1.
    StartStagedSwitch(m_Script.m_iFogPhase == 0 ? "fog0" : "fog1", kFogStage, true);
    StartStagedSwitch(m_Script.m_iFogPhase == 0 ? "fog1" : "fog0", kFogStage, false);
    for (cObject* smoke : FindObjectsKindOf(OBJECT_TYPE_PARTICLES_DECOR, -1))
        if (smoke->GetName() == "smoke1")
            smoke->SetState(2 - m_Script.m_iFogPhase);
    m_Script.m_iFogPhase = 1 - m_Script.m_iFogPhase;
    m_Script.m_ScriptTimer.Restart();
}

void cMagicWidget::RunMeteorTrees(float period) {
    if (!IsLevelTimerRunning())
        return;
    const int step = m_Script.m_ScriptTimer.Update(kTick);
    // An idle timer serves as the set-up signal, so this rule leaves the first-tick flag alone.
    // There is no Restart either: a new period begins when Update reports idle again.
    if (step == qim::TWEEN_IDLE) {
        SetTimer(m_Script.m_ScriptTimer, period);
        return;
    }
    if (step != qim::TWEEN_FINISHED)
        return;
    // The targets are chosen afresh for each shower; this also drops the nodes tagged "meteor"
    // that PrepareLevel collected.
    m_Meteors.m_vMeteorNodes.clear();
    ObjectList trees;
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_BARRIER, -1)) {
        cBarrier* barrier = AsBarrier(object);
        if (barrier && barrier->GetKind() == "tree00" && barrier->CanCatchFire())
            trees.push_back(object);
    }
    for (int i = 0; i < 2 && !trees.empty(); ++i) {
        const int32_t pick = GetMiddleServices()->Random(0, static_cast<int32_t>(trees.size()) - 1);
        m_Meteors.m_vMeteorNodes.push_back(trees[pick]);
        // Taken out of the list so that the second draw cannot hit the same tree. With a single
        // tree left, the shower has one target.
        trees.erase(trees.begin() + pick);
    }
    // When no tree can catch fire there is no shower this time.
    if (!m_Meteors.m_vMeteorNodes.empty())
        StartMeteorShower(static_cast<int32_t>(m_Meteors.m_vMeteorNodes.size()));
}

void cMagicWidget::RunPlaneEvacuation(int32_t crowdLimit, bool needsRadar) {
    if (m_Script.m_bFirstTick) {
        m_Script.m_bFirstTick = false;
        TakeSourcePerson();
        HighlightObjects("alarm", kAlarmSeconds);
    }
    cCrowd* crowd = dynamic_cast<cCrowd*>(m_pCrowd);
    if (!m_Script.m_bSourcePerson || !crowd)
        return;
    // The timer keeps running while the crowd is full and that turn is simply skipped, so after a
    // place frees up the next person comes at the end of the current period.
    if (IsLevelTimerRunning() && m_Script.m_ScriptTimer.Update(kTick) == qim::TWEEN_FINISHED) {
        m_Script.m_ScriptTimer.Restart();
        if (crowd->GetCrowdMemberCount() < crowdLimit)
            SpawnEvacuee();
    }
    cObject* plane = FindPlane();
    cPlane* flight = dynamic_cast<cPlane*>(plane);
    if (!flight)
        return;
    cObject* beacon = FirstOf(FindObjectsByType(OBJECT_TYPE_BEACON, -1));
    // Starts true where no radar is needed, so the search below can only matter on a level that
    // asks for one.
    bool radar = !needsRadar;
    for (cObject* airport : FindObjectsByType(OBJECT_TYPE_AIRPORT, -1))
        if (cUnitHome* home = AsUnitHome(static_cast<cGameObject*>(airport)))
            radar = radar || (airport->GetKind() == "radar" && home->IsBuilt());
    // The plane is called only while it waits, at night, with the first beacon found burning and
    // the radar condition met; lacking any of these, the test is repeated next tick.
    if (IsNightActive() && beacon && radar && plane->GetState() == kPlaneWaiting &&
        beacon->GetState() == kBeaconBurning)
        flight->FlyWithLanding();
    if (plane->GetState() != kPlaneLanded)
        return;
    // One marked person not yet carried keeps the plane on the ground. People without the boarding
    // datum do not hold it, so with nobody marked it leaves at once.
    for (cObject* person : FindObjectsByType(OBJECT_TYPE_PERSON, -1))
        if (person->GetData() == kBoardingDatum && person->GetState() != UNIT_CARRIED)
            return;
    PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_PERSON);
    flight->TakeOff();
}

// For the plane's event the parameter is a pointer to the plane. The code is therefore tested
// before the cast, since another event's parameter may be something else.
void cMagicWidget::OnCrowdEvent(int code, intptr_t param) {
    const std::string& name = GetLevelName();
    if (code != SCENE_EVENT_PLANE_STATE || !(name == "649" || name == "621" || name == "669"))
        return;
    cCrowd* crowd = dynamic_cast<cCrowd*>(m_pCrowd);
    cObject* plane = reinterpret_cast<cObject*>(param);
    if (!crowd || !plane)
        return;
    for (cMan* member : crowd->GetCrowdMembers()) {
        crowd->RemoveCrowdMember(member);
        member->SetData(kBoardingDatum);
        // A straight line of two points, from where the person stands to the plane, with no path
        // search, unlike the walk to the crowd in SpawnEvacuee.
        member->SendTo(PointList{member->GetPosition(), plane->GetPosition()}, LevelJobHandle());
    }
}
