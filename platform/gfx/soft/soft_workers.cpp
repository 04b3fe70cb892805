/*
 * Runs a batch of numbered jobs on the calling thread and a fixed pool. Run publishes a batch of
 * two or more under the mutex and bumps a generation; woken threads and the caller then draw
 * indices from a shared counter. It waits for the whole pool before returning or rethrowing, so
 * the job outlives its use.
 */
#include "platform/gfx/soft/soft_workers.h"

#include <exception>

namespace plat {
namespace soft {

cWorkers::cWorkers(int threads) {
    // Starts at 1 because Run's caller works as thread 0: 4 threads means 3 started here.
    for (int i = 1; i < threads; ++i)
        m_vThreads.emplace_back([this, i] { Loop(i); });
}

cWorkers::~cWorkers() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bQuit = true;
    }
    m_Wake.notify_all();
    for (auto& t : m_vThreads)
        t.join();
}

void cWorkers::Work(int thread) {
    for (;;) {
        int i = m_iNext.fetch_add(1, std::memory_order_relaxed);
        if (i >= m_iJobs)
            break;
        (*m_pJob)(i, thread);
    }
}

void cWorkers::Loop(int thread) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // Comparing generations catches a batch published before this thread began to wait.
            m_Wake.wait(lock, [&] { return m_bQuit || m_uGeneration != seen; });
            if (m_bQuit)
                return;
            seen = m_uGeneration;
        }
        std::exception_ptr error;
        try {
            Work(thread);
        } catch (...) {
            // Handed to the caller: an exception must not end the thread.
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (error && !m_Error)
                m_Error = error;
            if (--m_iBusy == 0)
                m_Done.notify_one();
        }
    }
}

void cWorkers::Run(int jobs, const std::function<void(int, int)>& job) {
    if (jobs <= 0)
        return;
    if (m_vThreads.empty() || jobs == 1) {
        for (int i = 0; i < jobs; ++i)
            job(i, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_pJob = &job;
        m_iJobs = jobs;
        m_iNext.store(0, std::memory_order_relaxed);
        // Counts the whole pool, even threads that will find no index left, so none still reads
        // this batch when the next is set up.
        m_iBusy = (int)m_vThreads.size();
        ++m_uGeneration;
    }
    m_Wake.notify_all();
    std::exception_ptr error;
    try {
        Work(0);
    } catch (...) {
        // The workers still read the job: they finish first.
        error = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Done.wait(lock, [&] { return m_iBusy == 0; });
    m_pJob = nullptr;
    // The caller's own exception wins over a worker's; only one is rethrown.
    if (!error)
        error = m_Error;
    m_Error = nullptr;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

} // namespace soft
} // namespace plat
