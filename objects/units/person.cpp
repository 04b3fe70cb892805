/*
 * Gives a civilian its looks and bends the state flow of cMan where a person or a level needs it.
 * A homeless person takes the name of a numbered spot, and that name is what keeps others off it.
 * On the roof levels name, tag and attached node act together: a named person walks to the
 * gathering node when worked on, gets its tag as a walk ends, and UpdateState then turns waiting
 * into being on the roof. Boarding is decided in UpdateState too, from the person's data and the
 * level.
 */
#include "objects/units/person.h"

#include "app/format_string.h"
#include "objects/level_rules.h"
#include "objects/units/crowd.h"
#include "objects/units/figure_looks.h"
#include "scene/node.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const float kServeSeconds = 5.0f;
const float kPersonSpeed = 170.0f;
const float kRadius = 24.0f;
const int kSpotCount = 11;
const int32_t kCrowdBoarding = 628;
const int32_t kPlaneBoarding = 404;

struct sLook {
    const char* m_sPrefix;
    bool m_bFemale;
    const char* m_sHappy;
};

// By the draw: above 0.8, above 0.5, above 0.3, the rest.
const sLook kLooks[] = {
    {"man", false, "man_idle1"},
    {"man1", false, "man1_idle1"},
    {"wman", true, "wman_idle1"},
    {"wman1", true, "wman1_idle2"},
};

// The tests are strict and run downwards, so 0.8 itself gives the second look, 0.4 the third and
// 0.3 the last.
const sLook& LookFor(float r) {
    if (r > 0.8f)
        return kLooks[0];
    if (r > 0.5f)
        return kLooks[1];
    if (r > 0.3f)
        return kLooks[2];
    return kLooks[3];
}

// The level's crowd has this person among its members.
bool IsCrowdMember(cBaseWidget* level, cObject* person) {
    if (!level)
        return false;
    const ObjectList crowds = level->FindObjectsByType(OBJECT_TYPE_CROWD, -1);
    // Just the first crowd found is asked; a level without one, or a failed cast, counts as no
    // membership.
    cCrowd* crowd = crowds.empty() ? nullptr : dynamic_cast<cCrowd*>(crowds.front());
    return crowd && crowd->IsMember(person);
}

} // namespace

cPerson::cPerson(cBaseWidget* owner) : tTyped(owner) {
    SetWorkTime(kServeSeconds);
    m_iBaseType = OBJECT_TYPE_WORKER_BASE;
}

void cPerson::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    const sLook& look = LookFor(DrawChance());
    const std::string prefix = look.m_sPrefix;
    AddFigureLooks(*this, prefix, true);
    AddAnimation("happy", look.m_sHappy);
    if (look.m_bFemale)
        SetFemaleVoice(true);
}

bool cPerson::IsRoofLevelPerson() const {
    return !m_sName.empty() && (IsOnLevel(this, "614") || IsOnLevel(this, "631"));
}

float cPerson::GetRadius() { return kRadius; }

float cPerson::GetSpeed() { return kPersonSpeed * GetBonusFactor(); }

bool cPerson::IsOnDuty() { return IsRoofLevelPerson() ? false : cMan::IsOnDuty(); }

std::vector<int32_t> cPerson::GetRoadNodes() {
    // Without an attached node the base answer is used; otherwise the first child decides.
    if (m_vChildren.empty() || !m_vChildren.front() || !m_pLevelWidget)
        return cMan::GetRoadNodes();
    return std::vector<int32_t>(1, m_pLevelWidget->GetNearestRoadPoint(m_vChildren.front()->GetPosition()));
}

// --- home and waiting spots ---------------------------------------------------

bool cPerson::GoHome() {
    if (m_iState == UNIT_HOMELESS && GoToFreeSpot())
        return true;
    return cMan::GoHome();
}

// A spot is taken when some person bears its name: with node_person0 and node_person1 in use, the
// third try settles on node_person2. The numbering must have no gaps, since the first missing node
// ends the search. A free spot that can't be reached ends it as well, and GoHome then falls back
// to cMan.
bool cPerson::GoToFreeSpot() {
    if (!m_pOwner || !m_pLevelWidget)
        return false;
    for (int i = 0; i < kSpotCount; ++i) {
        const std::string name = FormatString("node_person%i", i);
        const ObjectList spots = m_pOwner->FindObjectsByName(name, -1);
        if (spots.empty())
            return false;
        bool taken = false;
        for (cObject* person : m_pOwner->FindObjectsByType(OBJECT_TYPE_PERSON, -1))
            taken = taken || person->GetName() == name;
        if (taken)
            continue;
        const PointList path = m_pLevelWidget->FindPathToPoint(this, spots.front()->GetPosition(), false, false);
        if (path.empty())
            return false;
        // Named before it sets off, so the spot is already reserved while the person is still
        // walking.
        SetName(name);
        SendTo(path, LevelJobHandle());
        return true;
    }
    return false;
}

// --- being served -------------------------------------------------------------

int cPerson::Work(float amount) {
    if (!IsRoofLevelPerson())
        return cGameObject::Work(amount);
    switch (m_iState) {
    case UNIT_ON_ROOF: {
        const ObjectList gathering = m_pOwner->FindObjectsByName("node_person", -1);
        const PointList path =
            !gathering.empty() && m_pLevelWidget
                ? m_pLevelWidget->FindPathToPoint(this, gathering.front()->GetPosition(), false, false)
                : PointList();
        // With no gathering node, or no way to it, the person is served where it stands by the
        // base work.
        if (path.empty())
            return cGameObject::Work(amount);
        SendTo(path, LevelJobHandle());
        return WORK_RUNNING;
    }
    case UNIT_GOING_OUT:
        // Still on its way, so the work is reported as running whatever the amount.
        return WORK_RUNNING;
    default:
        OnMessage(OBJECT_MSG_WORK_DONE, 0);
        return WORK_IDLE;
    }
}

// --- states -------------------------------------------------------------------

void cPerson::UpdateState() {
    if (m_iState == UNIT_WAITING && m_sTag == "roof") {
        SetState(UNIT_ON_ROOF);
        InvalidateReachability();
    }
    // A walker finishes its walk before boarding, and one already carried is not set to
    // UNIT_CARRIED again on every tick.
    const bool walkingOrAboard = m_iState == UNIT_GOING_OUT || m_iState == UNIT_CARRIED;
    if (GetData() == kCrowdBoarding && (IsOnLevel(this, "659") || IsOnLevel(this, "628")) && !walkingOrAboard &&
        IsCrowdMember(m_pOwner, this))
        SetState(UNIT_CARRIED);
    else if (GetData() == kPlaneBoarding && (IsOnLevel(this, "621") || IsOnLevel(this, "669")) && !walkingOrAboard)
        SetState(UNIT_CARRIED);
    cMan::UpdateState();
}

int cPerson::OnStateChanged(int oldState, int newState) {
    // The nodes forget this person too: one left pointing at it would reach
    // a deleted person when the level is cleared.
    if (newState == UNIT_CARRIED)
        DetachAllChildren();
    if (IsRoofLevelPerson()) {
        if (oldState == UNIT_GOING_OUT && newState != UNIT_GOING_OUT) {
            m_sTag = "roof";
            if (m_vChildren.empty() && m_pOwner) {
                // The node becomes the first child, the one GetRoadNodes uses to find the person's
                // road point.
                const ObjectList gathering = m_pOwner->FindObjectsByName("node_person", -1);
                if (!gathering.empty() && gathering.front()->IsKindOf(OBJECT_TYPE_NODE))
                    AttachChild(static_cast<cNode*>(gathering.front()));
            }
        }
        if (newState == UNIT_CARRIED) {
            // With the name gone IsRoofLevelPerson turns false, so the roof rules stop applying
            // once the person is aboard.
            SetName("");
            UnlockLevelAchievement("achieve_018");
            return cMan::OnStateChanged(oldState, newState);
        }
    }
    // At home a person is simply safe: no count, no cargo, no cheer.
    if (newState == UNIT_AT_HOME)
        return 0;
    return cMan::OnStateChanged(oldState, newState);
}
