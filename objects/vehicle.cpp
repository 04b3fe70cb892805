/*
 * Common ground for vehicles that carry a person, with a variant that trails dust. A derived
 * vehicle puts the person into m_pCarried, and DeliverCarried later hands them over at the home
 * and empties the pointer. The dust variant pairs one effect with m_bDust, which remembers whether
 * dust is wanted. Pausing and resuming act on the effect and leave that flag alone, and CreateDust
 * has to come first for any dust to show.
 */
#include "objects/vehicle.h"

#include "objects/fire_effects.h"
#include "scene/scene_widget.h"

using qim::vec2;

cVehicle::cVehicle(cBaseWidget* owner) : cMan(owner), m_pCarried(nullptr) {}

void cVehicle::DrawEditor() { DrawTransformed(); }

vec2 cVehicle::GetSortPoint() const {
    const qim::sRectF rect = GetRect(-1);
    return vec2{rect.x + rect.width / 2.0f, rect.y};
}

bool cVehicle::CanTakeOrder() { return m_iState != UNIT_RETURNING && cMan::CanTakeOrder(); }

bool cVehicle::IsShownAtHome() {
    return m_iState != UNIT_AT_HOME || (m_pIsBaseMatch && m_pIsBaseMatch(m_pHome));
}

void cVehicle::DrawVehicle() {
    DrawAfterimages();
    DrawTransformed();
}

bool cVehicle::DeliverCarried(const char* tag) {
    // Cleared before anything else, so a second call finds nobody and returns false instead of
    // delivering the same person twice.
    cMan* person = m_pCarried;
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
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    return job ? job->m_pObject : nullptr;
}

// --- dust -------------------------------------------------------------------

cDustVehicle::cDustVehicle(cBaseWidget* owner) : cVehicle(owner), m_bDust(false) {}

cDustVehicle::~cDustVehicle() { m_pDust.reset(); }

void cDustVehicle::SetDustColor(uint32_t color) {
    if (!m_pDust || !m_pDust->GetMainEmitter())
        return;
    // The alpha byte passed in is dropped: 0x80FF8800 gives 0x00FF8800 as the first and third
    // colour and 0xFFFF8800 as the second.
    const uint32_t rgb = color & 0x00FFFFFFu;
    m_pDust->SetColors(rgb, 0xFF000000u | rgb, rgb);
}

void cDustVehicle::SetDustEmission(bool on) {
    if (m_pDust) {
        if (on)
            m_pDust->StartEmission();
        else
            m_pDust->StopEmission();
    }
    m_bDust = on;
}

bool cDustVehicle::IsDustEmitting() { return m_bDust; }

void cDustVehicle::CreateDust(const std::string& info, const std::string& options) {
    m_pDust = MakeStoppedEffect(this, info, options);
    m_pDust->SetPosition(GetPosition());
    m_bDust = false;
}

void cDustVehicle::StepDust(const vec2& at) {
    if (!m_pDust)
        return;
    m_pDust->SetPosition(at);
    m_pDust->Update(kTickSeconds);
}

void cDustVehicle::RenderDust() { RenderEffect(this, m_pDust.get()); }

void cDustVehicle::ResumeDust() {
    if (m_bDust && m_pDust)
        m_pDust->StartEmission();
}

void cDustVehicle::PauseDust() {
    if (m_pDust)
        m_pDust->StopEmission();
}
