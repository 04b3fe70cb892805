/*
 * Turns a kind name into a pickup's picture, price, yield, work time and spark, then runs that
 * pickup on the level. SetKind wipes what the previous kind left before it fills in the new one,
 * and the flags it sets steer the drawing, the hit test, the unit that is needed and the work.
 * Work ends by clearing the present flag; the object itself lives on, so SetPresent can bring it
 * back later.
 */
#include "objects/item.h"

#include <cmath>

#include "app/middle_services.h"
#include "engine/text_dictionary.h"
#include "scene/level_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kTwoPi = 6.2831855f;
const float kPi = 3.1415927f;
const float kCargoWorkSeconds = 3.0f;
const int32_t kCargoGasPrice = 80;
const float kSparkFirstMax = 15.0f;
const float kSparkPeriod = 10.0f;
const float kSparkSpread = 5.0f;

// A backward search from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Text(const char* key) { return qim::GetLocalizedText(key); }

ResourceAmounts Amount(int kind, int32_t amount) {
    ResourceAmounts amounts;
    amounts.Set(kind, amount);
    return amounts;
}

// A pile of one resource: its sizes share the resource and differ in
// picture, yield and spark.
struct PileRow {
    const char* m_sKind; // "food1" is the same as "food"
    int m_iResource;
    const char* m_sSprite;
    const char* m_sBigSprite;
    vec2 m_Spark;
    vec2 m_BigSpark;
};

// Ground piles, vehicle cargo and ItemKinds all read these rows, so one more row brings five more
// kinds: three sizes and two vehicle loads.
const PileRow kPiles[] = {
    {"food", RESOURCE_FOOD, "food", "food_big", {5.0f, 0.0f}, {9.0f, -2.0f}},
    {"wood", RESOURCE_WOOD, "wood", "wood_big", {15.0f, 13.0f}, {0.0f, -4.0f}},
    {"money", RESOURCE_MONEY, "money", "money_big", {15.0f, 10.0f}, {-5.0f, 5.0f}},
    {"gas", RESOURCE_GAS, "gas", "gas_big", {-3.0f, 8.0f}, {5.0f, 10.0f}},
    {"bone", RESOURCE_BONE, "boneres", "boneres_big", {5.0f, 0.0f}, {9.0f, -2.0f}},
};

// The big picture of a resource named by its pile kind; null for others.
const PileRow* FindPile(const std::string& resource) {
    for (const PileRow& row : kPiles)
        if (resource == row.m_sKind)
            return &row;
    return nullptr;
}

} // namespace

// Five piles in three sizes give 15 names and two vehicles with five loads give 10; with dynamite,
// the two boat loads and "find" that makes 29.
std::vector<std::string> ItemKinds() {
    std::vector<std::string> kinds;
    for (const PileRow& pile : kPiles)
        for (const char* size : {"0", "1", "2"})
            kinds.push_back(pile.m_sKind + std::string(size));
    kinds.push_back("dynamite");
    kinds.push_back("boat_wood");
    kinds.push_back("boat_food");
    for (const char* vehicle : {"offroad_", "heli_"})
        for (const PileRow& pile : kPiles)
            kinds.push_back(vehicle + std::string(pile.m_sKind));
    kinds.push_back("find");
    return kinds;
}

// Null and objects of another type id are turned away before the cast is tried.
cItem* AsItem(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_ITEM) ? dynamic_cast<cItem*>(object) : nullptr;
}

// Dividing by 32768 keeps 1 out of reach: a draw of 32767 gives about 0.99997.
float PickupChance() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

std::string PickupHintText(const cObject* object, const std::string& kind, const ResourceAmounts& price,
                           const ResourceAmounts& profit) {
    std::string text = qim::GetLocalizedText(kind);
    if (!price.IsEmpty()) {
        // An object that is null or not owned by a level has its price set against an empty stock.
        const cLevelWidget* level = object ? dynamic_cast<const cLevelWidget*>(object->GetOwner()) : nullptr;
        text += "\n" + Text("Price") + ": " + price.ToPriceText(level ? level->GetResources() : ResourceAmounts());
    }
    if (!profit.IsEmpty())
        text += "\n" + Text("Profit") + ": " + profit.ToText(true);
    return text;
}

cItem::cItem(cBaseWidget* owner)
    : tTyped(owner),
      m_iPresent(1),
      m_bFloating(false),
      m_bFish(false),
      m_fBobPhase(0.0f),
      m_bOffroadCargo(false),
      m_bHelicopterCargo(false),
      m_bHasSpark(false),
      m_SparkOffset{0.0f, 0.0f},
      m_fSparkTimer(0.0f),
      m_pTargetBarrier(nullptr) {
    // Two draws, the bob phase first and then the wait for the first spark, which is under 15
    // seconds. They keep items made together from swaying and flashing in step.
    m_fBobPhase = PickupChance() * kTwoPi;
    m_Spark.Init("item_spark", ANIMATION_STOPPED, false);
    m_fSparkTimer = PickupChance() * kSparkFirstMax;
}

cItem::~cItem() = default;

// Presence, the bob phase, the spark timer and the barrier are not reset here, so a new kind does
// not by this step bring back a taken item.
void cItem::ResetKind() {
    m_Price = ResourceAmounts();
    m_Profit = ResourceAmounts();
    m_bFloating = false;
    m_bFish = false;
    m_bOffroadCargo = false;
    m_bHelicopterCargo = false;
    m_bHasSpark = false;
    m_SparkOffset = vec2{0.0f, 0.0f};
    SetWorkTime(0.0f);
    SetProgressBarOffset(vec2{0.0f, 0.0f});
}

void cItem::SetKind(const std::string& kind) {
    cGameObject::SetKind(kind);
    ResetKind();
    const auto sparkAt = [this](const vec2& offset) {
        m_bHasSpark = true;
        m_SparkOffset = offset;
    };
    const auto cargo = [this, &sparkAt](const char* sprite, int resource, int32_t amount) {
        AddAnimation("life", sprite);
        m_Profit = Amount(resource, amount);
        m_Price = Amount(RESOURCE_GAS, kCargoGasPrice);
        SetWorkTime(kCargoWorkSeconds);
        SetProgressBarOffset(vec2{0.0f, -48.0f});
        // The boat kinds set the floating flag before they call this, which is how their load goes
        // without a spark. Setting it afterwards would give them one.
        if (!m_bFloating)
            sparkAt(vec2{0.0f, -4.0f});
    };
    // Only a last character of 0, 1 or 2 is split off: "wood2" becomes stem "wood" and size "2",
    // while "boat_wood" stays whole. The check for an empty kind is needed because size() - 1
    // would wrap around and substr would throw.
    const std::string size = kind.empty() ? std::string() : kind.substr(kind.size() - 1);
    const std::string stem = size == "0" || size == "1" || size == "2" ? kind.substr(0, kind.size() - 1) : kind;
    if (const PileRow* pile = FindPile(stem)) {
        if (size == "0") {
            AddAnimation("life", "icon_error");
            m_Profit = Amount(pile->m_iResource, 10);
        } else if (size == "2") {
            AddAnimation("life", pile->m_sBigSprite);
            m_Profit = Amount(pile->m_iResource, 40);
            sparkAt(pile->m_BigSpark);
        } else {
            AddAnimation("life", pile->m_sSprite);
            m_Profit = Amount(pile->m_iResource, 20);
            sparkAt(pile->m_Spark);
        }
    } else if (kind == "dynamite") {
        AddAnimation("life", "dynamite");
    } else if (kind == "boat_wood") {
        m_bFloating = true;
        cargo("boat_wood", RESOURCE_WOOD, 80);
    } else if (kind == "boat_food") {
        m_bFloating = true;
        m_bFish = true;
        cargo("boat_fish_idle", RESOURCE_FOOD, 80);
        AddAnimation("life1", "boat_fish_action0");
        AddAnimation("life2", "boat_fish_action1");
    } else if (StartsWith(kind, "offroad_") || StartsWith(kind, "heli_")) {
        // The resource is what follows the first underscore: "heli_gas" finds the "gas" row and
        // yields 40 with its big picture. A name without a row sets neither the vehicle flag nor
        // the cargo.
        if (const PileRow* fetched = FindPile(kind.substr(kind.find('_') + 1))) {
            (StartsWith(kind, "heli_") ? m_bHelicopterCargo : m_bOffroadCargo) = true;
            cargo(fetched->m_sBigSprite, fetched->m_iResource, 40);
        }
    } else if (StartsWith(kind, "find")) {
        AddAnimation("life", kind);
    }
    // The fish plays once so that the end of its animation reaches OnMessage, which picks the next
    // one; the other kinds loop.
    StartAnimation("life", m_bFish ? ANIMATION_ONCE : ANIMATION_LOOP);
}

void cItem::Update() {
    cGameObject::Update();
    // Cleared on every tick while the item is gone, so a value set in the meantime does not last
    // until it reappears.
    if (!m_iPresent)
        m_iArrived = 0;
    m_Spark.m_Animation.Advance(kTick);
    m_fSparkTimer -= kTick;
    if (m_fSparkTimer <= 0.0f) {
        // The next spark comes 10 to 15 seconds later. The timer also runs for taken items and for
        // those without a spark, so they draw from the generator too.
        m_fSparkTimer = kSparkPeriod + kSparkSpread * PickupChance();
        m_Spark.m_Animation.Reset(true, ANIMATION_ONCE);
    }
    if (m_bFloating && !m_bFish) {
        m_fBobPhase += kTick;
        // The waves below use 3 and 4 times the phase, whole multiples, so they have the same
        // values at two pi as at 0 and the wrap shows no jump.
        if (m_fBobPhase >= kTwoPi)
            m_fBobPhase = 0.0f;
        SetAngle(std::cos(4.0f * m_fBobPhase) * kPi / 40.0f);
        SetDrawOffset(vec2{std::cos(3.0f * m_fBobPhase), 2.0f * std::sin(4.0f * m_fBobPhase)});
    }
}

void cItem::Draw() {
    if (!m_iPresent && !IsOwnerInEditor())
        return;
    // Update gives a tilt and an offset only to floating cargo that is not the fish, and this
    // branch draws it with them.
    if (m_bFloating && !m_bFish)
        DrawTransformed();
    else
        cGameObject::Draw();
    qim::cRenderBatch* batch = GetBatch();
    // A spark shows only while it plays; at rest it waits for its timer.
    if (m_bHasSpark && batch && m_Spark.m_Animation.m_iMode != ANIMATION_STOPPED) {
        const vec2 at = GetPosition();
        m_Spark.Draw(batch, vec2{at.x + m_SparkOffset.x, at.y + m_SparkOffset.y}, GetColor());
    }
}

int cItem::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_ANIMATION_ENDED && m_bFish) {
        const float r = PickupChance();
        // Above 0.8 plays "life2", above 0.6 "life1", the rest "life": about 20, 20 and 60
        // percent. A draw of 0.7 plays "life1". Playing it once brings the next end message, which
        // keeps the chain going.
        StartAnimation(r > 0.8f ? "life2" : r > 0.6f ? "life1" : "life", ANIMATION_ONCE);
    }
    return cGameObject::OnMessage(code, param);
}

int cItem::HitTest(const vec2& point) const {
    if (!m_iPresent)
        return 0;
    if (!m_bFloating)
        return cGameObject::HitTest(point);
    // GetClickRect is not const though it only works out a box from the position, hence the cast.
    // A point exactly on the edge misses.
    const sRectF r = const_cast<cItem*>(this)->GetClickRect();
    return point.x > r.x && point.x < r.x + r.width && point.y > r.y && point.y < r.y + r.height ? 1 : 0;
}

sRectF cItem::GetClickRect() {
    const vec2 p = GetPosition();
    // A box 72 wide and 48 high centred on the item: at (100, 200) it spans x 64 to 136 and y 176
    // to 224.
    return sRectF{p.x - kRadius, p.y - 24.0f, 2.0f * kRadius, 48.0f};
}

std::string cItem::GetHintText() { return PickupHintText(this, m_sKind, m_Price, m_Profit); }

int cItem::GetNeededUnitType() {
    if (m_bOffroadCargo)
        return OBJECT_TYPE_OFFROAD;
    if (m_bHelicopterCargo)
        return OBJECT_TYPE_HELICOPTER;
    if (m_bFloating)
        return OBJECT_TYPE_BOAT;
    return OBJECT_TYPE_WORKER;
}

int cItem::Work(float dt) {
    int result = WORK_IDLE;
    if (m_bFloating || m_bOffroadCargo)
        result = cGameObject::Work(dt);
    // WORK_IDLE means finished here. A pile or dynamite starts with it and is taken on the first
    // call, while a boat's cargo stays as long as the base class returns anything else.
    if (result != WORK_IDLE)
        return result;
    m_iPresent = 0;
    // Posted after the present flag is cleared, so a recount finds the item gone.
    if (StartsWith(m_sKind, "find") && m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ITEM);
    return WORK_IDLE;
}
