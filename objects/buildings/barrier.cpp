/*
 * Builds a road obstacle from its kind name and takes it from closed to opened. SetKind fills in
 * price, work time and effects, from a table or from a chain of name tests. Update steps the
 * effects, the fire and the dynamite countdown. Finished work arrives in OnMessage, which opens
 * the barrier, puts out its fire or starts the countdown. SetState keeps the level's count of
 * barriers left, and OnStateChanged changes the picture, the road and the posted events. Price,
 * profit and needed unit all switch over while m_bBurning is set.
 */
#include "objects/buildings/barrier.h"

#include <cmath>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/generator.h"
#include "objects/item_side.h"
#include "objects/level_rules.h"
#include "scene/level_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const int32_t kBarrierLayer = 5;
const float kDefaultRadius = 24.0f;
const float kWarmUpSeconds = 5.0f;
const float kFlameShift = 24.0f;
const float kWideFrame = 72.0f;
// These three are seconds left on a falling countdown, so "from" is the larger number: blasts run
// from 4.5 down to 1.0, and smoke joins in below 2.0.
const float kSmokeFrom = 2.0f;
const float kBlastsFrom = 4.5f;
const float kBlastsUntil = 1.0f;
const float kBlastPeriod = 0.3f;
const int32_t kEmergencyPrice = 100;
// Below this distance a direction can't be had by dividing by the length.
const float kNoLength = 1.1920929e-7f;

enum : uint32_t {
    ROW_PREFIX = 1,
    ROW_CAN_BURN = 2,
    ROW_STAYS_VISIBLE = 4,
    ROW_DYNAMITE = 8,
    ROW_SWARM = 16,
    ROW_DARKNESS = 32,
};

// One kind's settings. With ROW_PREFIX, m_sKind matches every kind that starts with it; otherwise
// the whole name must be equal, so "barrier_goaf" doesn't catch "barrier_goaf_crane".
struct sBarrierRow {
    const char* m_sKind;
    const char* m_sPicture; // null: the kind itself
    int32_t m_aPrice[4];    // food, wood, money, gas
    int32_t m_iProfitWood;
    float m_fWorkTime;
    float m_fFireMaximum;
    uint32_t m_uFlags;
};

// In the order they are tested; the particle barriers follow below.
const sBarrierRow kRows[] = {
    {"broken_road0", nullptr, {20, 20, 0, 0}, 0, 4.0f, 0.0f, 0},
    {"broken_road1", nullptr, {20, 20, 0, 0}, 0, 4.0f, 0.0f, 0},
    {"broken_road2", nullptr, {20, 20, 0, 0}, 0, 4.0f, 0.0f, 0},
    {"barrier_goaf", "barrier_goaf", {50, 50, 0, 0}, 0, 5.0f, 0.0f, 0},
    {"stone00", "bar_stone00", {50, 0, 50, 0}, 0, 5.0f, 0.0f, 0},
    {"airplane_parts", nullptr, {70, 0, 70, 0}, 0, 5.0f, 0.0f, ROW_PREFIX},
    {"stone_big00", "bar_stone_big00", {100, 0, 100, 0}, 0, 7.0f, 0.0f, 0},
    {"tree00", "bar_tree00", {10, 0, 0, 0}, 20, 4.0f, 0.0f, ROW_CAN_BURN},
    {"bigbridge", nullptr, {0, 0, 100, 100}, 0, 6.0f, 60.0f, ROW_PREFIX | ROW_CAN_BURN | ROW_STAYS_VISIBLE},
    {"barrier_goaf_crane", nullptr, {0, 0, 100, 100}, 0, 6.0f, 0.0f, ROW_PREFIX},
    {"bridge_wood", nullptr, {50, 50, 0, 0}, 0, 6.0f, 60.0f, ROW_PREFIX | ROW_CAN_BURN | ROW_STAYS_VISIBLE},
    {"bridge_auto", nullptr, {100, 100, 0, 0}, 0, 7.0f, 100.0f, ROW_PREFIX | ROW_CAN_BURN | ROW_STAYS_VISIBLE},
    {"stone_dynamite", nullptr, {0, 0, 0, 0}, 0, 0.0f, 0.0f, ROW_DYNAMITE},
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool Matches(const sBarrierRow& row, const std::string& kind) {
    return (row.m_uFlags & ROW_PREFIX) ? StartsWith(kind, row.m_sKind) : kind == row.m_sKind;
}

// Dividing by 32768 keeps the result below 1 even for a draw of 32767.
float Chance() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

std::string Text(const char* key) { return qim::GetLocalizedText(key); }

// An owner that is not a level gives empty amounts, so hints can still be built.
ResourceAmounts StockOf(const cObject* object) {
    const cLevelWidget* level = dynamic_cast<const cLevelWidget*>(object->GetOwner());
    return level ? level->GetResources() : ResourceAmounts();
}

} // namespace

cBarrier* AsBarrier(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_BARRIER) ? dynamic_cast<cBarrier*>(object) : nullptr;
}

// A new barrier counts as one left to clear; from here on SetState adjusts the count whenever the
// barrier opens or closes.
cBarrier::cBarrier(cBaseWidget* owner) : tTyped(owner) {
    m_iLayer = kBarrierLayer;
    ResetKind();
    GetLevelRules()->AddBarriersLeft(1);
}

cBarrier::~cBarrier() = default;

// Run at the start of each SetKind, so nothing of an earlier kind remains, such as its price,
// effects or fire. m_sTag is left alone, because some kinds read their effect options from it.
void cBarrier::ResetKind() {
    m_Price.Clear();
    m_Profit.Clear();
    m_apEffects[0].reset();
    m_apEffects[1].reset();
    m_bHidesWhenCleared = true;
    m_bNeedsDynamite = false;
    m_bSwarm = false;
    m_bDarkness = false;
    m_fDynamiteCountdown = 0.0f;
    m_fExplosionTimer = 0.0f;
    m_pExplosions.reset();
    m_bDynamiteLit = false;
    m_bSmoking = false;
    m_bCanBurn = false;
    m_bBurning = false;
    m_fFireLeft = 0.0f;
    m_fFireMaximum = 0.0f;
    m_fColourFactor = 1.0f;
    m_bParticle = false;
    m_fRadius = kDefaultRadius;
}

// --- kinds ------------------------------------------------------------------

void cBarrier::SetKind(const std::string& kind) {
    m_sKind = kind;
    ResetKind();
    SetProgressBarOffset(vec2{0.0f, -24.0f});
    SetFadeTime(1.0f);
    ApplyKindTable(kind);
    // Two flames, which Update moves to opposite sides of a large picture. They stay stopped until
    // SetOnFire.
    if (m_bCanBurn) {
        m_apEffects[0] = MakeStoppedEffect(this, "fire", "ex=smoke");
        m_apEffects[1] = MakeStoppedEffect(this, "fire", "ex=smoke");
    }
    if (m_bParticle && m_apEffects[0]) {
        // Fully formed when the level starts.
        m_apEffects[0]->SetPosition(GetPosition());
        for (float t = 0.0f; t < kWarmUpSeconds; t += kTick)
            m_apEffects[0]->Update(kTick);
    }
    // Comes last because the closed branch of OnStateChanged reads m_bParticle and the first
    // effect, which the steps above fill in.
    SetState(BARRIER_CLOSED);
}

// The first matching row wins and ends the search; the name tests below are reached only when no
// row fits. A kind that matches nothing keeps the values from ResetKind and gets no picture.
void cBarrier::ApplyKindTable(const std::string& kind) {
    for (const sBarrierRow& row : kRows) {
        if (!Matches(row, kind))
            continue;
        // A row without a picture uses the full kind name, so kinds that share one prefix row can
        // each have their own picture.
        AddAnimation("life", row.m_sPicture ? std::string(row.m_sPicture) : kind);
        for (int i = 0; i < 4; ++i)
            m_Price.Set(i, row.m_aPrice[i]);
        m_Profit.Set(RESOURCE_WOOD, row.m_iProfitWood);
        SetWorkTime(row.m_fWorkTime);
        m_fFireMaximum = row.m_fFireMaximum;
        m_bCanBurn = (row.m_uFlags & ROW_CAN_BURN) != 0;
        m_bHidesWhenCleared = (row.m_uFlags & ROW_STAYS_VISIBLE) == 0;
        if (row.m_uFlags & ROW_DYNAMITE) {
            m_bNeedsDynamite = true;
            // Placing the charge takes as long as the worker's stoop.
            SetWorkTime(m_pOwner ? m_pOwner->GetAnimationDuration("worker_gather0") : 0.0f);
            m_Dynamite.Init("dynamite", ANIMATION_LOOP, false);
            m_apEffects[0] = MakeStoppedEffect(this, "explosion_smoke", "radius=40");
            m_pExplosions.reset(new cEffectLayer());
            if (m_pOwner)
                m_pOwner->RequireTexture("effect_explosion");
        }
        return;
    }
    if (kind == "fire") {
        // GetPrice gives this same sum while the fire burns, but HitTest reads m_Price itself and
        // would ignore the barrier if it were empty.
        m_Price.Set(RESOURCE_MONEY, kEmergencyPrice);
        SetWorkTime(8.0f);
        // This kind burns from the start, and putting it out opens it, since it is a particle
        // barrier with nothing left to clear.
        m_bBurning = true;
        MakeParticleBarrier("fire", "ex=smoke", kDefaultRadius);
    } else if (kind == "green_fog") {
        MakeParticleBarrier("fog_high", "color=255;0;0", kDefaultRadius);
    } else if (kind == "fog_light") {
        // The tag serves as the effect's options here, so it must be set before SetKind is called.
        MakeParticleBarrier("fog_light", m_sTag, kDefaultRadius);
    } else if (kind == "fog_medium") {
        MakeParticleBarrier("fog_medium", m_sTag, 48.0f);
    } else if (kind == "fog_high") {
        MakeParticleBarrier("fog_high", m_sTag, 72.0f);
    } else if (StartsWith(kind, "swarm")) {
        AddAnimation("life", kind);
        SetWorkTime(10.0f);
        m_bSwarm = true;
    } else if (StartsWith(kind, "darkness")) {
        AddAnimation("life", kind);
        SetWorkTime(10.0f);
        m_bDarkness = true;
    } else if (kind == "oil") {
        MakeParticleBarrier("oil", m_sTag, kDefaultRadius);
    }
}

// Marks the barrier as drawn by its effect alone. From then on GetRect, GetQuad, HitTest and
// GetRadius work from the radius instead of a picture.
void cBarrier::MakeParticleBarrier(const std::string& info, const std::string& options, float radius) {
    m_bParticle = true;
    m_fRadius = radius;
    m_apEffects[0].reset(new cParticleEffect());
    m_apEffects[0]->Create(m_pOwner ? m_pOwner->GetSpriteBatch() : nullptr, info, options);
}

// --- stepping ---------------------------------------------------------------

void cBarrier::Update() {
    cGameObject::Update();
    // The picture's own frame, not the square that this class's GetRect gives for particle
    // barriers.
    const sRectF frame = cGameObject::GetRect(-1);
    for (int i = 0; i < 2; ++i) {
        cParticleEffect* effect = m_apEffects[i].get();
        if (!effect)
            continue;
        vec2 at = GetPosition();
        // The first flame moves left and up, the second right and down, each only along a side
        // longer than 72. A frame of 100 by 60 at x = 200 gets flames at 176 and 224, both at the
        // same height.
        if (m_bBurning) {
            const float side = i == 0 ? -1.0f : 1.0f;
            if (frame.width > kWideFrame)
                at.x += side * kFlameShift;
            if (frame.height > kWideFrame)
                at.y += side * kFlameShift;
        }
        effect->SetPosition(at);
        effect->Update(kTick);
    }
    if (m_pExplosions)
        m_pExplosions->Update(kTick);
    StepFire();
    StepDynamite();
}

// Counts down only for a barrier that was open when it caught fire, as SetOnFire sets m_fFireLeft
// in no other case. The count stands still while somebody works on it. Running out doesn't clear
// m_bBurning, so a firefighter is still needed.
void cBarrier::StepFire() {
    StepColourFactor(m_fColourFactor, m_bBurning);
    if (!m_bBurning || !(m_fFireMaximum > 0.0f) || !(m_fFireLeft > 0.0f) || !NobodyWorks())
        return;
    m_fFireLeft -= kTick;
    if (m_fFireLeft <= 0.0f) {
        // Burnt back to its broken picture; the way stays open.
        m_fFireLeft = 0.0f;
        SetFrame(0);
    }
}

// Does nothing until OnMessage starts the countdown. At zero it opens the barrier, which for
// dynamite kinds happens here and not when the worker finishes.
void cBarrier::StepDynamite() {
    if (!(m_fDynamiteCountdown > 0.0f))
        return;
    m_Dynamite.m_Animation.Advance(kTick);
    m_fDynamiteCountdown -= kTick;
    if (m_fDynamiteCountdown <= 0.0f) {
        m_fDynamiteCountdown = 0.0f;
        m_bDynamiteLit = false;
        if (m_apEffects[0])
            m_apEffects[0]->StopEmission();
        SetState(BARRIER_OPENED);
        UnlockLevelAchievement("achieve_007");
        return;
    }
    // m_bSmoking makes the emission start once instead of on every tick below two seconds.
    if (m_fDynamiteCountdown < kSmokeFrom && !m_bSmoking && m_apEffects[0]) {
        m_bSmoking = true;
        m_apEffects[0]->StartEmission();
    }
    if (m_fDynamiteCountdown > kBlastsFrom || m_fDynamiteCountdown < kBlastsUntil)
        return;
    // The timer starts at 0, so the first blast comes as soon as the window opens. A window of 3.5
    // seconds with at least 0.3 between blasts holds no more than twelve.
    if (m_fExplosionTimer > 0.0f) {
        m_fExplosionTimer -= kTick;
        return;
    }
    const sRectF frame = cGameObject::GetRect(-1);
    // Half the shorter side bounds the scatter both ways. For a frame of 80 by 60 the reach is 30,
    // and a Chance of 0.25 gives (0.5 - 1) * 30 = -15.
    const float reach = std::fmin(frame.width, frame.height) / 2.0f;
    const float dx = (2.0f * Chance() - 1.0f) * reach;
    const float dy = (2.0f * Chance() - 1.0f) * reach;
    if (m_pExplosions)
        m_pExplosions->PlayAnimation("effect_explosion", vec2{GetPosition().x + dx, GetPosition().y + dy});
    // The remainder picks one of explosion0, explosion1 and explosion2.
    qim::PlaySoundOnce(FormatString("explosion%i", GetMiddleServices()->Random(0, 32767) % 3));
    m_fExplosionTimer = kBlastPeriod;
}

int cBarrier::Work(float dt) {
    const int result = cGameObject::Work(dt);
    // The frames follow the progress of the work: with 4 frames, half done shows frame 2. Fighting
    // a fire repairs nothing, so the picture is left as it is while burning.
    if (result != WORK_IDLE && !m_bBurning)
        SetFrame(static_cast<int>(static_cast<float>(GetFrameCount()) * GetWorkProgress()));
    return result;
}

// --- states and messages ----------------------------------------------------

void cBarrier::SetState(int state) {
    // Read before the base class changes the state. Only a real crossing between open and not open
    // changes the count, so setting the same state twice doesn't count twice.
    const bool wasOpen = IsOpened();
    cGameObject::SetState(state);
    if (!wasOpen && IsOpened())
        GetLevelRules()->AddBarriersLeft(-1);
    else if (wasOpen && !IsOpened())
        GetLevelRules()->AddBarriersLeft(1);
}

// Finished work means one of three things here, tested in this order: the charge is laid, the fire
// is out, or the barrier is cleared. The base class gets the message in every case.
int cBarrier::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE) {
        if (m_bNeedsDynamite) {
            m_fDynamiteCountdown = kDynamiteSeconds;
            m_bDynamiteLit = true;
        } else if (m_bBurning) {
            // A barrier with a picture keeps its state when the fire is out: a closed bridge still
            // has to be repaired at its own price.
            m_bBurning = false;
            for (auto& effect : m_apEffects)
                if (effect)
                    effect->StopEmission();
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1000);
            if (m_bParticle)
                SetState(BARRIER_OPENED);
        } else {
            // Opened before the achievement test, because AllPlanePartsOpen looks at this barrier
            // too.
            SetState(BARRIER_OPENED);
            if (IsOnLevel(this, "664") && AllPlanePartsOpen())
                UnlockLevelAchievement("achieve_664");
        }
    }
    return cGameObject::OnMessage(code, param);
}

// Also true when the level has no plane parts at all.
bool cBarrier::AllPlanePartsOpen() const {
    for (cObject* object : m_pOwner->FindObjectsKindOf(OBJECT_TYPE_BARRIER, -1))
        if (StartsWith(object->GetKind(), "airplane_parts") && object->GetState() != BARRIER_OPENED)
            return false;
    return true;
}

// Closing shows the first frame or starts the effect and reports the barrier to the level; opening
// undoes this and takes it off the road. Kinds that stay visible, such as bridges, keep their last
// picture when opened.
int cBarrier::OnStateChanged(int, int newState) {
    cLevelWidget* level = dynamic_cast<cLevelWidget*>(m_pOwner);
    if (newState == BARRIER_CLOSED) {
        if (m_bParticle) {
            if (m_apEffects[0])
                m_apEffects[0]->StartEmission();
        } else {
            SetAnimation("life");
            SetFrame(0);
        }
        if (level)
            level->OnObjectMoved(this);
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_BARRIER, reinterpret_cast<intptr_t>(this));
    } else if (newState == BARRIER_OPENED) {
        if (m_bParticle) {
            if (m_apEffects[0])
                m_apEffects[0]->StopEmission();
        } else if (m_bHidesWhenCleared) {
            SetAnimation("none");
        }
        if (level)
            level->RemoveFromRoad(this);
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_LEFT_ROAD, reinterpret_cast<intptr_t>(this));
        if (StartsWith(m_sKind, "swarm")) {
            // The tag is replaced before the recount event is posted, so a handler that looks at
            // the tag finds the job marked as done. The crane case below keeps the same order.
            m_sTag = "swarm_done";
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1007);
        }
        if (IsCraneJob()) {
            m_sTag = "crane_done";
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_CRANE);
        }
    }
    return 0;
}

// An opened barrier closes again once the shake has run to its end; a barrier already closed is
// not touched.
void cBarrier::OnShakeProgress(float progress) {
    if (IsOpened() && progress >= 1.0f)
        SetState(BARRIER_CLOSED);
}

// --- fire and taps ----------------------------------------------------------

bool cBarrier::CanCatchFire() {
    // Fire changes both the price and the needed unit, so a barrier that somebody works on or is
    // heading for must not catch it, or the order under way would no longer fit.
    return m_bCanBurn && !m_bBurning && !IsOpened() && NobodyWorks() && !m_bWorking && !m_bParticle && m_iOnTheWay <= 0;
}

bool cBarrier::IsBurning() { return m_bBurning; }

void cBarrier::SetOnFire() {
    m_bBurning = true;
    // Only an open barrier gets a time to burn down, for example 60 seconds for a wooden bridge. A
    // closed one burns until it is put out.
    if (IsOpened())
        m_fFireLeft = m_fFireMaximum;
    for (auto& effect : m_apEffects)
        if (effect)
            effect->StartEmission();
    if (m_pOwner) {
        m_pOwner->PostEvent(SCENE_EVENT_BARRIER, reinterpret_cast<intptr_t>(this));
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1000);
    }
    qim::PlaySoundOnce("fire_start");
}

// The barrier and its tap are linked by text: the tap's name must equal this barrier's tag.
bool cBarrier::HasOpenTap() const {
    if (!m_pOwner)
        return false;
    for (cObject* tap : m_pOwner->FindObjectsByType(OBJECT_TYPE_TAP, -1))
        if (tap->GetName() == m_sTag && tap->GetState() == TAP_FLOWING)
            return true;
    return false;
}

bool cBarrier::IsFedByOpenTap() {
    // On level 634 only a burning particle barrier depends on the tap; on the other three levels
    // every barrier with a flowing tap of its name does.
    const bool checks = (m_bBurning && m_bParticle && IsOnLevel(this, "634")) || IsOnLevel(this, "669") ||
                        IsOnLevel(this, "614") || IsOnLevel(this, "626");
    return checks && HasOpenTap();
}

bool cBarrier::IsFedByOpenTapB() { return m_bBurning && m_bParticle && IsOnLevel(this, "211") && HasOpenTap(); }

bool cBarrier::IsFedByOpenTapC() { return m_bBurning && m_bParticle && IsOnLevel(this, "005") && HasOpenTap(); }

// --- orders and hints -------------------------------------------------------

bool cBarrier::IsCraneJob() const {
    return StartsWith(m_sKind, "bigbridge") || StartsWith(m_sKind, "barrier_goaf_crane");
}

// The value -1 covers barriers that can't be ordered directly: opened ones, those cleared by
// dynamite, a generator, a pump or a transformer, and those whose tap must be closed first.
int cBarrier::GetActionStatus() {
    if (IsOpened() || m_bNeedsDynamite || m_bSwarm || m_bDarkness || IsFedByOpenTap() || IsFedByOpenTapB() ||
        IsFedByOpenTapC())
        return -1;
    return cGameObject::GetActionStatus();
}

bool cBarrier::IsAvailable() const { return !StartsWith(m_sKind, "swarm") && cGameObject::IsAvailable(); }

ResourceAmounts cBarrier::GetPrice() {
    if (!m_bBurning)
        return m_Price;
    ResourceAmounts price;
    price.Set(RESOURCE_MONEY, kEmergencyPrice);
    return price;
}

ResourceAmounts cBarrier::GetProfit() { return m_bBurning ? ResourceAmounts() : m_Profit; }

int cBarrier::GetNeededUnitType() {
    // Fire comes before the usual job, so a burning crane bridge needs a firefighter first and the
    // crane afterwards.
    if (m_bBurning)
        return OBJECT_TYPE_FIREFIGHTER;
    return IsCraneJob() ? OBJECT_TYPE_CRANE : OBJECT_TYPE_WORKER;
}

// The search goes through the items, since each stick knows its target barrier while the barrier
// keeps no link to its stick.
bool cBarrier::IsDynamiteUnderWay() const {
    if (!m_pOwner)
        return false;
    // Its stick is picked up (no longer lying there) or a worker goes for it.
    for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_ITEM, -1)) {
        cItemSide* item = AsItemSide(object);
        if (!item || item->GetTargetBarrier() != this)
            continue;
        const cGameObject* stick = static_cast<const cGameObject*>(object);
        if (!IsItemPresent(object) || stick->GetOnTheWay() > 0 || stick->GetArrived() > 0)
            return true;
    }
    return false;
}

// The first reason that applies wins: work in progress, then an open tap, then fire, then the
// special kinds, and last the name with price and profit. Fire is tested before the opened state
// because an opened bridge can burn and still needs its hint.
std::string cBarrier::GetHintText() {
    if (m_fWorkTime > 0.0f && m_fWorkTimeLeft > 0.0f)
        return Text("WorkInProgress");
    if (IsFedByOpenTapB() || IsFedByOpenTapC() || IsFedByOpenTap())
        return Text("FirstStopOil");
    const ResourceAmounts stock = StockOf(this);
    if (m_bBurning)
        return Text("fire") + "\n" + Text("Price") + ": " + GetPrice().ToPriceText(stock);
    if (!IsOpened()) {
        if (m_bDynamiteLit)
            return Text("DynamiteLit");
        if (m_bNeedsDynamite)
            return Text(IsDynamiteUnderWay() ? "DynamiteOnTheWay" : "FindDynamite");
        // Only "swarm0" is described as a swarm that needs the generator; other swarm kinds are
        // shown as a flood that needs the pump.
        if (m_bSwarm && StartsWith(m_sKind, "swarm"))
            return m_sKind == "swarm0" ? Text("swarm") + "\n" + Text("UseGenerator")
                                       : Text("flood") + "\n" + Text("UseWaterPump");
        if (m_bDarkness)
            return Text("darkness") + "\n" + Text("UseTransformator");
    }
    if (IsOpened())
        return "";
    std::string text = qim::GetLocalizedText(m_sKind) + "\n";
    const ResourceAmounts price = GetPrice();
    if (!price.IsEmpty())
        text += Text("Price") + ": " + price.ToPriceText(stock) + "\n";
    const ResourceAmounts profit = GetProfit();
    if (!profit.IsEmpty())
        text += Text("Profit") + ": " + profit.ToText(true);
    return text;
}

// --- shape ------------------------------------------------------------------

sRectF cBarrier::GetRect(int frame) const {
    if (!m_bParticle)
        return cGameObject::GetRect(frame);
    const vec2 p = GetPosition();
    // A radius of 24 gives a square of 48 by 48 centred on the position.
    return sRectF{p.x - m_fRadius, p.y - m_fRadius, 2.0f * m_fRadius, 2.0f * m_fRadius};
}

void cBarrier::GetQuad(vec2 out[4], int frame) const {
    if (!m_bParticle) {
        cGameObject::GetQuad(out, frame);
        return;
    }
    const sRectF r = GetRect(frame);
    out[0] = vec2{r.x, r.y};
    out[1] = vec2{r.x + r.width, r.y};
    out[2] = vec2{r.x + r.width, r.y + r.height};
    out[3] = vec2{r.x, r.y + r.height};
}

int cBarrier::HitTest(const vec2& point) const {
    if (!m_bParticle)
        return cGameObject::HitTest(point);
    // Particle barriers without a price, which are the fog and oil kinds, can't be hit, so a tap
    // goes past them.
    if (m_Price.IsEmpty())
        return 0;
    const sRectF r = GetRect(-1);
    return point.x > r.x && point.x < r.x + r.width && point.y > r.y && point.y < r.y + r.height ? 1 : 0;
}

// How far from the centre a unit stops, as used by GetEntryPoint. A picture 100 wide gives 25, or
// 50 while it burns, which keeps units farther from the flames.
float cBarrier::GetRadius() {
    if (m_bParticle)
        return m_fRadius;
    if (!m_vChildren.empty())
        return 0.0f;
    const float width = cGameObject::GetRect(-1).width;
    return m_bBurning ? width / 2.0f : width / 4.0f;
}

// The point on the circle around the barrier that faces the unit. With the barrier at (0, 0), a
// unit at (30, 40) and a radius of 25, the length is 50 and the point is (15, 20). A unit standing
// on the centre gets the centre itself.
vec2 cBarrier::GetEntryPoint(const vec2& from, const cObject* unit) {
    if (!m_vChildren.empty())
        return cGameObject::GetEntryPoint(from, unit);
    const vec2 p = GetPosition();
    const vec2 d = vec2::Subtract(from, p);
    const float length = std::sqrt(d.LengthSquared());
    if (length <= kNoLength)
        return p;
    const float r = GetRadius();
    return vec2{p.x + d.x / length * r, p.y + d.y / length * r};
}

// --- drawing ----------------------------------------------------------------

uint32_t cBarrier::GetColor() const { return ScaleColour(cGameObject::GetColor(), m_fColourFactor); }

void cBarrier::Draw() {
    // A turned barrier is drawn wholly by DrawTransformed, and the steps below are skipped.
    if (m_fAngle != 0.0f) {
        DrawTransformed();
        return;
    }
    if (!m_bParticle)
        cGameObject::Draw();
    qim::cRenderBatch* batch = GetBatch();
    if (m_bDynamiteLit && batch)
        m_Dynamite.Draw(batch, GetPosition(), 0xFFFFFFFFu);
    for (auto& effect : m_apEffects)
        RenderEffect(this, effect.get());
    // Drawn last, so the blasts lie over the picture, the stick and the smoke.
    if (m_pExplosions && batch)
        m_pExplosions->RenderAnimations(batch);
}

void cBarrier::DrawOverlay() {
    cGameObject::DrawOverlay();
    // The same conditions under which StepFire counts down, so the bar shows only while time is
    // running out. With 45 of 60 seconds left it is drawn at 0.75.
    if (!m_bBurning || !(m_fFireMaximum > 0.0f) || !(m_fFireLeft > 0.0f) || !NobodyWorks() || m_bParticle)
        return;
    const vec2 p = GetPosition();
    const vec2 at{p.x + GetProgressBarOffset().x, p.y + GetProgressBarOffset().y};
    m_pLevel->DrawProgressBar(m_pOwner ? m_pOwner->WorldToVirtual(at) : at, m_fFireLeft / m_fFireMaximum);
}
