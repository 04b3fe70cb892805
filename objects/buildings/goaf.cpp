/*
 * Runs the search of a ruin from price to find. ApplyLevel sets time and bone price while the
 * level is -1, Work follows the base class's work to its end, and Release turns m_iData into a
 * person or an empty mark. Release also writes GOAF_SEARCHED into that same field, which
 * CheckAchievements counts, so it has to run first.
 */
#include "objects/buildings/goaf.h"

#include "engine/sound_manager.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "scene/node.h"
#include "scene/scene_widget.h"

namespace {

const int32_t kWreckBone = 80;
const int32_t kRuinBone = 40;

} // namespace

cGoaf::cGoaf(cBaseWidget* owner) : tTyped(owner), m_bEmpty(false) {}

void cGoaf::SetKind(const std::string& kind) {
    AddAnimation("0_br", kind + "_br");
    AddAnimation("0", kind);
    cBuild::SetKind(kind);
    m_RepairIcon.Init("icon_exclamation", ANIMATION_STOPPED, false);
    // Searched once: nothing to upgrade afterwards.
    m_iMaxLevel = 0;
    m_bEmpty = false;
}

int cGoaf::GetNeededUnitType() { return OBJECT_TYPE_RESCUE_DOG; }

// A ruin holding nobody gets no fireworks, unless its name is "lvl600".
bool cGoaf::HasBuildFireworks() { return m_iData != 0 || m_sName == "lvl600"; }

void cGoaf::ApplyLevel() {
    if (m_iLevel != -1)
        return;
    SetWorkTime(kSearchSeconds);
    m_Price.Clear();
    m_Price.Set(RESOURCE_BONE, IsPlaneWreck() ? kWreckBone : kRuinBone);
}

int cGoaf::Work(float dt) {
    const int result = cBuild::Work(dt);
    // Other results go straight back to the caller, so the steps below run only once the base
    // returns WORK_IDLE.
    if (result != WORK_IDLE)
        return result;
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_GOAF);
    if (IsOnLevel(this, "650")) {
        // One wreck of either kind with a nonzero state is enough to hold the achievement back;
        // other ruins are ignored.
        bool allSearched = true;
        for (cObject* ruin : m_pOwner->FindObjectsByType(OBJECT_TYPE_GOAF, -1)) {
            const std::string kind = ruin->GetKind();
            if ((kind == "goaf_8" || kind == "goaf_9") && ruin->GetState() != 0)
                allSearched = false;
        }
        if (allSearched)
            UnlockLevelAchievement("achieve_650");
    }
    Release();
    CheckAchievements();
    return WORK_IDLE;
}

// An empty ruin keeps data 0, so it never counts as a find. Data already at GOAF_SEARCHED leaves
// early, so a repeated call makes no second person.
void cGoaf::Release() {
    if (m_iData == GOAF_NOBODY) {
        m_bEmpty = true;
        return;
    }
    if (m_iData != GOAF_PERSON && m_iData != GOAF_SICK_PERSON)
        return;
    cObject* made = m_pOwner ? m_pOwner->CreateObject(OBJECT_TYPE_PERSON, 0) : nullptr;
    cMan* person = AsMan(made);
    if (person) {
        if (m_iData == GOAF_PERSON) {
            person->SetKind("");
            person->SetPosition(GetPosition());
            person->GoHome();
        } else {
            person->SetTag("sick");
            person->SetKind("");
            // The sick person waits at the first attached node, or at the ruin itself when it has
            // none.
            person->SetPosition(m_vChildren.empty() ? GetPosition() : m_vChildren.front()->GetPosition());
            person->SetState(UNIT_ILL);
        }
    }
    m_iData = GOAF_SEARCHED;
}

void cGoaf::CheckAchievements() {
    if (!m_pOwner)
        return;
    int searched = 0;
    for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_GOAF, -1)) {
        cBuild* ruin = AsBuild(object);
        if (ruin && ruin->GetLevelNumber() >= 0 && ruin->GetData() == GOAF_SEARCHED)
            ++searched;
    }
    // Equality makes the fifth find ask for the achievement, while a sixth no longer does.
    if (searched == kSearchesFor009)
        UnlockLevelAchievement("achieve_009");
}

void cGoaf::SetOnFire() {
    m_Flames.Ignite(this);
    qim::PlaySoundOnce("fire_start");
}
