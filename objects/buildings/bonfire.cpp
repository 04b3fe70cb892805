#include "objects/buildings/bonfire.h"

#include <algorithm>
#include <cmath>

#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/effects/fire_effects.h"
#include "objects/effects/level_effects.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "scene/level_widget.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kDefaultLightSize = 300.0f;
const float kWarmingFast = 0.0026666666f;
const float kWarmingSlow = 0.0006f;
const float kBlendSpeed = 0.8f;
const int32_t kLightColour = 0xc08020;
const uint32_t kLightCircleColour = 0x3cc000c0u;
const int kLightCircleSegments = 32;
const float kTwoPi = 6.2831855f;

cLevelWidget* LevelOf(const cObject* object) {
    return object ? dynamic_cast<cLevelWidget*>(object->GetOwner()) : nullptr;
}

void SetEmitting(cParticleEffect* effect, bool on) {
    if (!effect)
        return;
    if (on)
        effect->StartEmission();
    else
        effect->StopEmission();
}

} // namespace

cBonfire::cBonfire(cBaseWidget* owner)
    : tTyped(owner),
      m_fLightSize(kDefaultLightSize),
      m_fWoodDebt(0.0f),
      m_fBurnRate(1.0f),
      m_iWarningMarker(-1),
      m_fTemperature(1.0f),
      m_iDependantCount(0),
      m_bNobodyAtRisk(false),
      m_bLightSource(false),
      m_iLightSpot(-1),
      m_bLit(false) {}

cBonfire::~cBonfire() {
    if (m_iWarningMarker >= 0)
        GetLevelEffects()->m_Highlights.Stop(m_iWarningMarker);
}

void cBonfire::SetKind(const std::string&) {
    cGameObject::SetKind("bonfire");
    AddAnimation("life", "bonfire");
    SetAnimation("life");
    m_fLightSize = kDefaultLightSize;
    m_fBurnRate = 1.0f;
    const vec2 at = GetPosition();
    m_pSmoke = MakeStoppedEffect(this, "smoke", "");
    m_pFire = MakeStoppedEffect(this, "fire", "");
    for (cParticleEffect* effect : {m_pSmoke.get(), m_pFire.get()})
        if (effect)
            effect->SetPosition(at);
    m_Thermometer.Setup("thermo1_big", 785.0575f, 688.0f, "thermo1_small", 512.0f, 350.0f);
    m_Thermometer.m_fValue = 0.5f;
    // Both skins beside the fire: the warning swells it in place.
    m_Thermometer.PlaceAt(vec2{at.x + 35.0f, at.y});
    if (m_iData != 0) {
        m_bLightSource = true;
        m_fLightSize = static_cast<float>(m_iData);
        m_iLightSpot = GetLevelRules()->AddLightSpot(m_fLightSize, "effect_fire", at, kLightColour);
    }
    SetState(0);
}

void cBonfire::Light() {
    m_bLit = true;
    SetEmitting(m_pFire.get(), true);
    SetEmitting(m_pSmoke.get(), true);
    if (m_bLightSource)
        GetLevelRules()->SetLightSpotEnabled(m_iLightSpot, true);
}

void cBonfire::Extinguish() {
    SetState(0);
    m_bLit = false;
    SetEmitting(m_pFire.get(), false);
    SetEmitting(m_pSmoke.get(), false);
    m_iArrived = 0;
    m_bWorking = false;
    if (m_bLightSource)
        GetLevelRules()->SetLightSpotEnabled(m_iLightSpot, false);
}

void cBonfire::ReleaseFeeder() { m_iArrived = 0; }

int cBonfire::Work(float) {
    if (m_iArrived <= 0)
        return WORK_IDLE;
    if (!m_bWorking) {
        m_bWorking = true;
        Light();
        return WORK_STARTED;
    }
    // The fire burns by the level's clock: a quicker feeder (a shop bonus)
    // must not burn more than a wood a second.
    m_fWorkTimeLeft += kTick;
    if (m_fWorkTimeLeft < 1.0f)
        return WORK_RUNNING;
    m_fWorkTimeLeft = 0.0f;
    m_fWoodDebt += m_fBurnRate;
    if (m_fWoodDebt >= 1.0f) {
        const float whole = std::floor(m_fWoodDebt);
        m_fWoodDebt -= whole;
        ResourceAmounts wood;
        wood.Set(RESOURCE_WOOD, static_cast<int32_t>(whole));
        cLevelWidget* level = LevelOf(this);
        if (!level || !level->HasResources(wood)) {
            m_iArrived = 0;
            return WORK_IDLE;
        }
        level->SpendResources(wood);
        // From the top of the fire's own picture: a fixed rise put it over
        // whatever stands behind a small fire.
        level->AddFloatingText("-" + wood.ToText(false), level->GetObjectTopCentre(this));
    }
    return WORK_RUNNING;
}

void cBonfire::CollectDependants() {
    if (m_bLightSource || m_bNobodyAtRisk || !m_vDependants.empty() || !m_pOwner)
        return;
    for (cObject* object : m_pOwner->FindObjectsKindOf(OBJECT_TYPE_MAN, -1))
        if (cMan* unit = AsMan(object))
            if (object->GetName() == "bonfire")
                m_vDependants.push_back(unit);
    m_iDependantCount = static_cast<int32_t>(m_vDependants.size());
    if (m_vDependants.empty())
        m_bNobodyAtRisk = true;
}

void cBonfire::Update() {
    cGameObject::Update();
    CollectDependants();
    m_Thermometer.StepBlend(kTick);
    if (m_bWorking) {
        if (m_iArrived <= 0 && m_bLit) {
            m_bWorking = false;
            Extinguish();
            GetLevelRules()->ClearBonfireKeptBurning();
        }
        m_fTemperature += m_fTemperature < kColdTemperature ? kWarmingFast : kWarmingSlow;
        m_fTemperature = std::min(m_fTemperature, 1.0f);
    } else if (!m_bLightSource) {
        const cLevelWidget* level = LevelOf(this);
        if (level && LosingCountdownsRun(level)) {
            m_fTemperature -= kCooling / GetBonusCoeff(SHOP_BONFIRE_BURNING);
            if (!m_bNobodyAtRisk)
                m_bNobodyAtRisk = std::all_of(m_vDependants.begin(), m_vDependants.end(),
                                              [](cMan* unit) { return unit->IsOnDuty(); });
            if (m_fTemperature < 0.0f && !m_bNobodyAtRisk) {
                GetLevelRules()->SetFailText("GameOver_PeopleFreezed");
                m_fTemperature = 0.0f;
            }
        }
    }
    if (!m_bLightSource)
        StepWarning();
    StepEffect(m_pFire.get(), kTick);
    StepEffect(m_pSmoke.get(), kTick);
}

void cBonfire::StepWarning() {
    m_Thermometer.m_fValue = std::max(m_Thermometer.m_fMinimum, std::min(m_Thermometer.m_fMaximum, m_fTemperature));
    HighlightPulseList& markers = GetLevelEffects()->m_Highlights;
    if (!m_bNobodyAtRisk && m_fTemperature < kColdTemperature && m_iWarningMarker < 0) {
        m_Thermometer.m_fBlendSpeed = kBlendSpeed;
        const vec2 at = GetPosition();
        m_iWarningMarker = markers.Add("highlight", 0, at.x, at.y);
        qim::PlaySoundOnce("temperature_start");
        qim::PlaySoundOnce("thermometer_fly");
    } else if ((m_fTemperature >= kColdTemperature || m_bNobodyAtRisk) && m_iWarningMarker >= 0) {
        m_Thermometer.m_fBlendSpeed = -kBlendSpeed;
        markers.Stop(m_iWarningMarker);
        m_iWarningMarker = -1;
    }
}

int cBonfire::GetActionStatus() { return m_bLit ? ACTION_POSSIBLE : cGameObject::GetActionStatus(); }

ResourceAmounts cBonfire::GetPrice() {
    ResourceAmounts wood;
    wood.Set(RESOURCE_WOOD, 1);
    return wood;
}

std::string cBonfire::GetHintText() {
    if (m_bLit)
        return qim::GetLocalizedText("stop_bonfire");
    std::string text = qim::GetLocalizedText(m_sKind);
    const ResourceAmounts price = GetPrice();
    if (!price.IsEmpty())
        text += "\n" + qim::GetLocalizedText("Price") + ": " + price.ToText(true);
    return text;
}

int cBonfire::GetNeededUnitType() { return OBJECT_TYPE_WORKER; }

void cBonfire::Draw() {
    cGameObject::Draw();
    RenderEffect(this, m_pSmoke.get());
    RenderEffect(this, m_pFire.get());
}

void cBonfire::DrawEditor() {
    Draw();
    qim::cRenderBatch* batch = GetBatch();
    if (!m_bLightSource || !batch || !m_pOwner || !m_pOwner->IsSelected(this))
        return;
    const vec2 at = GetPosition();
    const float r = GetLightRadius();
    const qim::sRectF whole = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < kLightCircleSegments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / kLightCircleSegments;
        const float b = kTwoPi * static_cast<float>(i + 1) / kLightCircleSegments;
        batch->AddLine(whole, vec2{at.x + r * std::cos(a), at.y + r * std::sin(a)},
                       vec2{at.x + r * std::cos(b), at.y + r * std::sin(b)}, 1.0f, kLightCircleColour);
    }
}

void cBonfire::DrawOverlay() {
    cGameObject::DrawOverlay();
    // Only a fire that people depend on shows how warm it is.
    if (m_bLightSource || m_vDependants.empty())
        return;
    if (qim::cRenderBatch* batch = GetBatch())
        m_Thermometer.Draw(batch, m_pOwner);
}
