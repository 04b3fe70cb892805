#pragma once

// A few worker threads that do the load tasks' pure share (reading a file's
// bytes and decoding them) before the loading screen reaches each task, so
// that its turn finds the result ready. The workers touch no engine state:
// they run cLoadData::LoadAhead, which keeps what it logs for the task's
// own turn.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

class cLoadData;

class cLoadAhead {
public:
    // workers < 0: as many as the machine's cores less one, at most 8.
    // 0: nothing is started, every task works alone at its turn.
    explicit cLoadAhead(int workers = -1);
    // Work not begun is dropped; work running is waited for, so no worker
    // outlives the tasks it reads.
    ~cLoadAhead();
    cLoadAhead(const cLoadAhead&) = delete;
    cLoadAhead& operator=(const cLoadAhead&) = delete;

    int GetWorkerCount() const { return m_iWorkers; }
    // Hands the task's ahead work to the workers (they start on the first
    // call); false when there are none.
    bool Start(cLoadData* task);
    // Returns once the task's ahead work is done: it waits for a worker
    // that has begun it, or does it here when none has. Nothing for a task
    // never started.
    void Finish(cLoadData* task);
    // Started and not yet finished.
    size_t GetStartedCount();

    static int DefaultWorkerCount();

private:
    void Work();

    int m_iWorkers;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::deque<cLoadData*> m_Pending;
    std::unordered_set<cLoadData*> m_Running;
    std::unordered_set<cLoadData*> m_Started;
    std::vector<std::thread> m_vThreads;
    bool m_bStop;
};

// The worker count a new loading screen uses: -1 (the default) for the
// machine's, 0 for none.
void SetLoadAheadWorkers(int workers);
int GetLoadAheadWorkers();
