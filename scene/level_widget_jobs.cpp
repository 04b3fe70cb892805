// The level's resource stock and its queue of paid jobs.

#include <algorithm>

#include "app/middle_services.h"
#include "scene/level_widget.h"

bool cLevelWidget::HasResources(const ResourceAmounts& asked) {
    // Only a stock without entries pays anything: a stock spent down to
    // zeros pays nothing that costs.
    for (int i = 0; i < m_Resources.GetCount(); ++i)
        if (m_Resources.Get(i) < asked.Get(i))
            return false;
    return true;
}

bool cLevelWidget::SpendResources(const ResourceAmounts& asked) {
    if (!HasResources(asked))
        return false;
    for (int i = 0; i < m_Resources.GetCount(); ++i)
        m_Resources.Set(i, m_Resources.Get(i) - asked.Get(i));
    return true;
}

void cLevelWidget::AddResources(const ResourceAmounts& gained) {
    for (int i = 0; i < m_Resources.GetCount(); ++i)
        m_Resources.Set(i, m_Resources.Get(i) + gained.Get(i));
}

int cLevelWidget::GetUnitAvailability(cGameObject*) { return 0; }

bool cLevelWidget::QueueJob(cGameObject* object, int32_t value, int32_t unitType) {
    if (!object)
        return false;
    m_bWaitingForFirstOrder = false;
    const ResourceAmounts price = object->GetPrice();
    std::shared_ptr<LevelJob> job = std::make_shared<LevelJob>();
    job->m_pObject = object;
    job->m_iValue = value;
    job->m_iUnitType = unitType;
    job->m_Price.Assign(price.m_vAmounts.data(), static_cast<int>(price.m_vAmounts.size()));
    // The job is queued also when the stock is short; it then holds, and
    // gives back when cancelled, nothing.
    if (!SpendResources(job->m_Price))
        job->m_Price.Clear();
    m_Jobs.push_back(job);
    object->OnMessage(OBJECT_MSG_JOB_QUEUED, reinterpret_cast<intptr_t>(job.get()));
    return true;
}

void cLevelWidget::RemoveJob(const LevelJob& job) {
    // A copy: the record given may be one of those removed.
    const LevelJob removed = job;
    for (auto it = m_Jobs.begin(); it != m_Jobs.end();) {
        if (**it == removed) {
            (*it)->m_pUnit = nullptr;
            it = m_Jobs.erase(it);
        } else {
            ++it;
        }
    }
}

void cLevelWidget::CancelJobs() {
    // A snapshot: the level screen's answer may call units back, which may
    // remove jobs of their own.
    const std::vector<std::shared_ptr<LevelJob>> jobs(m_Jobs.begin(), m_Jobs.end());
    for (const std::shared_ptr<LevelJob>& job : jobs) {
        auto it = std::find(m_Jobs.begin(), m_Jobs.end(), job);
        if (it == m_Jobs.end() || !IsJobCancelled(*job))
            continue;
        if (job->m_pObject)
            job->m_pObject->OnMessage(OBJECT_MSG_JOB_CANCELLED, reinterpret_cast<intptr_t>(job.get()));
        RefundJob(*job);
        // The unit's handle empties with the record.
        job->m_pUnit = nullptr;
        it = std::find(m_Jobs.begin(), m_Jobs.end(), job);
        if (it != m_Jobs.end())
            m_Jobs.erase(it);
    }
}

void cLevelWidget::RefundJob(const LevelJob& job) { AddResources(job.m_Price); }

bool cLevelWidget::IsJobCancelled(const LevelJob&) { return false; }

void cLevelWidget::ProcessJobs() {}
