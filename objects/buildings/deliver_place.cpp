/*
 * Handles two places served by a plane that drops a package. OBJECT_MSG_PLANE_OVER starts a
 * PackageDrop, whose Update is stepped every tick and returns 0 on the tick of landing. At the
 * delivery place the landing sends goods flying to the missing items, which reappear on arrival;
 * Work sends an idle plane and waits until it is idle again. At the medic place the landing
 * restarts a countdown that runs while a patient is ill and sets the level's fail text when it
 * ends, with a thermometer bar showing the time spent.
 */
#include "objects/buildings/deliver_place.h"

#include <algorithm>
#include <cmath>

#include "app/format_string.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/effects/level_effects.h"
#include "objects/item_side.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "objects/vehicles/plane.h"
#include "scene/level_widget.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
// Radians added to the phase per tick, 3 degrees, so a full swing to and fro takes 120 ticks.
const float kSwingStep = 0.05235988f;
// Widest tilt of the package to either side, 22.5 degrees in radians.
const float kSwingAngle = 0.39269909f;
const float kFallSpeed = 50.0f;
// Added to the height when drawing, so the package lands 30 above the place's position.
const float kPackageLift = 30.0f;
const float kGoodsFlight = 1.0f;
const int32_t kDropPrice = 100;
const float kBarBlendSpeed = 0.8f;

std::string Text(const char* key) { return qim::GetLocalizedText(key); }

// The goods reached their item: it shows again.
void OnGoodsArrived(void*, cObject* item) {
    // The first argument goes unused, and an item that is not a game object is ignored.
    if (cGameObject* object = dynamic_cast<cGameObject*>(item))
        GetLevelRules()->RespawnItem(object);
}

float Clamp(float value, float lo, float hi) { return std::min(hi, std::max(lo, value)); }

ResourceAmounts StockOf(const cObject* object) {
    cLevelWidget* level = dynamic_cast<cLevelWidget*>(object->GetOwner());
    return level ? level->GetResources() : ResourceAmounts();
}

} // namespace

// --- the falling package ----------------------------------------------------

void PackageDrop::Init(cObject* owner) {
    // Keeps the owner's pointer, read later for position and colour, so the owner must outlive the
    // drop. The sprites stay blank until SetUp.
    m_pOwner = owner;
    m_Package = cSprite();
    m_Shadow = cSprite();
    m_fHeight = m_fPhase = m_fAlpha = 0.0f;
}

void PackageDrop::SetUp() {
    m_Package.Init("delivery_package", ANIMATION_LOOP, false);
    m_Shadow.Init("worker_shadow", ANIMATION_STOPPED, false);
}

// Returns -1 when nothing falls, 1 during the fall and 0 once, on the tick of landing. Callers
// hang the effects of the landing on that 0.
int PackageDrop::Update() {
    if (!(m_fHeight > 0.0f))
        return -1;
    m_fPhase += kSwingStep;
    // Fades the package in over one second of ticks.
    m_fAlpha = std::min(1.0f, m_fAlpha + kTick);
    // With a coefficient of 1, a drop from a height of 200 lasts 200 / 50 = 4 seconds; a
    // coefficient of 2 halves that.
    m_fHeight -= kFallSpeed * GetBonusCoeff(SHOP_PACKAGE_FALL) * kTick;
    if (m_fHeight <= 0.0f) {
        // A height of exactly 0 also means that nothing falls, so the next call returns -1 and the
        // landing is not reported twice.
        m_fHeight = 0.0f;
        return 0;
    }
    return 1;
}

void PackageDrop::Draw(qim::cRenderBatch* batch) const {
    if (!batch || !m_pOwner || !(m_fHeight > 0.0f))
        return;
    const vec2 at = m_pOwner->GetPosition();
    const uint32_t colour = m_pOwner->GetColor();
    // The shadow stays on the ground at full strength, while the package above it sways and fades
    // in.
    m_Shadow.Draw(batch, at, colour);
    m_Package.DrawTransformed(std::sin(m_fPhase) * kSwingAngle, batch, vec2{at.x, at.y + m_fHeight + kPackageLift},
                              vec2{1.0f, 1.0f}, FadeColor(colour, m_fAlpha));
}

// Reads the plane's position once and keeps no pointer to it. A second plane during a fall is
// ignored, and a plane no higher than the owner starts no fall, since the height must be above 0.
void PackageDrop::Start(const cObject* plane) {
    if (IsFalling() || !plane || !m_pOwner)
        return;
    m_fHeight = plane->GetPosition().y - m_pOwner->GetPosition().y;
    m_fPhase = 0.0f;
    m_fAlpha = 0.0f;
}

// --- the delivery place -----------------------------------------------------

cDeliverPlacePlane::cDeliverPlacePlane(cBaseWidget* owner) : tTyped(owner), m_pPlane(nullptr) { m_Drop.Init(this); }

cDeliverPlacePlane::~cDeliverPlacePlane() { m_pGoods.reset(); }

void cDeliverPlacePlane::SetKind(const std::string& kind) {
    AddAnimation("life", "delivery_place0");
    m_Highlight.Init("delivery_place_hl", ANIMATION_LOOP, false);
    m_Drop.SetUp();
    m_sKind = kind;
    m_Price.Set(RESOURCE_MONEY, kDropPrice);
    SetAnimation("life");
    // Level 0 counts as built, so the place never starts out as a ruin.
    m_iLevel = 0;
}

void cDeliverPlacePlane::Update() {
    cBuild::Update();
    m_Highlight.m_Animation.Advance(kTick);
    if (m_Drop.Update() == 0) {
        if (IsOnLevel(this, "607"))
            UnlockLevelAchievement("achieve_607");
        // Goods still in the air from the last drop fly on.
        if (!m_pGoods)
            m_pGoods.reset(new FlyingCargoList(this, &OnGoodsArrived));
        // Items still present are left out, so a drop brings back just what has been taken. Each
        // flight lasts one second, and OnGoodsArrived makes the item show again at its end.
        for (cGameObject* item : m_vProducedItems)
            if (item && !IsItemPresent(item))
                m_pGoods->Add(item, GetPosition(), item->GetPosition(), kGoodsFlight, 0.0f);
    }
    if (m_pGoods) {
        m_pGoods->Update(kTick);
        // Dropping the empty list makes the next landing start a new one. If no item was missing,
        // this happens on the tick of landing itself.
        if (m_pGoods->IsEmpty())
            m_pGoods.reset();
    }
}

void cDeliverPlacePlane::Draw() {
    cBuild::Draw();
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    m_Highlight.Draw(batch, GetPosition(), 0xFFFFFFFFu);
    m_Drop.Draw(batch);
    if (m_pGoods)
        m_pGoods->Draw(batch);
}

int cDeliverPlacePlane::OnMessage(int code, intptr_t param) {
    // The message carries the plane as a pointer in param, so the sender must pass a valid cObject
    // address.
    if (code == OBJECT_MSG_PLANE_OVER)
        m_Drop.Start(reinterpret_cast<const cObject*>(param));
    return cGameObject::OnMessage(code, param);
}

int cDeliverPlacePlane::HitTest(const vec2& point) const { return cGameObject::HitTest(point); }

// Looks for a plane after the base class has agreed, so a reason such as too small a stock is
// reported before the lack of a free plane.
int cDeliverPlacePlane::GetActionStatus() {
    const int status = cGameObject::GetActionStatus();
    if (status != ACTION_POSSIBLE || !m_pOwner)
        return status;
    for (cObject* plane : m_pOwner->FindObjectsByType(OBJECT_TYPE_PLANE, -1))
        if (plane->GetState() == PLANE_IDLE)
            return ACTION_POSSIBLE;
    return ACTION_NO_PLANE_FREE;
}

// The profit shown is the sum over all the items, present or not: two items worth 10 of the same
// resource show 20.
std::string cDeliverPlacePlane::GetHintText() {
    ResourceAmounts profit;
    for (cGameObject* item : m_vProducedItems) {
        if (!item)
            continue;
        const ResourceAmounts one = item->GetProfit();
        for (int i = 0; i < one.GetCount(); ++i)
            profit.Set(i, profit.Get(i) + one.Get(i));
    }
    return Text("CallDelivery") + "\n" + Text("Price") + ": " + GetPrice().ToPriceText(StockOf(this)) + "\n" +
           Text("Profit") + ": " + profit.ToText(false);
}

int cDeliverPlacePlane::GetNeededUnitType() { return OBJECT_TYPE_WORKER; }

// The first call picks a plane and returns WORK_STARTED; later calls return WORK_RUNNING until
// that plane is idle again, then clear the arrivals and return WORK_IDLE. This counts on FlyTo
// taking the plane out of PLANE_IDLE before the next call, or the job would end at once. If no
// plane is idle, m_pPlane stays null and the next call searches again.
int cDeliverPlacePlane::Work(float) {
    if (m_pPlane) {
        if (m_pPlane->GetState() != PLANE_IDLE)
            return WORK_RUNNING;
        m_iArrived = 0;
        m_pPlane = nullptr;
        return WORK_IDLE;
    }
    if (m_pOwner)
        for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_PLANE, -1))
            if (object->GetState() == PLANE_IDLE) {
                m_pPlane = dynamic_cast<cPlane*>(object);
                if (m_pPlane)
                    m_pPlane->FlyTo(this);
                break;
            }
    return WORK_STARTED;
}

// --- the medic place --------------------------------------------------------

cMedicPlacePlane::cMedicPlacePlane(cBaseWidget* owner)
    : tTyped(owner),
      m_fFullTime(0.0f),
      m_Countdown(1.0f),
      m_pBar(new DualProgressBar()),
      m_iMarker(-1),
      m_bAllCured(false) {
    m_pBar->Setup("thermo0_big", 785.0575f, 688.0f, "thermo0_small", 512.0f, 350.0f);
    m_pBar->m_fMinimum = 0.0f;
    m_pBar->m_fMaximum = 1.0f;
    m_pBar->m_fValue = Clamp(m_pBar->m_fValue, 0.0f, 1.0f);
    m_Drop.Init(this);
}

cMedicPlacePlane::~cMedicPlacePlane() {
    m_pBar.reset();
    m_vPatients.clear();
}

// The countdown's value runs from the full time down to 0, so it is the number of seconds left.
void cMedicPlacePlane::RestartCountdown() {
    m_Countdown.m_From = m_fFullTime;
    m_Countdown.m_To = 0.0f;
    m_Countdown.Restart();
}

// The new full time is kept, so every later restart after a drop uses it too.
void cMedicPlacePlane::StartCountdown(float seconds) {
    m_fFullTime = seconds;
    RestartCountdown();
}

void cMedicPlacePlane::SetKind(const std::string& kind) {
    AddAnimation("life", "base3");
    m_sKind = kind;
    m_Price.Set(RESOURCE_GAS, kDropPrice);
    m_Drop.SetUp();
    // The full time comes from m_iData, read as unsigned whole seconds, so the data must be set
    // before SetKind is called.
    m_fFullTime = static_cast<float>(static_cast<uint32_t>(m_iData));
    SetAnimation("life");
    RestartCountdown();
    m_pBar->m_fValue = Clamp(0.5f, m_pBar->m_fMinimum, m_pBar->m_fMaximum);
    // The bar is placed from the position at this moment, so the position must be set before the
    // kind.
    const vec2 at = GetPosition();
    // Both skins beside the place: the warning swells the bar in place.
    m_pBar->PlaceAt(vec2{at.x + 50.0f, at.y + 5.0f});
}

// Patients are the men named "medic_place". The search succeeds once and the list is then kept, so
// men who get that name later are not added. Finding none marks everybody as cured, so the
// patients must be on the level before the first update.
void cMedicPlacePlane::FindPatients() {
    if (m_bAllCured || !m_vPatients.empty() || !m_pOwner)
        return;
    for (cObject* object : m_pOwner->FindObjectsKindOf(OBJECT_TYPE_MAN, -1))
        if (object->GetName() == "medic_place")
            if (cMan* man = AsMan(object))
                m_vPatients.push_back(man);
    if (m_vPatients.empty())
        m_bAllCured = true;
}

// A patient stops counting as ill once on duty or while being carried.
bool cMedicPlacePlane::AnyoneIll() const {
    for (cMan* patient : m_vPatients)
        if (!patient->IsOnDuty() && patient->GetState() != UNIT_CARRIED)
            return true;
    return false;
}

// m_iMarker doubles as the state of the warning, with -1 for off, so the marker and the sounds
// start once instead of on every tick. The blend speed is positive to swell the bar and negative
// to shrink it back.
void cMedicPlacePlane::StepWarning() {
    cLevelEffects* effects = GetLevelEffects();
    const float left = GetTimeLeft();
    if (!m_bAllCured && left < kWarningSeconds && m_iMarker == -1) {
        m_pBar->m_fBlendSpeed = kBarBlendSpeed;
        const vec2 at = GetPosition();
        m_iMarker = effects->m_Highlights.Add("highlight", 0, at.x, at.y);
        qim::PlaySoundOnce("temperature_start");
        qim::PlaySoundOnce("thermometer_fly");
    } else if ((left >= kWarningSeconds || m_bAllCured) && m_iMarker != -1) {
        m_pBar->m_fBlendSpeed = -kBarBlendSpeed;
        effects->m_Highlights.Stop(m_iMarker);
        m_iMarker = -1;
    }
}

void cMedicPlacePlane::Update() {
    cGameObject::Update();
    FindPatients();
    m_pBar->StepBlend(kTick);
    if (m_Drop.Update() == 0) {
        RestartCountdown();
        m_pBar->m_fValue = Clamp(0.5f, m_pBar->m_fMinimum, m_pBar->m_fMaximum);
        // Clearing both counters here lets the countdown go on in this same tick, as the check
        // below would otherwise return.
        m_iArrived = 0;
        m_iOnTheWay = 0;
        qim::PlaySoundOnce("temperature_stop");
        qim::PlaySoundOnce("thermometer_fly");
    }
    // The countdown waits while a drop is on its way.
    if (m_iOnTheWay > 0 || m_Drop.IsFalling())
        return;
    if (!m_bAllCured) {
        const bool ill = AnyoneIll();
        // Once true, this is not worked out again: a patient who falls ill later does not start
        // the countdown anew.
        m_bAllCured = !ill;
        cLevelWidget* level = dynamic_cast<cLevelWidget*>(m_pOwner);
        // The check on the elapsed time stops a finished countdown from setting the fail text
        // again on every tick.
        if (ill && LosingCountdownsRun(level) && m_Countdown.m_fElapsed < m_Countdown.m_fDuration) {
            // Dividing by the coefficient slows the countdown: at 1.25 each tick counts as 0.8 of
            // a tick.
            if (m_Countdown.Update(kTick / GetBonusCoeff(SHOP_MEDIC_PLACE_CURE)) == qim::TWEEN_FINISHED) {
                m_Countdown.m_Value = 0.0f;
                GetLevelRules()->SetFailText("GameOver_TimerCure");
            }
        }
    }
    StepWarning();
    // A place without a full time shows its bar full.
    const float spent = m_fFullTime > 0.0f ? (m_fFullTime - GetTimeLeft()) / m_fFullTime : 1.0f;
    // The bar starts at 0.3 and fills as time runs out: with a full time of 60 and 30 left, spent
    // is 0.5 and the bar shows 0.3 + 0.35 = 0.65.
    m_pBar->m_fValue = Clamp(0.3f + 0.7f * spent, m_pBar->m_fMinimum, m_pBar->m_fMaximum);
}

void cMedicPlacePlane::Draw() {
    cObject::Draw();
    m_Drop.Draw(GetBatch());
}

void cMedicPlacePlane::DrawOverlay() {
    cGameObject::DrawOverlay();
    if (qim::cRenderBatch* batch = GetBatch())
        m_pBar->Draw(batch, m_pOwner);
}

int cMedicPlacePlane::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_PLANE_OVER)
        m_Drop.Start(reinterpret_cast<const cObject*>(param));
    return cGameObject::OnMessage(code, param);
}

bool cMedicPlacePlane::IsAvailable() const { return true; }

int cMedicPlacePlane::GetActionStatus() { return cGameObject::GetActionStatus(); }

ResourceAmounts cMedicPlacePlane::GetPrice() { return m_Price; }

std::string cMedicPlacePlane::GetHintText() {
    const float left = GetTimeLeft();
    // Fractions of a second are cut off: 125.7 seconds left give 2 minutes and 125 % 60 = 5
    // seconds, shown as 02:05.
    const int minutes = static_cast<int>(left / 60.0f);
    const int seconds = static_cast<int>(left) % 60;
    return Text("DeliveryCure") + "\n" + Text("Price") + ": " + m_Price.ToPriceText(StockOf(this)) + "\n" +
           Text("TimeLeft") + FormatString(" %02i:%02i", minutes, seconds);
}

// The plane itself is the unit ordered here, whereas the delivery place asks for a worker and
// sends the plane from Work.
int cMedicPlacePlane::GetNeededUnitType() { return OBJECT_TYPE_PLANE; }
