#pragma once

// The software device's own worker threads. Run hands out job numbers to
// the workers and the calling thread and returns when every job is done; the
// engine itself never sees these threads.

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {
namespace soft {

class cWorkers {
public:
    // threads: all threads that run jobs, the caller included (1: no workers).
    explicit cWorkers(int threads);
    ~cWorkers();
    cWorkers(const cWorkers&) = delete;
    cWorkers& operator=(const cWorkers&) = delete;

    int Threads() const { return (int)m_vThreads.size() + 1; }
    // job(index, thread) for index 0 .. jobs-1; thread is 0 .. Threads()-1.
    // Returns only when no thread runs the job any more; a job that throws
    // ends its thread's share, the other threads take the rest, and the
    // first exception is thrown again here.
    void Run(int jobs, const std::function<void(int, int)>& job);

private:
    void Loop(int thread);
    void Work(int thread);

    std::vector<std::thread> m_vThreads;
    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    uint64_t m_uGeneration = 0;
    int m_iBusy = 0;
    bool m_bQuit = false;
    const std::function<void(int, int)>* m_pJob = nullptr;
    int m_iJobs = 0;
    std::atomic<int> m_iNext{0};
    std::exception_ptr m_Error; // the first a worker caught in this run
};

} // namespace soft
} // namespace plat
