/*
 * Works out the pace of a service unit, registers its looks under a name prefix and reacts to its
 * way home. The speed is multiplied out afresh on each call, so a change in either factor counts
 * from the next call on.
 */
#include "objects/emergency_unit.h"

#include "objects/shop_coefficients.h"

namespace {

const float kServiceSpeed = 170.0f;
const float kServeSeconds = 5.0f;
const int kDirections = 8;

} // namespace

cEmergencyUnit::cEmergencyUnit(cBaseWidget* owner, int32_t baseType) : cMan(owner) {
    SetWorkTime(kServeSeconds);
    m_iBaseType = baseType;
}

// With the bonus at 1.6 and a shop factor of 1, the 170 becomes 272.
float cEmergencyUnit::GetSpeed() { return kServiceSpeed * GetBonusCoeff(SHOP_SERVICE_SPEED) * GetBonusFactor(); }

void cEmergencyUnit::AddServiceLooks(const std::string& prefix, bool waitsOnRoof) {
    std::vector<int32_t> waits{UNIT_HOMELESS};
    if (waitsOnRoof)
        waits.push_back(UNIT_ON_ROOF);
    for (int32_t state : {UNIT_WAITING, UNIT_AWAIT_HELICOPTER, UNIT_AWAIT_OFFROAD, UNIT_AWAIT_LIFT,
                          UNIT_AWAIT_RESCUE_DOG})
        waits.push_back(state);
    for (int32_t state : waits) {
        // The numbers add up to 1 within a state: 0.5 + 0.25 + 0.25 here, 0.8 + 0.2 for the
        // illness.
        AddStateAnimation(state, prefix + "_idle0", 0.5f);
        AddStateAnimation(state, prefix + "_idle1", 0.25f);
        AddStateAnimation(state, prefix + "_idle2", 0.25f);
    }
    AddStateAnimation(UNIT_ILL, prefix + "_ill", 0.8f);
    AddStateAnimation(UNIT_ILL, prefix + "_ill_alert", 0.2f);
    AddStateAnimation(UNIT_SINKING, prefix + "_sink", 1.0f);
    AddStateAnimation(UNIT_SINKING_AWAIT_RESCUE_DOG, prefix + "_sink", 1.0f);
    AddNumberedAnimations("run", prefix + "_run", kDirections);
    SetAnimation(prefix + "_idle0");
}

void cEmergencyUnit::ReactToHomeward(int newState) {
    if (newState == UNIT_AT_HOME && m_pLevelWidget)
        m_pLevelWidget->InvalidateReachability();
    if (newState == UNIT_RETURNING)
        m_iCargoType = 0;
}
