// The software device's worker threads: every job runs once, and Run never
// returns while a worker still runs the job, also when a job throws.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/gfx/soft/soft_workers.h"

namespace {

TEST(SoftWorkers, EveryJobRunsOnceOnSomeThread) {
    for (int threads : {1, 2, 5}) {
        plat::soft::cWorkers workers(threads);
        ASSERT_EQ(workers.Threads(), threads);
        std::vector<std::atomic<int>> runs(97);
        std::atomic<bool> badThread{false};
        for (int pass = 0; pass < 3; ++pass)
            workers.Run(97, [&](int index, int thread) {
                runs[index]++;
                if (thread < 0 || thread >= threads)
                    badThread = true;
            });
        for (const auto& r : runs)
            EXPECT_EQ(r.load(), 3) << threads;
        EXPECT_FALSE(badThread);
    }
}

TEST(SoftWorkers, AThrowingJobEndsRunOnlyAfterTheWorkersAreDone) {
    const int kJobs = 200;
    for (bool callerThrows : {true, false}) {
        SCOPED_TRACE(callerThrows ? "the calling thread throws" : "a worker throws");
        plat::soft::cWorkers workers(4);
        std::atomic<int> finished{0}, thrown{0};
        auto job = [&](int, int thread) {
            // The first job of the chosen side throws; the rest are slow
            // enough that every thread takes a share.
            if ((thread == 0) == callerThrows && thrown.fetch_add(1) == 0)
                throw std::runtime_error("job failed");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            finished++;
        };
        EXPECT_THROW(workers.Run(kJobs, job), std::runtime_error);
        // Every other job ran to its end before Run returned, and none runs later.
        const int atReturn = finished.load();
        EXPECT_EQ(atReturn + 1, kJobs);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(finished.load(), atReturn);

        // The workers are still there for the next run.
        std::atomic<int> again{0};
        workers.Run(50, [&](int, int) { again++; });
        EXPECT_EQ(again.load(), 50);
    }
}

} // namespace
