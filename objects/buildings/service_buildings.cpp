/*
 * Builds the service buildings on one shared base: each class's DescribeKind returns its looks and
 * price, and cBase::SetKind turns them into level, animations, icon and first repair cost. The
 * classes differ mainly in those looks, with overrides where one draws, docks vehicles or reports
 * finished work in its own way. The unit count, set through SetUnitCount, drives the row of icons
 * and also decides whether the den may raid. The blink and the den's timer count down by one fixed
 * tick per Update.
 */
#include "objects/buildings/service_buildings.h"

#include <cmath>

#include "engine/text_dictionary.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "objects/units/marauder.h"
#include "scene/level_widget.h"
#include "scene/node.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kPi = 3.1415927f;

// Money is optional and comes last because only the radar asks for it; the other kinds cost wood
// or nothing.
sBaseLooks Looks(const std::string& sprite, const std::string& broken, const std::string& stored,
                 const std::string& key, const std::string& icon, bool built, int32_t wood, int32_t money = 0) {
    sBaseLooks looks;
    looks.m_sSprite = sprite;
    looks.m_sBrokenSprite = broken;
    looks.m_sStoredKind = stored;
    looks.m_sNameKey = key;
    looks.m_sUnitIcon = icon;
    looks.m_bStartsBuilt = built;
    looks.m_BuildPrice.Set(RESOURCE_WOOD, wood);
    looks.m_BuildPrice.Set(RESOURCE_MONEY, money);
    return looks;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0 to 10
// and one starting at 10 fail on 10 < 10.
bool Overlaps(const sRectF& a, const sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

// The type id is checked first, so the cast is tried only on objects that answer to the shared
// service id.
cBase* AsBase(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_SERVICE_BASE) ? dynamic_cast<cBase*>(object) : nullptr;
}

// --- the shared service building ------------------------------------------

cBase::cBase(cBaseWidget* owner) : cBuild(owner), m_iUnitCount(0), m_fBlinkTimer(kBlinkSeconds), m_bBlink(false) {}

cBase::~cBase() = default;

// Answering to the shared id beside the building's own type is what lets AsBase recognise it.
bool cBase::IsKindOf(int type) const { return type == OBJECT_TYPE_SERVICE_BASE || cBuild::IsKindOf(type); }

void cBase::SetKind(const std::string& kind) {
    const sBaseLooks looks = DescribeKind(kind);
    // A building that starts as a ruin keeps the level it already has; only one that starts built
    // is moved to 0 here.
    if (looks.m_bStartsBuilt)
        m_iLevel = 0;
    m_iMaxLevel = 0;
    m_sNameKey = looks.m_sNameKey;
    if (!looks.m_sBrokenSprite.empty())
        AddAnimation("0_br", looks.m_sBrokenSprite);
    AddAnimation("0", looks.m_sSprite);
    if (!looks.m_sUnitIcon.empty())
        m_RobberIcon.Init(looks.m_sUnitIcon, ANIMATION_STOPPED, false);
    cBuild::SetKind(looks.m_sStoredKind);
    // The price is written last because ApplyLevel empties m_Price; an ApplyLevel call after this
    // loop would wipe the cost of the first repair.
    for (int i = 0; i < looks.m_BuildPrice.GetCount(); ++i)
        m_Price.Set(i, looks.m_BuildPrice.Get(i));
}

void cBase::ApplyLevel() {
    SetWorkTime(kRepairSeconds);
    m_Price.Clear();
    m_Production.Clear();
}

bool cBase::IsReadyForOrderA() { return false; }

// The highlight follows a cosine of the time left. It starts at 4 pi seconds, where cos(17 pi) =
// -1 gives 0, and ends at cos(pi) = -1, again 0, so the glow begins and ends dark after eight full
// pulses. A cutscene holds the timer where it is.
void cBase::Update() {
    cBuild::Update();
    if (IsCutsceneRunning(this) || !m_bBlink)
        return;
    if (m_fBlinkTimer > 0.0f) {
        SetHighlight((std::cos(4.0f * m_fBlinkTimer + kPi) + 1.0f) / 2.0f);
        m_fBlinkTimer -= kTick;
    } else {
        SetHighlight(0.0f);
    }
}

// An emergency hint wins even over a built building's empty hint; the price shows only while the
// building is a ruin.
std::string cBase::GetHintText() {
    std::string hint;
    if (GetEmergencyHint(hint))
        return hint;
    if (IsBuilt())
        return "";
    return PriceHint(m_sNameKey.c_str());
}

// Lays the icons in a row centred on the building, each half a frame wide. With 3 units, a frame
// 40 wide and p.x = 100, w is 20 and the left edges are 70, 90 and 110, so the row spans 70 to
// 130. The bottom of the row lies at p.y.
sRectF cBase::GetUnitIconRect(int i) {
    if (i < 0 || i >= m_iUnitCount)
        return sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    const sRectF frame = m_RobberIcon.GetFrameRect(m_RobberIcon.m_Animation.m_iFrame, vec2{0.0f, 0.0f});
    const float w = frame.width / 2.0f;
    const float h = frame.height;
    const sRectF r = GetRect(-1);
    const vec2 p = ScreenPoint(vec2{GetPosition().x, r.y + r.height});
    return sRectF{p.x - static_cast<float>(m_iUnitCount) * w / 2.0f + static_cast<float>(i) * w, p.y - h, w, h};
}

void cBase::DrawUnitIcons() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch || !m_RobberIcon.m_Info.m_pTexture)
        return;
    const sRectF frame = m_RobberIcon.GetFrameRect(m_RobberIcon.m_Animation.m_iFrame, vec2{0.0f, 0.0f});
    // The icon is drawn by its pivot: place the pivot where the centre goes.
    const vec2 pivot{-frame.x, -frame.y};
    for (int i = 0; i < m_iUnitCount; ++i) {
        const sRectF r = GetUnitIconRect(i);
        // The whole frame is centred on its slot, though the slot is only half as wide, so
        // neighbouring frames can overlap. With a frame 40 wide starting at x = -10 and a centre
        // of 80, the icon is drawn at 80 - 20 + 10 = 70 and covers 60 to 100.
        const vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        m_RobberIcon.Draw(batch,
                          vec2{centre.x - frame.width / 2.0f + pivot.x, centre.y - frame.height / 2.0f + pivot.y},
                          0xFFFFFFFFu);
    }
}

void cBase::DrawOverlay() {
    cBuild::DrawOverlay();
    // These three docking buildings get the common overlay but no row of unit icons.
    if (IsKindOf(OBJECT_TYPE_SEAPORT) || IsKindOf(OBJECT_TYPE_GARAGE) || IsKindOf(OBJECT_TYPE_LIFTBASE))
        return;
    DrawUnitIcons();
}

// --- worker base ------------------------------------------------------------

sBaseLooks cWorkerBase::DescribeKind(const std::string& kind) {
    const char* sprite = kind == "small" ? "base2" : kind == "new" ? "base1" : "base0";
    return Looks(sprite, "", kind, "", "icon_head", true, 0);
}

// Of the classes here only the worker base sets m_bBlink, so the pulse in cBase::Update is its
// alone.
void cWorkerBase::SetKind(const std::string& kind) {
    cBase::SetKind(kind);
    m_Flag.Init("base_flag", ANIMATION_LOOP, false);
    m_bBlink = true;
}

void cWorkerBase::Update() {
    cBase::Update();
    m_Flag.m_Animation.Advance(kTick);
}

// On level 626 the unit icons are drawn here, with the building itself, and DrawOverlay then does
// nothing, so they do not appear twice. A disabled base shows neither flag nor icons from this
// method.
void cWorkerBase::Draw() {
    cBuild::Draw();
    if (m_bDisabled)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (batch)
        m_Flag.Draw(batch, GetPosition(), GetColor());
    if (IsOnLevel(this, "626"))
        DrawUnitIcons();
}

void cWorkerBase::DrawOverlay() {
    if (!IsOnLevel(this, "626"))
        cBase::DrawOverlay();
}

// --- the plain services -----------------------------------------------------

sBaseLooks cFireStation::DescribeKind(const std::string& kind) {
    return Looks("firestation", "firestation_br", kind, "firestation", "icon_firefighter", false, 60);
}

sBaseLooks cHospital::DescribeKind(const std::string& kind) {
    if (kind == "small")
        return Looks("base3", "", kind, "hospital", "icon_medic", true, 100);
    return Looks("hospital", "hospital_br", kind, "hospital", "icon_medic", false, 100);
}

sBaseLooks cPoliceStation::DescribeKind(const std::string& kind) {
    return Looks("police", "police_br", kind, "police", "icon_police", false, 80);
}

// --- docking ---------------------------------------------------------------

vec2 cDockingBase::GetEntryPoint(const vec2& from, const cObject* unit) {
    // The unit must be of the docking type and have a name; the first child node with the same
    // name is its berth. Any other unit, or a vehicle without a matching node, uses the general
    // entry point.
    if (unit && unit->IsKindOf(GetVehicleType()) && !unit->GetName().empty())
        for (cNode* child : m_vChildren)
            if (child->GetName() == unit->GetName())
                return child->GetPosition();
    return cGameObject::GetEntryPoint(from, unit);
}

int cSeaport::GetVehicleType() const { return OBJECT_TYPE_BOAT; }
// The kind passed in is ignored and "seaport" is stored whatever the level asked for; the garage,
// kennel and crane base do likewise.
sBaseLooks cSeaport::DescribeKind(const std::string&) {
    return Looks("seaport", "seaport_br", "seaport", "seaport", "icon_man", false, 80);
}

int cGarage::GetVehicleType() const { return OBJECT_TYPE_OFFROAD; }
sBaseLooks cGarage::DescribeKind(const std::string&) {
    return Looks("garage0", "garage0_br", "garage", "garage", "icon_man", false, 80);
}
// Finished work makes the level recount its garage tasks; the message goes on to the base in
// either case, so the base's own handling is kept.
int cGarage::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE && m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_GARAGE);
    return cBase::OnMessage(code, param);
}

int cLiftbase::GetVehicleType() const { return OBJECT_TYPE_LIFT; }
sBaseLooks cLiftbase::DescribeKind(const std::string& kind) {
    // The plain kind "liftbase" maps to the first sprite. Any other kind is itself the sprite
    // name, and its ruin is that name with "_br" added, so both pictures must exist under the
    // kind.
    if (kind == "liftbase")
        return Looks("lift_base_0", "lift_base_0_br", kind, "liftbase", "icon_man", false, 80);
    return Looks(kind, kind + "_br", kind, "liftbase", "icon_man", false, 80);
}
int cLiftbase::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE && m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_LIFTBASE);
    return cBase::OnMessage(code, param);
}

int cKennel::GetVehicleType() const { return OBJECT_TYPE_RESCUE_DOG; }
sBaseLooks cKennel::DescribeKind(const std::string&) {
    return Looks("kennel0", "kennel0_br", "kennel", "kennel", "icon_dog", false, 80);
}
void cKennel::DrawOverlay() {
    // On level 616 the icons appear only while an action is possible, and the common overlay is
    // left out as well.
    if (!IsOnLevel(this, "616")) {
        cBase::DrawOverlay();
        return;
    }
    if (GetActionStatus() == ACTION_POSSIBLE)
        DrawUnitIcons();
}

int cCraneBase::GetVehicleType() const { return OBJECT_TYPE_CRANE; }
sBaseLooks cCraneBase::DescribeKind(const std::string&) {
    return Looks("cranebase0", "cranebase0_br", "cranebase", "cranebase", "icon_man", false, 80);
}

// --- the den ----------------------------------------------------------------

sBaseLooks cDen::DescribeKind(const std::string& kind) { return Looks("base0", "", kind, "", "", true, 0); }

void cDen::SetKind(const std::string& kind) {
    cBase::SetKind(kind);
    // The data is the raid interval in seconds and has to be set before the kind. The timer then
    // starts full; with data still 0 here and set later, the first raid would come on the first
    // Update that gets past the checks.
    m_fSpawnTimer = static_cast<float>(m_iData);
}

void cDen::Update() {
    cBase::Update();
    // Data 0 turns raids off. While any of these conditions holds, the timer stands still and
    // keeps its remaining time.
    if (IsCutsceneRunning(this) || IsOwnerInEditor() || m_iData == 0 || m_iUnitCount <= 0)
        return;
    m_fSpawnTimer -= kTick;
    if (m_fSpawnTimer > 0.0f)
        return;
    // The timer is refilled before the raid, so an attempt that finds no marauder or no target
    // waits a full interval too.
    m_fSpawnTimer = static_cast<float>(m_iData);
    Raid();
}

// Sends out the first marauder that is at home and whose rectangle overlaps this den, which keeps
// a den from using marauders housed elsewhere.
void cDen::Raid() {
    cLevelWidget* level = dynamic_cast<cLevelWidget*>(m_pOwner);
    if (!level)
        return;
    const sRectF den = GetRect(-1);
    for (cObject* object : level->FindObjectsByType(OBJECT_TYPE_MARAUDER, -1)) {
        cMan* marauder = AsMan(object);
        if (!marauder || marauder->GetState() != UNIT_AT_HOME || !Overlaps(marauder->GetRect(-1), den))
            continue;
        cGameObject* found = nullptr;
        // Only buildings that answer IsReadyForOrderA are accepted, so service buildings, which
        // return false there, are not chosen. When found stays null, the marauder is not sent.
        level->FindPathToNearest(
            marauder, &found, OBJECT_TYPE_BUILD, false, false,
            [](cGameObject* candidate) {
                cBuild* building = AsBuild(candidate);
                return building && building->IsReadyForOrderA();
            },
            -1, false);
        cHostileUnit* raider = dynamic_cast<cHostileUnit*>(marauder);
        if (found && raider)
            raider->GoRob(AsBuild(found));
        // One marauder is tried per raid; if it has no target, the others are not asked.
        return;
    }
}

// The den is invisible in play and cannot be hit. The editor calls cObject::Draw directly, because
// the den's own Draw is empty.
void cDen::Draw() {}
void cDen::DrawEditor() { cObject::Draw(); }
void cDen::DrawOverlay() {}
int cDen::HitTest(const vec2&) const { return 0; }

// --- finish base and airport ----------------------------------------------

sBaseLooks cFinishBase::DescribeKind(const std::string& kind) {
    return Looks("finish_base0", "", kind, "", "", true, 0);
}
// Hidden and not clickable in play, yet visible in the editor, in the same way as the den.
void cFinishBase::Draw() {}
void cFinishBase::DrawEditor() { cObject::Draw(); }
int cFinishBase::HitTest(const vec2&) const { return 0; }

sBaseLooks cAirport::DescribeKind(const std::string& kind) {
    if (kind == "radar")
        return Looks("radar0", "radar0_br", kind, "radar_station", "", false, 150, 150);
    return Looks("airport0", "airport0_br", kind, "airport_base", "", false, 80);
}
void cAirport::SetKind(const std::string& kind) {
    m_iMaxLevel = 0;
    cBase::SetKind(kind);
    // Set again so that the limit is 0 whatever the base calls did with it.
    m_iMaxLevel = 0;
}
int cAirport::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE) {
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_AIRPORT);
        // Repairing the radar on level 669 also informs the level rules and earns the achievement;
        // every other airport repair only triggers the recount.
        if (IsOnLevel(this, "669") && m_sKind == "radar") {
            GetLevelRules()->SetRadarRepaired();
            UnlockLevelAchievement("achieve_669");
        }
    }
    return cBase::OnMessage(code, param);
}
