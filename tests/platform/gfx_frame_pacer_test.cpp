// Paced presents: each waits for the next refresh after the one before,
// a late frame restarts the schedule, and the switch turns it off.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/frame_pacer.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr int64_t kMs = 1000000;
constexpr int64_t kPeriod = 16 * kMs;

// A clock that only moves when the test or a sleep moves it.
struct sFakeTime {
    int64_t m_iNow = 1000 * kMs;
    std::vector<int64_t> m_vSleeps; // how long each sleep was
    plat::cFramePacer Pacer() {
        return plat::cFramePacer([this] { return m_iNow; },
                                 [this](int64_t until) {
                                     m_vSleeps.push_back(until - m_iNow);
                                     m_iNow = until;
                                 });
    }
};

TEST(FramePacer, PresentsFollowTheRefreshWhateverTheFramesCost) {
    struct sCase {
        const char* what;
        std::vector<int64_t> work;   // time spent between presents
        std::vector<int64_t> sleeps; // what the pacer waited after each (0: none)
    };
    const sCase cases[] = {
        // Cheap frames wait out the rest of each period.
        {"cheap", {1 * kMs, 1 * kMs, 4 * kMs}, {0, 15 * kMs, 15 * kMs, 12 * kMs}},
        // A frame that took most of a period waits for what is left.
        {"busy", {15 * kMs, 10 * kMs}, {0, 1 * kMs, 6 * kMs}},
        // One slow frame (less than a period late) is caught up without a
        // wait; a frame more than a period late starts afresh.
        {"late", {20 * kMs, 1 * kMs, 40 * kMs, 2 * kMs}, {0, 0, 11 * kMs, 0, 14 * kMs}},
        // Vertical sync already waited in the swap: the deadline is met.
        {"synced", {16 * kMs, 16 * kMs, 16 * kMs}, {0, 0, 0, 0}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        sFakeTime time;
        plat::cFramePacer pacer = time.Pacer();
        std::vector<int64_t> waited;
        auto present = [&] {
            const size_t before = time.m_vSleeps.size();
            pacer.Wait(kPeriod);
            waited.push_back(time.m_vSleeps.size() > before ? time.m_vSleeps.back() : 0);
        };
        present();
        for (int64_t w : c.work) {
            time.m_iNow += w;
            present();
        }
        EXPECT_EQ(waited, c.sleeps);
    }
}

TEST(FramePacer, TheSwitchAndTheRefreshRate) {
    {
        qim_test::cScopedEnv pacing("FAIRHAVEN_PACING", nullptr);
        EXPECT_TRUE(plat::IsPacingWanted());
    }
    for (const char* off : {"off", "0"}) {
        qim_test::cScopedEnv pacing("FAIRHAVEN_PACING", off);
        EXPECT_FALSE(plat::IsPacingWanted());
    }
    // Without a window (or a display) the rate is taken as 60 Hz.
    EXPECT_EQ(plat::RefreshPeriodNs(nullptr), 1000000000LL / 60);
}

} // namespace
