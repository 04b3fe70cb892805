/*
 * Checks the message queue, timers, clock and sleep of the host layer against the fake host. Time
 * moves when a test advances it or when the fake waits or sleeps, so deadlines can be tested to
 * the millisecond. Most of it rests on one order of delivery: posted messages, then the quit, then
 * input, then timers. The last test works without any backend and therefore without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host_fixture.h"

namespace {

class HostQueue : public host_test::cHostFixture {
protected:
    void SetUp() override {
        cHostFixture::SetUp();
        ASSERT_NE(CreateMain(), 0);
        // The list is static and outlives each test, so calls from an earlier one are cleared
        // here.
        s_TimerCalls.clear();
    }

    // Passed as a plain function pointer, hence static and recording into a static list. The
    // timers here are set without a window, so the handle must arrive as 0.
    static void TimerProc(plat::HWND hwnd, uint32_t message, uintptr_t id, uint32_t) {
        EXPECT_EQ(hwnd, 0);
        EXPECT_EQ(message, plat::WM_TIMER);
        s_TimerCalls.push_back(id);
    }

    // Takes one message and hands it to its receiver, as one pass of the loop.
    bool Pass(plat::MSG& msg) {
        // False means the queue had nothing to give, which lets a test loop until it is empty.
        if (!plat::PeekMessage(msg, plat::PM_REMOVE))
            return false;
        plat::TranslateMessage(msg);
        plat::DispatchMessage(msg);
        return true;
    }

    static inline std::vector<uintptr_t> s_TimerCalls;
};

// The order of delivery differs from the order of the calls: the key is pushed first and arrives
// last, and WM_USER is posted after the quit but arrives before it.
TEST_F(HostQueue, PostedMessagesThenQuitThenInputOneAtATime) {
    m_Host.PushKeyDown('A');
    ASSERT_TRUE(plat::PostMessage(m_hWnd, plat::WM_ACTIVATE, plat::WA_INACTIVE, 0));
    plat::PostQuitMessage(3);
    ASSERT_TRUE(plat::PostMessage(0, plat::WM_USER, 7, 8));
    // A handle of 0 is accepted above, since it means no particular window; an unknown handle is
    // refused.
    EXPECT_FALSE(plat::PostMessage(m_hWnd + 1, plat::WM_USER, 0, 0)); // no such window

    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(msg, plat::PM_NOREMOVE));
    EXPECT_EQ(msg.message, plat::WM_ACTIVATE); // still there
    const std::vector<plat::MSG> got = Drain();
    ASSERT_EQ(got.size(), 3u); // Drain stops at the quit
    EXPECT_EQ(got[0].message, plat::WM_ACTIVATE);
    EXPECT_EQ(got[0].hwnd, m_hWnd);
    EXPECT_EQ(got[1].message, plat::WM_USER);
    EXPECT_EQ(got[1].hwnd, 0);
    EXPECT_EQ(got[2].message, plat::WM_QUIT);
    EXPECT_EQ(got[2].wParam, 3u);
    // The quit is taken once; the input is still waiting behind it.
    ASSERT_TRUE(plat::PeekMessage(msg, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_KEYDOWN);
    // The key-down of a letter brings no WM_CHAR without a text event, so the queue is empty now.
    EXPECT_FALSE(plat::PeekMessage(msg, plat::PM_REMOVE));
}

TEST_F(HostQueue, DispatchReachesTheWindowProcedure) {
    // Drops whatever was sent while SetUp created the window, so the count below covers the close
    // alone.
    Sent().clear();
    m_Host.PushClose();
    plat::MSG msg;
    ASSERT_TRUE(Pass(msg));
    // The recording procedure leaves the close to DefWindowProc, which
    // destroys the window as Windows does.
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].message, plat::WM_CLOSE);
    EXPECT_EQ(Sent()[1].message, plat::WM_DESTROY);
    EXPECT_FALSE(plat::IsWindow(m_hWnd));
    EXPECT_FALSE(m_Host.HasWindow());
    // Messages for a window that is gone reach nobody.
    Sent().clear();
    // msg still holds the destroyed window's handle.
    plat::DispatchMessage(msg);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HostQueue, TimerFiresAtItsDeadlineAndCoalesces) {
    const uintptr_t id = plat::SetTimer(0, 0, 500, &TimerProc);
    ASSERT_NE(id, 0u);
    plat::MSG msg;
    m_Host.AdvanceMs(499);
    EXPECT_FALSE(plat::PeekMessage(msg, plat::PM_REMOVE));
    m_Host.AdvanceMs(1);
    ASSERT_TRUE(Pass(msg));
    EXPECT_EQ(msg.message, plat::WM_TIMER);
    EXPECT_EQ(msg.hwnd, 0);
    EXPECT_EQ(msg.wParam, id);
    EXPECT_EQ(s_TimerCalls, std::vector<uintptr_t>{id});

    // Three periods pass unseen: one message, and the next period starts then.
    m_Host.AdvanceMs(1600);
    ASSERT_TRUE(Pass(msg));
    EXPECT_FALSE(plat::PeekMessage(msg, plat::PM_REMOVE));
    // The message was taken at 2100 ms, so the next is due at 2600. Had the timer kept its
    // original grid, it would be due at 2500 and this peek would find it.
    m_Host.AdvanceMs(499);
    EXPECT_FALSE(plat::PeekMessage(msg, plat::PM_REMOVE));
    m_Host.AdvanceMs(1);
    EXPECT_TRUE(Pass(msg));
    EXPECT_EQ(s_TimerCalls.size(), 3u);

    EXPECT_TRUE(plat::KillTimer(0, id));
    // The id is gone after the first call, so the second reports failure.
    EXPECT_FALSE(plat::KillTimer(0, id));
    m_Host.AdvanceMs(5000);
    EXPECT_FALSE(plat::PeekMessage(msg, plat::PM_REMOVE));
}

TEST_F(HostQueue, TimerWaitsForAnEmptyQueue) {
    const uintptr_t id = plat::SetTimer(0, 0, 500, &TimerProc);
    // The timer is already 100 ms overdue before the other messages are queued, yet it is
    // delivered last.
    m_Host.AdvanceMs(600);
    m_Host.PushMouseMove(1, 1);
    m_Host.PushMouseMove(2, 2);
    ASSERT_TRUE(plat::PostMessage(m_hWnd, plat::WM_USER, 0, 0));
    std::vector<uint32_t> order;
    plat::MSG msg;
    while (Pass(msg))
        order.push_back(msg.message);
    // Both mouse moves come through; they are not merged into one.
    EXPECT_EQ(order, (std::vector<uint32_t>{plat::WM_USER, plat::WM_MOUSEMOVE, plat::WM_MOUSEMOVE, plat::WM_TIMER}));
    EXPECT_EQ(s_TimerCalls, std::vector<uintptr_t>{id});
}

TEST_F(HostQueue, WaitMessageWakesForTheTimerOrAnEvent) {
    plat::SetTimer(0, 0, 500, &TimerProc);
    m_Host.AdvanceMs(100);
    // Nothing queued: the wait lasts exactly until the deadline.
    ASSERT_TRUE(plat::WaitMessage());
    // 500 less the 100 ms already gone.
    EXPECT_EQ(m_Host.Waits(), std::vector<int>{400});
    // The fake clock starts at 0 and counts kFrequency ticks a second, so the division gives ticks
    // per millisecond.
    EXPECT_EQ(m_Host.Now(), 500 * (plat::fake::cFakeHost::kFrequency / 1000));
    plat::MSG msg;
    ASSERT_TRUE(Pass(msg));
    EXPECT_EQ(msg.message, plat::WM_TIMER);

    // A waiting event ends the wait at once.
    m_Host.PushKeyDown('A');
    const int64_t before = m_Host.Now();
    ASSERT_TRUE(plat::WaitMessage());
    EXPECT_EQ(m_Host.Now(), before);
    ASSERT_TRUE(plat::PeekMessage(msg, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_KEYDOWN);
}

TEST_F(HostQueue, WaitMessageWithNothingToComeReturns) {
    // The fake can never deliver anything here; a real desktop would block.
    EXPECT_FALSE(plat::WaitMessage());
    // The recorded -1 is a wait without a time limit: no timer is set and no event is queued.
    EXPECT_EQ(m_Host.Waits(), std::vector<int>{-1});
}

TEST_F(HostQueue, CounterFollowsTheClock) {
    EXPECT_EQ(plat::QueryPerformanceFrequency(), plat::fake::cFakeHost::kFrequency);
    const int64_t start = plat::QueryPerformanceCounter();
    m_Host.AdvanceMs(250);
    // 250 ms is a quarter of a second, whatever the frequency is.
    EXPECT_EQ(plat::QueryPerformanceCounter() - start, plat::QueryPerformanceFrequency() / 4);
    m_Host.PushKeyDown('A');
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(msg, plat::PM_REMOVE));
    // Message times are in milliseconds, while the counter is in ticks; both follow the same
    // clock.
    EXPECT_EQ(msg.time, 250u);
}

TEST_F(HostQueue, SleepGoesThroughTheHook) {
    // The fake's own hook: no real waiting, the clock moves.
    plat::Sleep(100);
    EXPECT_EQ(m_Host.Sleeps(), std::vector<uint32_t>{100});
    EXPECT_EQ(m_Host.Now(), 100 * (plat::fake::cFakeHost::kFrequency / 1000));

    std::vector<uint32_t> mine;
    plat::SetSleepHook([&](uint32_t ms) { mine.push_back(ms); });
    plat::Sleep(100);
    plat::Sleep(7);
    EXPECT_EQ(mine, (std::vector<uint32_t>{100, 7}));
    // The new hook replaces the fake's, so its own list stays at the one earlier sleep.
    EXPECT_EQ(m_Host.Sleeps().size(), 1u);
    plat::SetSleepHook(nullptr);
    // Zero keeps the real sleep from slowing the test.
    plat::Sleep(0); // the real one
    EXPECT_EQ(mine.size(), 2u);
}

TEST(HostDetached, CallsFailQuietlyWithoutABackend) {
    // Detaches any backend, so the calls below have nothing to ask.
    plat::SetHostBackend(nullptr);
    plat::MSG msg;
    EXPECT_FALSE(plat::PeekMessage(msg, plat::PM_REMOVE));
    EXPECT_FALSE(plat::WaitMessage());
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_CXSCREEN), 0);
    EXPECT_EQ(plat::CreateWindow("FairhavenClass", "t", 0, 0, 0, 10, 10, 0), 0);
    // The frequency stays positive even now, so callers can divide by it.
    EXPECT_GT(plat::QueryPerformanceFrequency(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::MessageBox(0, "text", "caption", plat::MB_ICONERROR), plat::IDOK);
    // With no desktop to show a box, the text goes to stderr and the call answers IDOK at once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "caption: text\n");
}

} // namespace
