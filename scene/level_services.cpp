/*
 * Gives the answers of a scene that is no level: queries return zero, false or null and requests
 * do nothing, so game objects can ask without checking which scene they stand in.
 */
#include "scene/level_services.h"

cLevelServices::~cLevelServices() = default;

int cLevelServices::GetUnitAvailability(cGameObject*) { return 0; }

bool cLevelServices::HasResources(const ResourceAmounts&) { return false; }

bool cLevelServices::IsSpecialRulesLevel() { return false; }

bool cLevelServices::IsNightActive() { return false; }

bool cLevelServices::IsObjectLit(cGameObject*) { return false; }

void cLevelServices::ShowObjectHint(cGameObject*, const std::string&, float) {}

void cLevelServices::SetHintPopupText(HintPopupHandle, const std::string&) {}

void cLevelServices::HideHintPopup(HintPopupHandle) {}

void cLevelServices::DrawProgressBar(const qim::vec2&, float) {}

const cSprite* cLevelServices::GetUnitIconSprite() { return nullptr; }

cLevelServices* GetDefaultLevelServices() {
    // Made on the first call and shared by all callers, which must not delete it.
    static cLevelServices services;
    return &services;
}
