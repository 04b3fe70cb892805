/*
 * Gives vehicles their drawing, ordering and homecoming behaviour on top of the unit class, and
 * adds a layer that passes dust calls on to one effect object. A person aboard is held by a plain
 * pointer, which a delivery clears. Pausing and resuming act on the emitters alone, while the wish
 * for dust is kept apart, so a resume brings dust back where it is still wanted.
 */
#include "objects/vehicles/vehicle.h"

#include "objects/effects/fire_effects.h"
#include "scene/scene_widget.h"

using qim::vec2;

cVehicle::cVehicle(cBaseWidget* owner) : cMan(owner), m_pCarried(nullptr) {}

void cVehicle::DrawEditor() { DrawTransformed(); }

vec2 cVehicle::GetSortPoint() const {
    const qim::sRectF rect = GetRect(-1);
    return vec2{rect.x + rect.width / 2.0f, rect.y};
}

bool cVehicle::CanTakeOrder() { return m_iState != UNIT_RETURNING && cMan::CanTakeOrder(); }

// With no match function set, a vehicle at home is not shown.
bool cVehicle::IsShownAtHome() { return m_iState != UNIT_AT_HOME || (m_pIsBaseMatch && m_pIsBaseMatch(m_pHome)); }

void cVehicle::DrawVehicle() {
    DrawAfterimages();
    DrawTransformed();
}

bool cVehicle::DeliverCarried(const char* tag) {
    cMan* person = m_pCarried;
    // Cleared before the person is sent off, so a second call finds nobody and returns false.
    m_pCarried = nullptr;
    if (!person)
        return false;
    if (m_pHome)
        person->SetPosition(m_pHome->GetPosition());
    person->GoHome();
    person->ClearAfterimages();
    if (tag)
        person->SetTag(tag);
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
    return true;
}

cGameObject* cVehicle::GetJobObject() const {
    // The job is held weakly: once it is gone elsewhere, the lock gives null instead of a dangling
    // pointer.
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    return job ? job->m_pObject : nullptr;
}

// --- dust -------------------------------------------------------------------

cDustVehicle::cDustVehicle(cBaseWidget* owner) : cVehicle(owner) {}

cDustVehicle::~cDustVehicle() = default;

void cDustVehicle::SetDustColor(uint32_t color) { m_Dust.SetColor(color); }

void cDustVehicle::SetDustEmission(bool on) { m_Dust.SetEmission(on); }

bool cDustVehicle::IsDustEmitting() { return m_Dust.IsEmitting(); }

void cDustVehicle::CreateDust(const std::string& info, const std::string& options) {
    m_Dust.Create(this, info, options);
}

void cDustVehicle::StepDust(const vec2& at) { m_Dust.Step(at, kTickSeconds); }

void cDustVehicle::RenderDust() { m_Dust.Render(this); }

void cDustVehicle::ResumeDust() {
    if (m_Dust.IsEmitting() && m_Dust.Get())
        m_Dust.Get()->StartEmission();
}

void cDustVehicle::PauseDust() {
    if (m_Dust.Get())
        m_Dust.Get()->StopEmission();
}
