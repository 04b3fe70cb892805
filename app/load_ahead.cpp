/*
 * Runs the ahead work of load tasks on worker threads. Start puts a task in m_Started and
 * m_Pending; a worker moves it from m_Pending to m_Running, works without the lock and signals
 * m_Done. Finish takes the task out of m_Started and makes sure its ahead work is over. m_Mutex
 * guards the three collections and m_bStop, but not m_vThreads.
 */
#include "app/load_ahead.h"

#include <algorithm>

#include "app/load_tasks.h"

namespace {

int g_iWorkers = -1;

const int kMaxWorkers = 8;

// A task whose ahead work fails (out of memory) simply does it all at its
// turn, as without workers.
void RunAhead(cLoadData* task) {
    try {
        task->LoadAhead();
    } catch (...) {}
}

} // namespace

cLoadAhead::cLoadAhead(int workers)
    : m_iWorkers(workers < 0 ? DefaultWorkerCount() : std::min(workers, kMaxWorkers)),
      m_bStop(false) {}

cLoadAhead::~cLoadAhead() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
        m_Pending.clear();
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_vThreads)
        thread.join();
}

int cLoadAhead::DefaultWorkerCount() {
    // hardware_concurrency may return 0 when the count is unknown; the outer max then turns -1
    // into 0 workers.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(0, std::min(cores - 1, kMaxWorkers));
}

bool cLoadAhead::Start(cLoadData* task) {
    if (!task || m_iWorkers <= 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A task started twice is queued once, so two workers never hold the same task.
        if (!m_Started.insert(task).second)
            return true;
        m_Pending.push_back(task);
    }
    // m_vThreads is read and filled outside the lock, so Start must not be called from two threads
    // at once.
    if (m_vThreads.empty()) {
        for (int i = 0; i < m_iWorkers; ++i)
            m_vThreads.emplace_back(&cLoadAhead::Work, this);
    }
    m_Wake.notify_one();
    return true;
}

void cLoadAhead::Finish(cLoadData* task) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Started.erase(task) == 0)
        return;
    auto pending = std::find(m_Pending.begin(), m_Pending.end(), task);
    if (pending != m_Pending.end()) {
        // No worker has it yet: doing it here is quicker than waiting.
        m_Pending.erase(pending);
        lock.unlock();
        RunAhead(task);
        return;
    }
    // The wait releases the mutex, which the worker needs to take the task out of m_Running.
    m_Done.wait(lock, [&] { return m_Running.count(task) == 0; });
}

size_t cLoadAhead::GetStartedCount() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Started.size();
}

void cLoadAhead::Work() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [&] { return m_bStop || !m_Pending.empty(); });
        // Stop is tested before the queue.
        if (m_bStop)
            return;
        cLoadData* task = m_Pending.front();
        m_Pending.pop_front();
        m_Running.insert(task);
        // Unlocked while the task runs, so other workers and Start can go on meanwhile.
        lock.unlock();
        RunAhead(task);
        lock.lock();
        m_Running.erase(task);
        m_Done.notify_all();
    }
}

void SetLoadAheadWorkers(int workers) { g_iWorkers = workers; }

int GetLoadAheadWorkers() { return g_iWorkers; }
