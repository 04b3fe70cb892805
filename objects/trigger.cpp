/*
 * Turns positions into enter and leave events for a circle. On each play tick Update measures
 * every watched unit against the radius and compares the result with m_vInsiders, the memory of
 * the tick before; a difference changes that list and calls OnEnter or OnLeave. These virtual
 * hooks switch the dust of off-road vehicles on and off. Drawing happens in the editor alone.
 */
#include "objects/trigger.h"

#include <algorithm>

#include "app/sprite_lookup.h"
#include "objects/vehicles/vehicle.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const int32_t kDefaultRadius = 72;
const int32_t kTriggerLayer = 3;
const int kDiscSegments = 32;
const float kFullTurn = 6.2831855f;
const uint32_t kDiscColour = 0xc0c000c0u;
const uint32_t kSnowDust = 0xffffffffu;
const uint32_t kEarthDust = 0xffc26a25u;

// The data set's own levels whose track is brown earth; their names all
// begin with 6, so the rule of first characters below never picks them.
bool IsEarthDustLevel(const std::string& name) { return name == "648"; }

// The dust's colour by the first character of the level's name, or by the
// data set's level.
uint32_t DustColour(const cBaseWidget* level) {
    const std::string name = level ? level->GetLevelName() : std::string();
    if (name.empty())
        return 0;
    if (IsEarthDustLevel(name))
        return kEarthDust;
    // For example, "412" gives the snow colour, "105" the earth colour and "305" gives 0.
    return name[0] == '4' ? kSnowDust : name[0] == '1' ? kEarthDust : 0;
}

} // namespace

cTrigger::cTrigger(cBaseWidget* owner) : tTyped(owner) {
    m_iData = kDefaultRadius;
    m_iLayer = kTriggerLayer;
}

cTrigger::~cTrigger() = default;

// The limits apply on reading, so the stored data may lie outside them: 10 reads as 24 and 2000 as
// 1366.
float cTrigger::GetRadius() const { return static_cast<float>(std::min(std::max(m_iData, kMinRadius), kMaxRadius)); }

sRectF cTrigger::GetRect(int) const {
    const float r = GetRadius();
    return sRectF{m_Position.x - r, m_Position.y - r, 2.0f * r, 2.0f * r};
}

void cTrigger::GetQuad(vec2 out[4], int) const {
    const sRectF rect = GetRect(-1);
    out[0] = vec2{rect.x, rect.y};
    out[1] = vec2{rect.x + rect.width, rect.y};
    out[2] = vec2{rect.x + rect.width, rect.y + rect.height};
    out[3] = vec2{rect.x, rect.y + rect.height};
}

void cTrigger::Update() {
    cObject::Update();
    if (!m_pOwner || !m_pOwner->IsPlayMode())
        return;
    // The search repeats each play tick while it finds nobody; once the list holds a unit it is
    // not filled again.
    if (m_vWatched.empty())
        m_vWatched = m_pOwner->FindObjectsKindOf(OBJECT_TYPE_MAN, OBJECT_LAYER_UNITS);
    const float r = GetRadius();
    for (cObject* unit : m_vWatched) {
        // Squared lengths avoid a root: with radius 72 the limit is 5184, and a unit exactly on
        // the rim is inside.
        const bool inside = vec2::Subtract(unit->GetPosition(), m_Position).LengthSquared() <= r * r;
        auto it = std::find(m_vInsiders.begin(), m_vInsiders.end(), unit);
        if (inside && it == m_vInsiders.end()) {
            // The list changes before the hook runs, so GetInsiders already includes the unit
            // inside OnEnter and no longer holds it inside OnLeave.
            m_vInsiders.push_back(unit);
            OnEnter(unit);
        } else if (!inside && it != m_vInsiders.end()) {
            m_vInsiders.erase(it);
            OnLeave(unit);
        }
    }
}

void cTrigger::UpdateFrame(float) {}

void cTrigger::Draw() {}

void cTrigger::DrawEditor() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    batch->AddSector(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f}, m_Position, GetRadius(), kDiscSegments, 0.0f, kFullTurn,
                     kDiscColour);
    DrawTextCentered(batch, "Trigger", m_Position.x, m_Position.y);
}

void cTrigger::OnEnter(cObject* unit) {
    if (!unit->IsKindOf(OBJECT_TYPE_OFFROAD))
        return;
    if (cDustVehicle* car = dynamic_cast<cDustVehicle*>(unit)) {
        // The colour is worked out anew at each entry, and emission is switched on even when it is
        // 0.
        car->SetDustColor(DustColour(m_pOwner));
        car->SetDustEmission(true);
    }
}

void cTrigger::OnLeave(cObject* unit) {
    if (!unit->IsKindOf(OBJECT_TYPE_OFFROAD))
        return;
    if (cDustVehicle* car = dynamic_cast<cDustVehicle*>(unit))
        car->SetDustEmission(false);
}
