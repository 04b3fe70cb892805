// The production building's kinds and levels, its production and income,
// its fire, robbery and tremble, and its orders and hints.

#include "objects/buildings/build.h"

#include <cmath>

#include "app/format_string.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/build_place.h"
#include "objects/item_side.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "scene/level_widget.h"
#include "scene/node.h"
#include "scene/weather_particles.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kTwoPi = 6.2831855f;
const float kHalfPi = 1.5707964f;
const int32_t kEmergencyPrice = 100;
const float kSwingAngle = 0.3f;
const float kSwingSpeed = 6.0f;
const float kSwingDecay = 0.9f;
const float kSwingPeriod = 0.466667f;
const float kFirstSwing = 0.2f;
const float kWobbleStep = 1.0f / 6.0f;
const float kWobbleSize = 0.1f;
const uint32_t kEntryPointId = 0xFFFF0000u;
const int32_t kLastLevel = 2;
const float kPeriods[3] = {22.0f, 18.0f, 15.0f};
const int32_t kProduction[3] = {10, 15, 20};

const sProductionKind kKinds[] = {
    {"house", RESOURCE_MONEY, "house", "house_start", "money", 3, {60, 120, 180}},
    {"sawmill", RESOURCE_WOOD, "sawmill", "sawmill_start", "wood", 2, {40, 140, 160}},
    {"burger", RESOURCE_FOOD, "burger", "burger_start", "food", 1, {40, 80, 120}},
    {"derrick", RESOURCE_GAS, "gas", "derrick_start", "gas", 8, {80, 120, 180}},
    {"dogfood", RESOURCE_BONE, "dogfood", "dogfood_start", "bone", 7, {40, 80, 120}},
};

float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

} // namespace

const sProductionKind* FindProductionKind(const std::string& kind) {
    const std::string name = kind == "gas" ? "derrick" : kind;
    for (const sProductionKind& row : kKinds)
        if (name == row.m_sKind)
            return &row;
    return nullptr;
}

std::string GetProductionItemKind(const std::string& kind) {
    const sProductionKind* row = FindProductionKind(kind);
    return row ? row->m_sItemKind : "";
}

void RenameProducedItem(cObject* item, const std::string& name) {
    if (!item)
        return;
    const std::string kind = item->GetKind();
    if (IsItemPresent(item) && kind == name)
        return;
    const bool large = !kind.empty() && kind.back() == '2';
    item->SetKind(large ? name + "2" : name);
}

cBuild* AsBuild(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_BUILD) ? dynamic_cast<cBuild*>(object) : nullptr;
}

cBuild::cBuild(cBaseWidget* owner)
    : tTyped(owner),
      m_iLevel(-1),
      m_iMaxLevel(kLastLevel),
      m_fProductionTimer(0.0f),
      m_fProductionPeriod(0.0f),
      m_bDisabled(false),
      m_fBobPhase(kHalfPi),
      m_StarOffset{-25.0f, -25.0f},
      m_bOrderFlagA(false),
      m_pRobber(nullptr),
      m_bOrderFlagB(false),
      m_bBurning(false),
      m_fFireLeft(0.0f),
      m_fFireMaximum(0.0f),
      m_fColourFactor(1.0f),
      m_bWobble(false),
      m_fWobblePhase(0.0f),
      m_fSwingMin(0.0f),
      m_fSwingMax(0.0f),
      m_fSwingPosition(0.0f),
      m_fSwingSpeed(0.0f),
      m_bSwingFlag(false),
      m_fRobberySwingTimer(0.0f),
      m_pBuildPlace(nullptr) {}

cBuild::~cBuild() = default;

// --- kinds and levels -------------------------------------------------------

void cBuild::SetKind(const std::string& kind) {
    m_sKind = kind;
    SetFadeTime(1.0f);
    SetProgressBarOffset(vec2{0.0f, -32.0f});
    m_RepairIcon.Init("icon_repair", ANIMATION_STOPPED, false);
    m_StarIcon.Init("icon_star", ANIMATION_STOPPED, false);
    m_fBobPhase = kHalfPi;
    m_StarOffset = vec2{-25.0f, -25.0f};
    m_Flames.Create(this);
    m_pBuildSmoke = MakeStoppedEffect(this, "build_smoke", "radius=32");
    if (!m_sTag.empty())
        m_iLevel = m_sTag[0] - '0';
    ApplyLevel();
    if (const sProductionKind* row = FindProductionKind(kind)) {
        for (int d = 0; d <= kLastLevel; ++d) {
            AddAnimation(FormatString("%i", d), FormatString("%s%i", row->m_sPrefix, d));
            AddAnimation(FormatString("%i_br", d), FormatString("%s%i_br", row->m_sPrefix, d));
        }
        m_sStartSound = row->m_sStartSound;
        m_RobberIcon.Init("icon_marauder", ANIMATION_LOOP, false);
        m_bOrderFlagA = true;
        m_bOrderFlagB = true;
        m_fFireMaximum = kFireMaximum;
        m_iMaxLevel = GetLevelRules()->GetBuildMaxUp();
        if (m_iLevel > m_iMaxLevel)
            m_iLevel = m_iMaxLevel;
    }
    if (m_iLevel < 0)
        StartAnimation("0_br", ANIMATION_STOPPED);
    else
        StartAnimation(FormatString("%i", m_iLevel), ANIMATION_LOOP);
}

void cBuild::ApplyLevel() {
    SetWorkTime(0.0f);
    m_Price.Clear();
    m_Production.Clear();
    m_fProductionPeriod = 0.0f;
    const sProductionKind* row = FindProductionKind(m_sKind);
    if (row && m_iLevel >= -1 && m_iLevel < kLastLevel)
        m_Price.Set(RESOURCE_WOOD, row->m_aPrices[m_iLevel + 1]);
    if (m_iLevel == -1) {
        SetWorkTime(kBuildSeconds);
    } else if (m_iLevel >= 0 && m_iLevel <= kLastLevel) {
        SetWorkTime(kBuildSeconds);
        m_fProductionPeriod = kPeriods[m_iLevel];
        m_Production.Set(row ? row->m_iResource : RESOURCE_FOOD, kProduction[m_iLevel]);
    }
}

bool cBuild::IsBuilt() { return m_iLevel >= 0; }

bool cBuild::HasBuildFireworks() { return true; }

bool cBuild::IsDestroyable() { return GetLevelRules()->IsBuildDestroyEnabled() && FindProductionKind(m_sKind); }

void cBuild::Enable() { m_bDisabled = false; }

void cBuild::Disable() { m_bDisabled = true; }

void cBuild::AddProducedItem(cGameObject* item) { m_vProducedItems.push_back(item); }

// --- stepping ---------------------------------------------------------------

void cBuild::Update() {
    cGameObject::Update();
    if (m_bDisabled)
        return;
    if (m_pLevel->HasResources(GetPrice())) {
        m_fBobPhase += (m_iLevel < 0 ? 1.5f : 3.5f) / 30.0f;
        if (m_fBobPhase >= kTwoPi)
            m_fBobPhase = 0.0f;
    }
    m_Flames.Update(kTick);
    StepEffect(m_pBuildSmoke.get(), kTick);
    m_fSwingPosition += m_fSwingSpeed / 30.0f;
    if (m_fSwingPosition > 1.0f) {
        m_fSwingPosition = 1.0f;
        m_fSwingSpeed = -m_fSwingSpeed;
    } else if (m_fSwingPosition < 0.0f) {
        m_fSwingPosition = 0.0f;
        m_fSwingSpeed = -m_fSwingSpeed;
    }
    m_fSwingMin *= kSwingDecay;
    m_fSwingMax *= kSwingDecay;
    StepColourFactor(m_fColourFactor, m_bBurning);
    if (IsCutsceneRunning(this) || IsRobbed())
        return;
    if (m_bBurning) {
        if (m_fFireMaximum > 0.0f && m_fFireLeft > 0.0f && NobodyWorks()) {
            m_fFireLeft -= kTick;
            if (m_fFireLeft <= 0.0f) {
                m_fFireLeft = 0.0f;
                BecomeRuin();
            }
        }
    } else if (IsBuilt()) {
        StepProduction();
    }
    if (m_bWobble) {
        m_fWobblePhase += kWobbleStep;
        if (m_fWobblePhase >= kTwoPi)
            m_fWobblePhase = 0.0f;
        SetScale(1.0f + kWobbleSize * std::cos(m_fWobblePhase), 1.0f + kWobbleSize * std::sin(m_fWobblePhase));
    }
}

void cBuild::StepProduction() {
    if (!(m_fProductionPeriod > 0.0f) || m_vProducedItems.empty() || IsItemPresent(m_vProducedItems.front()))
        return;
    m_fProductionTimer -= kTick;
    if (m_fProductionTimer > 0.0f)
        return;
    m_fProductionTimer = m_fProductionPeriod;
    const std::string name = GetProductionItemKind(m_sKind);
    for (cGameObject* item : m_vProducedItems)
        if (!IsItemPresent(item) && !name.empty())
            RenameProducedItem(item, name);
    for (cGameObject* item : m_vProducedItems)
        GetLevelRules()->RespawnItem(item);
}

void cBuild::PayIncome() {
    if (m_bDisabled || IsRobbed() || m_bBurning || !IsBuilt() || !NobodyWorks() || m_Production.IsEmpty())
        return;
    if (cLevelWidget* level = dynamic_cast<cLevelWidget*>(m_pOwner))
        level->AddResources(m_Production);
    if (m_pOwner)
        m_pOwner->AddFloatingText(m_Production.ToText(false), m_pOwner->GetObjectTopCentre(this));
}

int cBuild::Work(float dt) {
    const int result = cGameObject::Work(dt);
    if (IsRobbed()) {
        if (result == WORK_STARTED) {
            m_fRobberySwingTimer = kFirstSwing;
        } else if (result == WORK_RUNNING) {
            m_fRobberySwingTimer += dt;
            if (m_fRobberySwingTimer >= kSwingPeriod) {
                m_fRobberySwingTimer = 0.0f;
                SetSwing();
            }
        }
        return result;
    }
    if (m_bBurning)
        return result;
    switch (result) {
    case WORK_IDLE:
        if (m_pBuildSmoke)
            m_pBuildSmoke->StopEmission();
        break;
    case WORK_RUNNING:
        SetFrame(static_cast<int>(static_cast<float>(GetFrameCount()) * GetWorkProgress()));
        break;
    case WORK_STARTED:
        StartSmoke();
        if (IsBuilt())
            StartAnimation(FormatString("%i_br", m_iLevel + 1), ANIMATION_STOPPED);
        OnMessage(OBJECT_MSG_HOVER_CHANGED, 0);
        break;
    default:
        break;
    }
    return result;
}

void cBuild::StartSmoke() {
    if (!m_pBuildSmoke)
        return;
    m_pBuildSmoke->SetPosition(GetPosition());
    m_pBuildSmoke->StartEmission();
}

// --- messages ---------------------------------------------------------------

int cBuild::OnMessage(int code, intptr_t param) {
    switch (code) {
    case OBJECT_MSG_WORK_DONE:
        SetState(0);
        if (IsRobbed()) {
            // The unit's work drives the robber out: chased off as one
            // served on the road is, it runs home.
            cMan* robber = m_pRobber;
            m_pRobber = nullptr;
            InvalidateReachability();
            if (robber->IsKindOf(OBJECT_TYPE_MARAUDER) || robber->IsKindOf(OBJECT_TYPE_SNAKE))
                robber->OnMessage(OBJECT_MSG_WORK_DONE, 0);
            else
                robber->GoHome();
        } else if (m_bBurning) {
            m_bBurning = false;
            m_Flames.Stop();
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1000);
        } else {
            FinishBuild();
        }
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_BUILD_DONE, reinterpret_cast<intptr_t>(this));
        break;
    case OBJECT_MSG_JOB_CANCELLED:
        if (m_pBuildPlace && m_bDisabled)
            GetLevelRules()->DestroyBuilding(this);
        break;
    case OBJECT_MSG_UNIT_ARRIVED:
        if (m_pBuildPlace) {
            m_pBuildPlace->SetBuilt(true);
            Enable();
        }
        break;
    case OBJECT_MSG_INCOME_TICK:
        PayIncome();
        break;
    default:
        break;
    }
    return cGameObject::OnMessage(code, param);
}

void cBuild::FinishBuild() {
    // A searched ruin stays a ruin: only a raised building counts as built.
    if (m_iLevel < 0 && !IsKindOf(OBJECT_TYPE_GOAF))
        GetLevelRules()->OnBuildingRaised();
    ++m_iLevel;
    if (const sProductionKind* row = FindProductionKind(m_sKind))
        qim::PlaySoundOnce(row->m_sStartSound);
    ApplyLevel();
    StartAnimation(FormatString("%i", m_iLevel), ANIMATION_PING_PONG);
    if (!m_sStartSound.empty())
        qim::PlaySoundOnce(m_sStartSound);
    if (HasBuildFireworks())
        if (cLevelWidget* level = dynamic_cast<cLevelWidget*>(m_pOwner))
            level->GetEffectLayer().AddFireworks(70.0f, vec2{GetPosition().x, GetPosition().y + 60.0f}, 0.65f, "salute",
                                                 0);
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_BUILD);
    if (!m_vProducedItems.empty())
        m_fProductionTimer = IsItemPresent(m_vProducedItems.front()) ? m_fProductionPeriod : 0.0f;
    const sProductionKind* row = FindProductionKind(m_sKind);
    SetBonusWobble(row && GetLevelRules()->IsBonusActive(row->m_iBonus));
    if (IsOnLevel(this, "627"))
        UnlockLevelAchievement("achieve_627");
    if (IsKindOf(OBJECT_TYPE_SEAPORT))
        UnlockLevelAchievement("achieve_005");
}

// --- fire, robbery, tremble -------------------------------------------------

bool cBuild::IsReadyForOrderA() { return !m_bDisabled && m_bOrderFlagA && IsBuilt() && !m_bBurning && NobodyWorks(); }

bool cBuild::IsReadyForOrderB() { return !m_bDisabled && m_bOrderFlagB && IsBuilt() && !m_bBurning && NobodyWorks(); }

bool cBuild::IsRobbed() { return m_pRobber != nullptr; }

void cBuild::SetRobber(cMan* robber) {
    if (m_pRobber)
        m_pRobber->GoHome();
    InvalidateReachability();
    m_pRobber = robber;
}

bool cBuild::IsBurning() { return m_bBurning; }

void cBuild::SetOnFire() {
    SetRobber(nullptr);
    m_fFireLeft = m_fFireMaximum;
    m_bBurning = true;
    m_Flames.Ignite(this);
    qim::PlaySoundOnce("fire_start");
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1000);
    InvalidateReachability();
}

void cBuild::BecomeRuin() {
    m_iLevel = -1;
    ApplyLevel();
    StartAnimation("0_br", ANIMATION_STOPPED);
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_BUILD);
}

void cBuild::OnShakeProgress(float progress) {
    if (!IsBuilt())
        return;
    if (progress == 0.0f) {
        StartAnimation("0_br", ANIMATION_STOPPED);
        StartSmoke();
    }
    SetFrame(static_cast<int>(static_cast<float>(GetFrameCount()) * (1.0f - progress)));
    if (progress >= 1.0f) {
        m_iLevel = -1;
        ApplyLevel();
        if (m_pBuildSmoke)
            m_pBuildSmoke->StopEmission();
    }
}

bool cBuild::SetSwing() {
    m_fSwingMin = -kSwingAngle;
    m_fSwingMax = kSwingAngle;
    m_fSwingSpeed = kSwingSpeed;
    m_fSwingPosition = m_bSwingFlag ? 1.0f : 0.0f;
    m_bSwingFlag = !m_bSwingFlag;
    return m_bSwingFlag;
}

float cBuild::GetSwingAngle() const { return m_fSwingMin + (m_fSwingMax - m_fSwingMin) * m_fSwingPosition; }

void cBuild::SetBonusWobble(bool on) {
    if (on && !m_bWobble)
        if (cWeatherParticles* weather = GetWeatherParticles())
            weather->AddStarSpark(30, GetPosition(), 0xFFFFFFFFu, 16.0f);
    if (!on && m_bWobble)
        SetScale(1.0f, 1.0f);
    m_bWobble = on;
}

// --- orders and hints -------------------------------------------------------

int cBuild::GetActionStatus() {
    if (!m_bBurning && !IsRobbed()) {
        if (IsBuilt() && m_iLevel >= m_iMaxLevel)
            return ACTION_POSSIBLE;
        return cGameObject::GetActionStatus();
    }
    if (m_iOnTheWay > 0 || !NobodyWorks())
        return ACTION_ALL_PLACES_TAKEN;
    return cGameObject::GetActionStatus();
}

ResourceAmounts cBuild::GetPrice() {
    if (!m_bBurning && !IsRobbed())
        return m_Price;
    ResourceAmounts price;
    price.Set(RESOURCE_MONEY, kEmergencyPrice);
    return price;
}

int cBuild::GetNeededUnitType() {
    if (m_bBurning)
        return OBJECT_TYPE_FIREFIGHTER;
    return IsRobbed() ? OBJECT_TYPE_COP : OBJECT_TYPE_WORKER;
}

int cBuild::HitTest(const vec2& point) const {
    cBuild* self = const_cast<cBuild*>(this);
    if (m_bDisabled || !NobodyWorks())
        return 0;
    if (!m_pRobber && !m_bBurning && m_iLevel >= m_iMaxLevel && !self->IsDestroyable())
        return 0;
    return cGameObject::HitTest(point);
}

ResourceAmounts cBuild::GetStock() const {
    const cLevelWidget* level = dynamic_cast<const cLevelWidget*>(m_pOwner);
    return level ? level->GetResources() : ResourceAmounts();
}

std::string cBuild::PriceHint(const char* key) {
    return qim::GetLocalizedText(key) + "\n" + qim::GetLocalizedText("Price") + ": " +
           GetPrice().ToPriceText(GetStock());
}

bool cBuild::GetEmergencyHint(std::string& hint) {
    if (!NobodyWorks())
        hint.clear();
    else if (IsRobbed())
        hint = PriceHint("free_build");
    else if (m_bBurning)
        hint = PriceHint("fire");
    else
        return false;
    return true;
}

std::string cBuild::GetHintText() {
    std::string hint;
    if (GetEmergencyHint(hint))
        return hint;
    if (m_pOwner && m_pOwner->GetHoverCode() >= 2)
        return qim::GetLocalizedText("AddWorker");
    if (IsBuilt())
        return m_iLevel >= m_iMaxLevel ? "" : PriceHint((m_sKind + "_up").c_str());
    return PriceHint(m_sKind.c_str());
}

vec2 cBuild::GetEntryPoint(const vec2& from, const cObject* unit) {
    if (!m_vChildren.empty())
        return cGameObject::GetEntryPoint(from, unit);
    const std::vector<vec2> points = GetHotPoints(kEntryPointId);
    if (points.empty())
        return GetPosition();
    vec2 best = points.front();
    for (const vec2& p : points)
        if (Distance(p, from) < Distance(best, from))
            best = p;
    return best;
}
