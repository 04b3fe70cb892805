// The message queue, the timers and the clock.

#include <errno.h>
#include <signal.h>
#include <time.h>

#include <csignal>
#include <mutex>

#include <algorithm>
#include <climits>

#include "platform/host/host_core.h"
#include "platform/host/instance_lock.h"

namespace plat {
namespace detail {

namespace {

// While the instance lock listens, a wait wakes this often to look for a
// second instance's request.
constexpr int kLockPollMs = 250;
// Windows does not run timers faster than this.
constexpr uint32_t kMinTimerMs = 10;

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// A signal handler may do very little, so it just sets this flag; Pump and IsQuitPending look at
// it later.
volatile std::sig_atomic_t g_iStopSignal = 0;

void OnStopSignal(int) { g_iStopSignal = 1; }

std::mutex g_ReportMutex;
std::function<void(const std::string&)> g_ReportHook;

std::function<void(uint32_t)>& SleepHook() {
    // Made on first use, so a hook can be set while other globals are still being constructed.
    static std::function<void(uint32_t)> hook;
    return hook;
}

} // namespace

cHostCore& Core() {
    static cHostCore core;
    return core;
}

// The stop flag and the report and sleep hooks live outside the core and survive this.
void cHostCore::Reset(cHostBackend* backend) {
    *this = cHostCore();
    m_pBackend = backend;
}

// Ticks of this clock only make sense with QueryPerformanceFrequency, which picks its source by
// the same test: the backend, or nanoseconds without one.
int64_t cHostCore::Now() { return m_pBackend ? m_pBackend->Counter() : MonotonicNs(); }

uint32_t cHostCore::MessageTime() {
    const int64_t freq = QueryPerformanceFrequency();
    const int64_t now = Now();
    // Dividing the frequency first avoids a product that could overflow: at 1000000000 ticks a
    // second, now is divided by 1000000. The 32-bit result wraps after about 49 days.
    if (freq >= 1000)
        return static_cast<uint32_t>(now / (freq / 1000));
    return static_cast<uint32_t>(now * 1000 / std::max<int64_t>(freq, 1));
}

// Moves what has arrived from outside into the queues without waiting. PeekMessage, WaitMessage
// and IsQuitPending call it before they look at a queue.
void cHostCore::Pump() {
    if (m_pBackend) {
        HostEvent event;
        while (m_pBackend->PollEvent(event))
            Translate(event);
    }
    // Without a window the flag stays set, since Translate would drop the event; IsQuitPending
    // still sees it.
    if (g_iStopSignal && m_hWnd) {
        g_iStopSignal = 0;
        HostEvent stop;
        stop.m_eType = HostEvent::Type::EndSession;
        Translate(stop);
    }
    // The poll comes first in the condition, so requests are taken off the socket even when there
    // is no window to raise.
    if (PollInstanceRequests() > 0 && m_pBackend && m_hWnd) {
        if (m_pBackend->IsMinimized())
            m_pBackend->Restore();
        m_pBackend->Raise();
    }
}

// Picks the timer that has been due longest; at equal times the one earlier in the list wins. The
// pointer goes into the vector and is valid until timers are added or removed.
cTimer* cHostCore::DueTimer(int64_t now) {
    cTimer* due = nullptr;
    for (cTimer& t : m_Timers)
        if (t.m_iDue <= now && (!due || t.m_iDue < due->m_iDue))
            due = &t;
    return due;
}

// Gives -1 without timers, which WaitMessage passes on as a wait without a limit of its own.
int cHostCore::MsUntilNextTimer(int64_t now) {
    if (m_Timers.empty())
        return -1;
    int64_t next = m_Timers.front().m_iDue;
    for (const cTimer& t : m_Timers)
        next = std::min(next, t.m_iDue);
    if (next <= now)
        return 0;
    const int64_t freq = std::max<int64_t>(QueryPerformanceFrequency(), 1);
    // Rounds up, so a wait does not end just before the timer is due and loop for nothing. At
    // 1000000 ticks a second, 1500 ticks give 2 ms.
    const int64_t ms = ((next - now) * 1000 + freq - 1) / freq;
    return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
}

} // namespace detail

using detail::Core;

// The order of the checks is the priority: posted messages, then quit, then input, then timers.
// Quit therefore waits until the posted messages are read, and a timer waits for an empty input
// queue. Without PM_REMOVE the same message is found again by the next call.
bool PeekMessage(MSG& msg, uint32_t removeFlags) {
    detail::cHostCore& c = Core();
    c.Pump();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (!c.m_Posted.empty()) {
        msg = c.m_Posted.front();
        if (remove)
            c.m_Posted.pop_front();
        return true;
    }
    if (c.m_bQuit) {
        msg = MSG();
        msg.message = WM_QUIT;
        msg.wParam = static_cast<uintptr_t>(static_cast<intptr_t>(c.m_iQuitCode));
        msg.time = c.MessageTime();
        if (remove)
            c.m_bQuit = false;
        return true;
    }
    if (!c.m_Input.empty()) {
        msg = c.m_Input.front();
        if (remove)
            c.m_Input.pop_front();
        return true;
    }
    const int64_t now = c.Now();
    if (detail::cTimer* t = c.DueTimer(now)) {
        msg = MSG();
        msg.hwnd = t->m_hWnd;
        msg.message = WM_TIMER;
        msg.wParam = t->m_uId;
        msg.time = c.MessageTime();
        // Periods that passed unseen fold into this one message.
        if (remove)
            t->m_iDue = now + static_cast<int64_t>(t->m_uElapseMs) * QueryPerformanceFrequency() / 1000;
        return true;
    }
    return false;
}

// A handle of 0 is accepted for a message without a window; any other must be ours.
bool PostMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    detail::cHostCore& c = Core();
    if (hwnd != 0 && !c.IsOurs(hwnd))
        return false;
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = c.MessageTime();
    c.m_Posted.push_back(msg);
    return true;
}

// Sets a flag instead of queueing, so a second call before the quit is read replaces the exit
// code.
void PostQuitMessage(int exitCode) {
    Core().m_bQuit = true;
    Core().m_iQuitCode = exitCode;
}

bool TranslateMessage(const MSG& msg) {
    // The host queues the character messages itself, right behind their key.
    return msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
}

LRESULT DispatchMessage(const MSG& msg) {
    detail::cHostCore& c = Core();
    if (msg.message == WM_TIMER) {
        // The timer is looked up again because it may have been killed since the message was read.
        // One without a callback goes on to the window procedure below.
        for (const detail::cTimer& t : c.m_Timers) {
            if (t.m_hWnd == msg.hwnd && t.m_uId == msg.wParam && t.m_pProc) {
                TIMERPROC proc = t.m_pProc; // the callback may change the timers
                proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
                // Leaves the loop at once, since the callback may have changed the vector being
                // walked.
                return 0;
            }
        }
    }
    if (c.IsOurs(msg.hwnd) && c.m_Class.m_pWndProc)
        return c.m_Class.m_pWndProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return 0;
}

// Calls the procedure directly, ahead of everything queued, and returns its result.
LRESULT SendMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    detail::cHostCore& c = Core();
    if (c.IsOurs(hwnd) && c.m_Class.m_pWndProc)
        return c.m_Class.m_pWndProc(hwnd, message, wParam, lParam);
    return 0;
}

LRESULT DefWindowProc(HWND hwnd, uint32_t message, uintptr_t, intptr_t) {
    // A procedure that passes WM_CLOSE on here agrees to lose its window; one that handles it
    // keeps the window open.
    if (message == WM_CLOSE)
        DestroyWindow(hwnd);
    return 0;
}

void CatchStopSignals() {
    static bool s_bInstalled = false;
    if (s_bInstalled)
        return;
    s_bInstalled = true;
    struct sigaction action {};
    action.sa_handler = &detail::OnStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted then go on after the signal instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Looks through the queues without removing anything, so the message loop still gets the close or
// end message later. Pump may turn the stop flag into a queued WM_ENDSESSION, which the search
// then finds.
bool IsQuitPending() {
    detail::cHostCore& c = Core();
    c.Pump();
    if (detail::g_iStopSignal || c.m_bQuit)
        return true;
    auto ends = [](const MSG& m) { return m.message == WM_CLOSE || (m.message == WM_ENDSESSION && m.wParam != 0); };
    return std::any_of(c.m_Posted.begin(), c.m_Posted.end(), ends) ||
           std::any_of(c.m_Input.begin(), c.m_Input.end(), ends);
}

std::string GetHostStartFailure() {
    detail::cHostCore& c = Core();
    return c.m_pBackend && !c.m_bStarted ? c.m_pBackend->StartFailure() : std::string();
}

void SetHostReportHook(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(detail::g_ReportMutex);
    detail::g_ReportHook = std::move(hook);
}

void HostReport(const std::string& text) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(detail::g_ReportMutex);
        // The hook is copied under the mutex and called after it is released, so a hook that
        // reports or sets another hook does not deadlock.
        hook = detail::g_ReportHook;
    }
    if (hook)
        hook(text);
}

// Returns true when PeekMessage would find something, and goes round again after each wake-up
// because an event may produce no message.
bool WaitMessage() {
    detail::cHostCore& c = Core();
    for (;;) {
        c.Pump();
        if (!c.m_Posted.empty() || c.m_bQuit || !c.m_Input.empty())
            return true;
        const int64_t now = c.Now();
        if (c.DueTimer(now))
            return true;
        if (!c.m_pBackend)
            return false;
        int timeout = c.MsUntilNextTimer(now);
        // The backend's wait does not watch the lock's socket, so the wait is cut into slices: no
        // timer gives 250 ms, a timer due in 40 ms keeps 40.
        if (HoldsInstanceLock())
            timeout = timeout < 0 ? detail::kLockPollMs : std::min(timeout, detail::kLockPollMs);
        if (!c.m_pBackend->WaitEvent(timeout) && c.m_Timers.empty())
            return false; // nothing can ever arrive
    }
}

uintptr_t SetTimer(HWND hwnd, uintptr_t id, uint32_t elapseMs, TIMERPROC proc) {
    detail::cHostCore& c = Core();
    if (hwnd != 0 && !c.IsOurs(hwnd))
        return 0;
    // A request for 1 ms becomes 10.
    elapseMs = std::max(elapseMs, detail::kMinTimerMs);
    const int64_t due = c.Now() + static_cast<int64_t>(elapseMs) * QueryPerformanceFrequency() / 1000;
    for (detail::cTimer& t : c.m_Timers) {
        // Setting an existing timer replaces its period and callback and starts the period anew.
        if (t.m_hWnd == hwnd && t.m_uId == id) {
            t.m_uElapseMs = elapseMs;
            t.m_pProc = proc;
            t.m_iDue = due;
            return id;
        }
    }
    if (hwnd == 0) {
        // A thread timer gets a fresh id.
        auto taken = [&](uintptr_t v) {
            return std::any_of(c.m_Timers.begin(), c.m_Timers.end(),
                               [&](const detail::cTimer& t) { return t.m_hWnd == 0 && t.m_uId == v; });
        };
        do
            id = c.m_uNextTimerId++;
        while (id == 0 || taken(id));
    }
    detail::cTimer timer;
    timer.m_hWnd = hwnd;
    timer.m_uId = id;
    timer.m_uElapseMs = elapseMs;
    timer.m_pProc = proc;
    timer.m_iDue = due;
    c.m_Timers.push_back(timer);
    return id != 0 ? id : 1;
}

bool KillTimer(HWND hwnd, uintptr_t id) {
    std::vector<detail::cTimer>& timers = Core().m_Timers;
    const auto it = std::find_if(timers.begin(), timers.end(),
                                 [&](const detail::cTimer& t) { return t.m_hWnd == hwnd && t.m_uId == id; });
    if (it == timers.end())
        return false;
    timers.erase(it);
    return true;
}

int64_t QueryPerformanceCounter() { return Core().Now(); }

int64_t QueryPerformanceFrequency() {
    cHostBackend* backend = Core().m_pBackend;
    return backend ? backend->Frequency() : 1000000000LL;
}

void Sleep(uint32_t ms) {
    if (detail::SleepHook()) {
        detail::SleepHook()(ms);
        return;
    }
    timespec ts{};
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // nanosleep writes the time left back into ts, so a signal does not shorten the sleep.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {}
}

// An empty function brings back the real sleep.
void SetSleepHook(std::function<void(uint32_t)> hook) { detail::SleepHook() = std::move(hook); }

} // namespace plat
