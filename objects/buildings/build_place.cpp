/*
 * Runs an empty plot: its fire, its hint and price, its clicks and its picture. Three flags,
 * built, occupied and burning, together with the work time left and the open build menu, decide
 * what each method answers. SetOnFire raises the burning flag, which turns the plot into a paid
 * job for a firefighter; the work-done message or SetBuilt leads to PutOut, which clears it. The
 * linked items are kept here to be handed to the building placed on the plot.
 */
#include "objects/buildings/build_place.h"

#include <cmath>

#include "engine/game.h"
#include "engine/gui.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/build.h"
#include "objects/level_rules.h"
#include "scene/level_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
// Money charged for sending a firefighter to a burning plot.
const int32_t kEmergencyPrice = 100;
const uint32_t kFirePointId = 0xFFFF0000u;
const uint32_t kDebugLine = 0xff0000ffu;
const char* const kBuildMenu = "build";

float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

} // namespace

cBuildPlace* AsBuildPlace(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_BUILD_PLACE) ? dynamic_cast<cBuildPlace*>(object) : nullptr;
}

cBuildPlace::cBuildPlace(cBaseWidget* owner)
    : tTyped(owner),
      m_bBuilt(false),
      m_bOccupied(false),
      m_bBurning(false),
      m_fColourFactor(1.0f),
      m_pBuilding(nullptr) {}

cBuildPlace::~cBuildPlace() = default;

// The kind is stored but does not choose the picture, so an empty kind works too. The work time
// set here is the time it takes to put out a fire.
void cBuildPlace::SetKind(const std::string& kind) {
    m_sKind = kind;
    m_Flames.Create(this);
    SetWorkTime(kFireWorkSeconds);
    AddAnimation("life", "build_place");
    SetAnimation("life");
}

void cBuildPlace::AddLinkedItem(cGameObject* item) { m_vLinkedItems.push_back(item); }

void cBuildPlace::SetItemsResource(const std::string& name) {
    for (cGameObject* item : m_vLinkedItems)
        RenameProducedItem(item, name);
}

// Compares with the plot held by the level rules, so at most one plot at a time answers true.
bool cBuildPlace::IsMenuOpenOnThis() const { return GetLevelRules()->GetBuildMenuTarget() == this; }

bool cBuildPlace::IsFreeForBuilding() {
    return !m_bBuilt && !m_bOccupied && !m_bBurning && !(m_fWorkTimeLeft > 0.0f) && !IsMenuOpenOnThis();
}

void cBuildPlace::SetBuilt(bool built) {
    m_bBuilt = built;
    if (built && m_bBurning)
        PutOut();
}

// The colour factor is stepped with or without a fire, so that the tint can follow the burning
// flag both ways.
void cBuildPlace::Update() {
    cGameObject::Update();
    m_Flames.Update(kTick);
    StepColourFactor(m_fColourFactor, m_bBurning);
}

// --- fire -------------------------------------------------------------------

bool cBuildPlace::IsBurning() { return m_bBurning; }

// The build menu is closed first if it is open for this plot, because a burning plot is not free
// for building. Without a game or a GUI that step is skipped and the fire still starts.
void cBuildPlace::SetOnFire() {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (IsMenuOpenOnThis() && gui && gui->IsWindowShown(kBuildMenu))
        gui->SendMessage(kBuildMenu, qim::WMSG_CLOSE, 0, 0);
    m_bBurning = true;
    m_Flames.Ignite(this);
    qim::PlaySoundOnce("fire_start");
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1000);
    InvalidateReachability();
}

// Shared by the end of a firefighter's work and by SetBuilt. The tasks are recounted through a
// posted event, as at the start of the fire.
void cBuildPlace::PutOut() {
    m_bBurning = false;
    m_Flames.Stop();
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, 1000);
}

int cBuildPlace::OnMessage(int code, intptr_t param) {
    // Finished work counts as putting out the fire when there is one; the base class gets the
    // message in either case.
    if (code == OBJECT_MSG_WORK_DONE && m_bBurning)
        PutOut();
    return cGameObject::OnMessage(code, param);
}

// --- orders and hints -------------------------------------------------------

ResourceAmounts cBuildPlace::GetPrice() {
    // Stays empty without a fire: choosing a building on the plot costs nothing by itself.
    ResourceAmounts price;
    if (m_bBurning)
        price.Set(RESOURCE_MONEY, kEmergencyPrice);
    return price;
}

int cBuildPlace::GetNeededUnitType() { return m_bBurning ? OBJECT_TYPE_FIREFIGHTER : OBJECT_TYPE_WORKER; }

// A fire takes a single crew: one unit on its way or at work is enough to refuse further orders.
int cBuildPlace::GetActionStatus() {
    if (m_bBurning && (m_iOnTheWay > 0 || m_fWorkTimeLeft > 0.0f))
        return ACTION_ALL_PLACES_TAKEN;
    return cGameObject::GetActionStatus();
}

std::string cBuildPlace::GetHintText() {
    // No hint while the work runs, whether or not the plot burns.
    if (m_fWorkTimeLeft > 0.0f)
        return "";
    if (m_bBurning) {
        // The stock goes into the price text along with the price; on a scene that is not a level
        // an empty stock stands in.
        const cLevelWidget* level = dynamic_cast<const cLevelWidget*>(m_pOwner);
        const ResourceAmounts stock = level ? level->GetResources() : ResourceAmounts();
        return qim::GetLocalizedText("fire") + "\n" + qim::GetLocalizedText("Price") + ": " +
               GetPrice().ToPriceText(stock);
    }
    return qim::GetLocalizedText("build_place");
}

// A built or occupied plot leaves the click to its building, so this test comes before the fire. A
// burning plot uses the base hit test, while a free one accepts its whole rectangle without the
// edges: with x 100 and width 50, a point at 100 misses and one at 101 can hit.
int cBuildPlace::HitTest(const vec2& point) const {
    if (m_bBuilt || m_bOccupied)
        return 0;
    if (m_bBurning)
        return cGameObject::HitTest(point);
    if (IsMenuOpenOnThis())
        return 0;
    const sRectF r = GetRect(-1);
    return point.x > r.x && point.x < r.x + r.width && point.y > r.y && point.y < r.y + r.height ? 1 : 0;
}

vec2 cBuildPlace::GetEntryPoint(const vec2& from, const cObject* unit) {
    // Picks the fire point nearest to where the firefighter comes from. The comparison is strict,
    // so on a tie the earlier point stays: distances 40, 25, 25 give the second. Other units, or a
    // picture without such points, use the base entry point.
    if (unit && unit->IsKindOf(OBJECT_TYPE_FIREFIGHTER)) {
        const std::vector<vec2> points = GetHotPoints(kFirePointId);
        if (!points.empty()) {
            vec2 best = points.front();
            for (const vec2& p : points)
                if (Distance(p, from) < Distance(best, from))
                    best = p;
            return best;
        }
    }
    return cGameObject::GetEntryPoint(from, unit);
}

// --- drawing ----------------------------------------------------------------

uint32_t cBuildPlace::GetColor() const { return ScaleColour(cGameObject::GetColor(), m_fColourFactor); }

// An occupied plot is still drawn until it is built, since the disabled building on it draws
// nothing yet.
void cBuildPlace::Draw() {
    if (m_bBuilt)
        return;
    cGameObject::Draw();
    m_Flames.Render(this);
}

void cBuildPlace::DrawDebug() {
    cGameObject::DrawDebug();
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    for (cGameObject* item : m_vLinkedItems)
        batch->AddLine(sRectF{0.0f, 0.0f, 0.0f, 0.0f}, item->GetPosition(), GetPosition(), 1.0f, kDebugLine);
}
