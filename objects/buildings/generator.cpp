/*
 * A worker's finished job arrives as a message, the message changes the machine's state, and the
 * state-change handler carries out the effects. A generator then runs by itself: its step builds
 * up charge, and each full charge works the linked objects once and takes the price from the
 * level's stock. A transformator acts once on its linked objects, which is how a lighthouse gets
 * its light, while a tap acts from its own work step and has no links. Linking has to come before
 * switching on, because the effects go through the list of partners found by name.
 */
#include "objects/buildings/generator.h"

#include "app/middle_services.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/effects/batsflock.h"
#include "objects/level_rules.h"
#include "scene/level_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const int32_t kMachineLayer = 5;
const int32_t kTapLayer = 6;
// Both gas amounts are paid per cycle, not per switching: ten cycles of a plain generator cost 20
// gas.
const int32_t kGeneratorGas = 2;
const int32_t kPumpGas = 8;
const int32_t kTransformatorMoney = 100;
const int32_t kTapFood = 50;
const char* const kWorkSprite = "worker_gather0";
// A pale lamp light, whiter than a fire's.
const int32_t kBeamColour = 0xfff0c0;

std::string Text(const char* key) { return qim::GetLocalizedText(key); }

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The divisor is one more than the highest draw, so the result lies from 0 up to, but not
// including, 1.
float Chance() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

// Null when the owner is not a level widget or there is no owner; callers test for it.
cLevelWidget* LevelOf(const cObject* object) { return dynamic_cast<cLevelWidget*>(object->GetOwner()); }

ResourceAmounts StockOf(const cObject* object) {
    const cLevelWidget* level = LevelOf(object);
    return level ? level->GetResources() : ResourceAmounts();
}

std::string PriceLine(const cObject* object, const ResourceAmounts& price) {
    return Text("Price") + ": " + price.ToPriceText(StockOf(object));
}

// The worker's switching takes as long as its gathering look.
float SwitchSeconds(const cObject* object) {
    // Without an owner the duration is 0, so the owner has to be set before SetKind asks for it.
    cBaseWidget* owner = object->GetOwner();
    return owner ? owner->GetAnimationDuration(kWorkSprite) : 0.0f;
}

ResourceAmounts Amount(int32_t resource, int32_t amount) {
    ResourceAmounts price;
    price.Set(resource, amount);
    return price;
}

// A running machine shakes by up to half a unit each way.
void Shake(cObject* object) { object->SetDrawOffset(vec2{Chance() - 0.5f, Chance() - 0.5f}); }

// Shaking needs the turned draw: the plain one snaps to whole pixels.
void DrawMachine(cGameObject* machine, bool running) {
    // The qualified call bypasses virtual dispatch. A plain Draw() would enter the machine's own
    // override, which calls this function again without end.
    if (running)
        machine->DrawTransformed();
    else
        machine->cGameObject::Draw();
}

// Needs an owner. The object asking is normally among those checked, so it must take its new state
// before calling; with none of the type found the answer is true.
bool AllOfTypeInState(const cObject* object, int32_t type, int32_t state) {
    for (cObject* other : object->GetOwner()->FindObjectsByType(type, -1))
        if (other->GetState() != state)
            return false;
    return true;
}

} // namespace

std::vector<cGameObject*> FindNamedPartners(const cGameObject* machine) {
    std::vector<cGameObject*> partners;
    const std::string name = machine->GetName();
    // An unnamed machine would take every unnamed object of the level.
    if (name.empty() || !machine->GetOwner())
        return partners;
    // The kind test makes the cast below valid. The list is a snapshot: objects named later are
    // missing until the search is run again.
    for (cObject* object : machine->GetOwner()->FindObjectsByName(name, -1))
        if (object != machine && object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
            partners.push_back(static_cast<cGameObject*>(object));
    return partners;
}

// --- generator -------------------------------------------------------------

cGenerator::cGenerator(cBaseWidget* owner) : tTyped(owner), m_fCharge(0.0f) { m_iLayer = kMachineLayer; }

cGenerator::~cGenerator() = default;

void cGenerator::SetKind(const std::string& kind) {
    // The kind is stored first because IsPump() reads it for the picture and the price below: an
    // empty kind becomes "generator" and costs 2 gas, "tech" counts as a pump and costs 8.
    m_sKind = kind.empty() ? "generator" : kind;
    AddAnimation("base", IsPump() ? m_sKind : "generator");
    m_Price = Amount(RESOURCE_GAS, IsPump() ? kPumpGas : kGeneratorGas);
    SetWorkTime(SwitchSeconds(this));
    SetState(GENERATOR_OFF);
}

void cGenerator::LinkByName() { m_vLinked = FindNamedPartners(this); }

void cGenerator::Update() {
    cGameObject::Update();
    if (m_iState != GENERATOR_RUNNING) {
        // Puts the picture back in place, since the last shake would otherwise leave it up to half
        // a unit off.
        SetDrawOffset(vec2{0.0f, 0.0f});
        return;
    }
    Shake(this);
    // A generator gains 1 per second, hence one cycle a second; a pump with a coefficient of 2
    // needs half a second. Switching off keeps the charge, so a machine stopped at 0.6 needs only
    // 0.4 more when it runs again.
    m_fCharge += (IsPump() ? GetBonusCoeff(SHOP_GENERATOR_CHARGE) : 1.0f) * kTick;
    if (m_fCharge >= 1.0f) {
        m_fCharge = 0.0f;
        RunCycle();
    }
}

void cGenerator::RunCycle() {
    // The stock is checked before any work, so a cycle that cannot be paid for does nothing and
    // stops the machine.
    if (!m_pLevel->HasResources(m_Price)) {
        SetState(GENERATOR_OFF);
        return;
    }
    // Done means that every linked object reported WORK_IDLE in this cycle. With nothing linked it
    // starts false, so such a machine keeps running and paying until it is switched off or the
    // stock runs out.
    bool done = !m_vLinked.empty();
    for (cGameObject* object : m_vLinked) {
        int result = object->Work(1.0f);
        // A call that answers WORK_STARTED has only begun the work, so a second one follows in the
        // same cycle.
        if (result == WORK_STARTED)
            result = object->Work(1.0f);
        if (result != WORK_IDLE)
            done = false;
    }
    // The price is taken once per cycle however many objects were worked, and the cycle that
    // finishes the job is paid for too.
    if (cLevelWidget* level = LevelOf(this)) {
        level->SpendResources(m_Price);
        level->AddFloatingText(m_Price.ToText(false), level->GetObjectTopCentre(this));
    }
    if (done)
        SetState(GENERATOR_DONE);
}

void cGenerator::Draw() { DrawMachine(this, m_iState == GENERATOR_RUNNING); }

int cGenerator::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE) {
        // The same job toggles the machine; GENERATOR_DONE matches neither branch and is final
        // here.
        if (m_iState == GENERATOR_OFF)
            SetState(GENERATOR_RUNNING);
        else if (m_iState == GENERATOR_RUNNING)
            SetState(GENERATOR_OFF);
    }
    return cGameObject::OnMessage(code, param);
}

int cGenerator::OnStateChanged(int oldState, int newState) {
    if (newState == GENERATOR_RUNNING) {
        qim::PlaySoundOnce("generator_start");
        // Only the first linked object decides on the water sound, so the list must be filled
        // before the machine starts.
        if (!m_vLinked.empty() && StartsWith(m_vLinked.front()->GetKind(), "swarm"))
            qim::PlaySoundOnce("pump_water");
    }
    // Reached on every way out of running: a worker's switch, an empty stock or finished work.
    if (oldState == GENERATOR_RUNNING) {
        qim::PlaySoundOnce("generator_stop");
        if (m_sKind == "tech")
            UnlockLevelAchievement("achieve_011");
    }
    if (newState >= GENERATOR_OFF && newState <= GENERATOR_DONE)
        SetAnimation("base");
    return 0;
}

int cGenerator::HitTest(const vec2& point) const {
    // A finished machine reports no hit, so the pointer passes over it.
    return m_iState == GENERATOR_DONE ? 0 : cGameObject::HitTest(point);
}

bool cGenerator::IsAvailable() const { return true; }

int cGenerator::GetActionStatus() {
    if (m_iState == GENERATOR_DONE)
        return -1;
    if (!m_pLevel->HasResources(m_Price))
        return ACTION_TOO_EXPENSIVE;
    // The radar and night rules hold back starting only, so a generator still running by day can
    // be switched off.
    const bool idleGenerator = !IsPump() && m_iState != GENERATOR_RUNNING;
    if (idleGenerator && IsOnLevel(this, "669") && !GetLevelRules()->IsRadarRepaired())
        return ACTION_NO_ROUTE;
    // Level 669 is under both rules, and the radar answers first: by day with the radar broken the
    // result is ACTION_NO_ROUTE, and once it is repaired ACTION_ONLY_AT_NIGHT.
    if (idleGenerator && !m_pLevel->IsNightActive())
        for (const char* name : {"621", "649", "669", "404"})
            if (IsOnLevel(this, name))
                return ACTION_ONLY_AT_NIGHT;
    return cGameObject::GetActionStatus();
}

std::string cGenerator::GetHintText() {
    // The machine that drives a swarm off by its smoke is no water pump.
    const bool smoke = m_sKind == "tech";
    // The smoke case is tested ahead of IsPump(), which is also true for "tech" and would give it
    // the water pump's text.
    if (m_iState == GENERATOR_RUNNING)
        return Text(smoke ? "techmachine_off" : IsPump() ? "waterpump_off" : "generator_off");
    if (!IsPump() && IsOnLevel(this, "669") && !GetLevelRules()->IsRadarRepaired())
        return Text("FirstRepairRadar");
    return Text(smoke      ? "techmachine_on"
                : IsPump() ? "waterpump_on"
                           : "generator_on") +
           "\n" + PriceLine(this, m_Price);
}

int cGenerator::GetNeededUnitType() { return OBJECT_TYPE_WORKER; }

// --- transformator ---------------------------------------------------------

cTransformator::cTransformator(cBaseWidget* owner) : tTyped(owner) {
    m_iLayer = kMachineLayer;
    m_iState = POWER_WAITING;
}

cTransformator::~cTransformator() = default;

void cTransformator::SetKind(const std::string&) {
    m_sKind = "transformator";
    AddAnimation("life", "transformator_0");
    AddAnimation("working", "transformator_0_on");
    SetAnimation("life");
    m_Price = Amount(RESOURCE_MONEY, kTransformatorMoney);
    SetWorkTime(SwitchSeconds(this));
    SetState(POWER_WAITING);
}

void cTransformator::LinkByName() {
    // Cleared before the name test, so that a machine without a name is not left with partners
    // from an earlier call.
    m_vLinked.clear();
    if (m_sName.empty()) {
        qim::LogError("Transformator", "Unnamed transformator! Set name to attach objects");
        return;
    }
    m_vLinked = FindNamedPartners(this);
    if (m_vLinked.empty())
        qim::LogError("Transformator", "There is no objects attached to transformator");
}

void cTransformator::Update() {
    cGameObject::Update();
    if (m_iState == POWER_ON)
        Shake(this);
}

void cTransformator::Draw() { DrawMachine(this, m_iState == POWER_ON); }

int cTransformator::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE) {
        // The state is set before the count, as this transformator is one of those that must be on
        // for level 609.
        SetState(POWER_ON);
        if (IsOnLevel(this, "609") && AllOfTypeInState(this, OBJECT_TYPE_TRANSFORMATOR, POWER_ON))
            UnlockLevelAchievement("achieve_609");
    }
    return cGameObject::OnMessage(code, param);
}

int cTransformator::OnStateChanged(int, int newState) {
    if (newState != POWER_ON)
        return 0;
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_TRANSFORMATOR);
    qim::PlaySoundOnce("transformer_work");
    // Each type has its own "on" state, so a new kind of target needs its own branch; linked
    // objects of other types are left as they are.
    for (cGameObject* object : m_vLinked) {
        const int type = object->GetType();
        if (type == OBJECT_TYPE_BARRIER)
            object->SetState(BARRIER_OPENED);
        else if (type == OBJECT_TYPE_LIGHTHOUSE)
            object->SetState(POWER_ON);
        else if (type == OBJECT_TYPE_BATSFLOCK)
            object->SetState(BATS_FLYING);
    }
    // Decor is looked up by name again because m_vLinked holds game objects only. The name must
    // not be empty, or all unnamed decor would be removed.
    if (m_pOwner && !m_sName.empty())
        for (cObject* decor : m_pOwner->FindObjectsByName(m_sName, -1))
            if (decor->IsKindOf(OBJECT_TYPE_DECOR))
                m_pOwner->RemoveObject(decor);
    StartAnimation("working", ANIMATION_LOOP);
    return 0;
}

int cTransformator::GetActionStatus() {
    // Once on, it takes no more work, so the price is asked for a single time.
    if (m_iState == POWER_ON)
        return -1;
    if (!m_pLevel->HasResources(m_Price))
        return ACTION_TOO_EXPENSIVE;
    return cGameObject::GetActionStatus();
}

ResourceAmounts cTransformator::GetPrice() { return m_Price; }

std::string cTransformator::GetHintText() {
    if (m_iState != POWER_WAITING)
        return std::string();
    return Text("transformator") + "\n" + PriceLine(this, m_Price);
}

int cTransformator::GetNeededUnitType() { return OBJECT_TYPE_WORKER; }

// --- lighthouse ------------------------------------------------------------

cLighthouse::cLighthouse(cBaseWidget* owner) : tTyped(owner) { m_iLayer = kMachineLayer; }

void cLighthouse::SetKind(const std::string& kind) {
    m_sKind = kind;
    // Kinds other than "lighthouse" are used directly as the sprite's name.
    const std::string sprite = kind == "lighthouse" ? "lighthouse_0" : kind;
    AddAnimation("life", sprite);
    AddAnimation("work", sprite);
    SetAnimation("life");
    // The spot is made once even if the kind is set again, and before SetState below, whose
    // handler passes its index to the level rules.
    if (m_iLightSpot < 0)
        m_iLightSpot = GetLevelRules()->AddLightSpot(kLightRadius, "effect_fire", GetPosition(), kBeamColour);
    SetState(POWER_WAITING);
}

// Workers cannot operate it; a linked transformator sets its state to POWER_ON.
bool cLighthouse::IsAvailable() const { return false; }

int cLighthouse::OnStateChanged(int, int newState) {
    if (newState == POWER_ON)
        StartAnimation("work", ANIMATION_ONCE);
    // The light follows the state both ways: any state but POWER_ON turns the spot off.
    GetLevelRules()->SetLightSpotEnabled(m_iLightSpot, newState == POWER_ON);
    return 0;
}

int cLighthouse::GetActionStatus() { return -1; }

std::string cLighthouse::GetHintText() {
    if (m_iState != POWER_WAITING)
        return std::string();
    return Text("lighthouse") + "\n" + Text("UseTransformator");
}

// --- tap -------------------------------------------------------------------

cTap::cTap(cBaseWidget* owner) : tTyped(owner) {
    m_iLayer = kTapLayer;
    m_iState = TAP_FLOWING;
}

cTap::~cTap() = default;

void cTap::Update() {
    // Not the base's step, which would run the handle's frames; but its hint
    // follows the tap as any object's does, and ends once the gas stops.
    if (m_hHintPopup == kNoHintPopup)
        return;
    const bool closed = m_iState == TAP_CLOSED;
    // An open tap's hint is renewed once per kHintRefreshTicks steps, but a closed tap skips the
    // wait and drops its popup on the next step.
    if (!closed && ++m_iHintTimer < kHintRefreshTicks)
        return;
    m_iHintTimer = 0;
    const std::string text = GetHintText();
    const bool pointedAt = !m_pOwner || m_pOwner->GetHoveredObject() == this;
    // The text is also empty while a worker is at the tap, so the popup goes at the next refresh
    // after work begins.
    if (!closed && !text.empty() && pointedAt) {
        m_pLevel->SetHintPopupText(m_hHintPopup, text);
    } else {
        // The member is reset before the hide call, so whatever that call sets off already finds
        // the tap without a popup.
        const HintPopupHandle popup = m_hHintPopup;
        m_hHintPopup = kNoHintPopup;
        m_pLevel->HideHintPopup(popup);
    }
}

void cTap::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("base", "tap");
    // A closed tap must not look like a flowing one: a picture of its own.
    AddAnimation("closed", "tap_closed");
    // Its own step never runs the frames: only the work turns the handle.
    StartAnimation("base", ANIMATION_LOOP);
    m_Price = Amount(RESOURCE_FOOD, kTapFood);
    SetWorkTime(kCloseSeconds);
    SetProgressBarOffset(vec2{0.0f, -16.0f});
}

int cTap::Work(float dt) {
    // The base counts the work time and its answer drives the rest: WORK_RUNNING turns the handle
    // by dt, and WORK_IDLE on a tap not yet closed closes it. The state test keeps the sound,
    // event and achievements from repeating.
    const int result = cGameObject::Work(dt);
    if (result == WORK_RUNNING)
        m_Animation.Advance(dt);
    else if (result == WORK_IDLE && m_iState != TAP_CLOSED)
        Close();
    return result;
}

void cTap::Close() {
    // Comes first because the check at the end counts this tap too: with three taps on level 610,
    // closing the second unlocks nothing there, and closing the third does.
    SetState(TAP_CLOSED);
    StartAnimation("closed", ANIMATION_LOOP);
    qim::PlaySoundOnce("gas_stop");
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_TAP_DONE, m_iId);
    UnlockLevelAchievement("achieve_006");
    if (IsOnLevel(this, "614"))
        UnlockLevelAchievement("achieve_614");
    for (const char* name : {"610", "611", "631", "661"})
        if (IsOnLevel(this, name) && AllOfTypeInState(this, OBJECT_TYPE_TAP, TAP_CLOSED))
            UnlockLevelAchievement("achieve_002");
}

int cTap::GetActionStatus() { return m_iState == TAP_CLOSED ? -1 : cGameObject::GetActionStatus(); }

ResourceAmounts cTap::GetPrice() { return m_Price; }

std::string cTap::GetHintText() {
    if (m_bWorking || m_iState == TAP_CLOSED)
        return std::string();
    return Text("tap") + "\n" + PriceLine(this, m_Price);
}

int cTap::GetNeededUnitType() { return OBJECT_TYPE_WORKER; }

// A fixed box centred on the position, whatever the picture's size: at (100, 100) it spans 76 to
// 124 across and 82 to 118 down.
sRectF cTap::GetClickRect() { return sRectF{m_Position.x - 24.0f, m_Position.y - 18.0f, 48.0f, 36.0f}; }
