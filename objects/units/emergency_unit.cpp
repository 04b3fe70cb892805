/*
 * Gives emergency units their pace and base type, with homeward reactions that a subclass calls
 * after the base state change.
 */
#include "objects/units/emergency_unit.h"

#include "objects/buildings/shop_coefficients.h"

namespace {

const float kServiceSpeed = 170.0f;
const float kServeSeconds = 5.0f;

} // namespace

cEmergencyUnit::cEmergencyUnit(cBaseWidget* owner, int32_t baseType) : cMan(owner) {
    SetWorkTime(kServeSeconds);
    m_iBaseType = baseType;
}

float cEmergencyUnit::GetSpeed() { return kServiceSpeed * GetBonusCoeff(SHOP_SERVICE_SPEED) * GetBonusFactor(); }

void cEmergencyUnit::ReactToHomeward(int newState) {
    if (newState == UNIT_AT_HOME && m_pLevelWidget)
        m_pLevelWidget->InvalidateReachability();
    // CanTakeOrder refuses a returning unit while this is not 0.
    if (newState == UNIT_RETURNING)
        m_iCargoType = 0;
}
