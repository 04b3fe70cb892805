/*
 * Supplies the fallback answers for the level's rules and holds the pointer to the installed ones.
 * Objects ask through GetLevelRules, which picks the installed rules or the default at each call,
 * so a pointer kept from an earlier call may be out of date. Many defaults do nothing or return a
 * constant, but respawning, tearing down and refunding do real work, which an override has to
 * repeat or call.
 */
#include "objects/level_rules.h"

#include "app/middle.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/build_site.h"
#include "objects/item_side.h"
#include "scene/level_widget.h"

namespace {

cLevelRules g_DefaultRules;
cLevelRules* g_pRules = nullptr;

const int32_t kDefaultBuildMaxUp = 2;

} // namespace

cLevelRules::~cLevelRules() = default;

bool cLevelRules::IsBonusActive(int32_t) { return false; }

void cLevelRules::AddBarriersLeft(int32_t) {}

int32_t cLevelRules::GetBuildMaxUp() { return kDefaultBuildMaxUp; }

bool cLevelRules::IsBuildDestroyEnabled() { return true; }

void cLevelRules::OnBuildingRaised() {}

// Null, an object without an item side and an item already present are all left alone.
void cLevelRules::RespawnItem(cGameObject* item) {
    cItemSide* side = AsItemSide(item);
    if (side && !side->IsPresent())
        side->SetPresent(true);
}

cGameObject* cLevelRules::DestroyBuilding(cGameObject* building) { return TearDownBuilding(AsBuild(building)); }

void cLevelRules::RefundResources(cLevelWidget* level, const ResourceAmounts& amounts) {
    if (!level || amounts.IsEmpty())
        return;
    // The sums are built in a copy and stored with one call: a stock of 50 and a refund of 20 give
    // 70. The recount is posted after that, so it sees the new stock.
    ResourceAmounts stock = level->GetResources();
    for (int i = 0; i < amounts.GetCount(); ++i)
        stock.Set(i, stock.Get(i) + amounts.Get(i));
    level->SetResources(stock);
    level->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ITEM);
}

cGameObject* cLevelRules::GetBuildMenuTarget() { return nullptr; }

bool cLevelRules::IsTutorialTextShown() { return false; }

bool LosingCountdownsRun(const cLevelWidget* level) {
    return !level || (!level->IsWaitingForFirstOrder() && !GetLevelRules()->IsTutorialTextShown());
}

void cLevelRules::SetRadarRepaired() {}

void cLevelRules::StartBonus(int32_t, cGameObject*) {}

void cLevelRules::SetFailText(const std::string&) {}

void cLevelRules::ClearBonfireKeptBurning() {}

int cLevelRules::AddLightSpot(float, const std::string&, const qim::vec2&, int32_t) { return -1; }

void cLevelRules::SetLightSpotEnabled(int, bool) {}

void cLevelRules::OnPlaneLanded() {}
bool cLevelRules::IsRadarRepaired() { return false; }
ResourceAmounts cLevelRules::GetResourcesForTrain() { return ResourceAmounts(); }
void cLevelRules::AddDirtyWater(int32_t) {}

cLevelRules* GetLevelRules() { return g_pRules ? g_pRules : &g_DefaultRules; }

// Only the pointer is kept. Rules must be taken off with null before they are destroyed, or
// GetLevelRules would return a dangling pointer.
void SetLevelRules(cLevelRules* rules) { g_pRules = rules; }

bool IsOnLevel(const cObject* object, const char* name) {
    const cBaseWidget* owner = object ? object->GetOwner() : nullptr;
    return owner && owner->GetLevelName() == name;
}

bool IsCutsceneRunning(const cObject* object) {
    const cBaseWidget* owner = object ? object->GetOwner() : nullptr;
    return owner && owner->GetPlayFlags() != 0;
}

void UnlockLevelAchievement(const char* id) {
    if (g_pMiddle)
        g_pMiddle->UnlockAchievement(id);
}

LightSpotList& cLevelRules::GetLightSpots() {
    // Built on the first call and shared by all rules that do not override this, so it outlives
    // any single level.
    static LightSpotList s_Lights;
    return s_Lights;
}
