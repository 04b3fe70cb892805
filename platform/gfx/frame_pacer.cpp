/*
 * Holds its caller to a rhythm of absolute deadlines: Wait reads the clock, sleeps if the stored
 * deadline lies ahead, then moves that deadline on by one period. The clock and the sleep are
 * injected functions that must share one time base, as the default pair does through
 * CLOCK_MONOTONIC.
 */
#include "platform/gfx/frame_pacer.h"

#include <SDL.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr int64_t kSecondNs = 1000000000LL;

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * kSecondNs + ts.tv_nsec;
}

void SleepUntilNs(int64_t when) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(when / kSecondNs);
    ts.tv_nsec = static_cast<long>(when % kSecondNs);
    // The wake time is absolute, so a call cut short by a signal is simply repeated without
    // lengthening the sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}

} // namespace

cFramePacer::cFramePacer() : cFramePacer(&MonotonicNs, &SleepUntilNs) {}

cFramePacer::cFramePacer(tNow now, tSleepUntil sleepUntil)
    : m_fnNow(std::move(now)),
      m_fnSleepUntil(std::move(sleepUntil)) {}

void cFramePacer::Wait(int64_t periodNs) {
    if (periodNs <= 0)
        return;
    const int64_t now = m_fnNow();
    // Zero means no schedule yet. With a period of 16 and a deadline of 100, a now of 110 skips
    // the sleep and the next deadline is 116, while a now of 116 starts afresh at 132.
    if (m_iNext == 0 || now - m_iNext >= periodNs) {
        m_iNext = now + periodNs;
        return;
    }
    if (now < m_iNext)
        m_fnSleepUntil(m_iNext);
    // Counted from the deadline, not from now, so oversleeping does not add up over the frames.
    m_iNext += periodNs;
}

bool IsPacingWanted() {
    const char* v = std::getenv("FAIRHAVEN_PACING");
    return !(v && (std::strcmp(v, "off") == 0 || std::strcmp(v, "0") == 0));
}

int64_t RefreshPeriodNs(SDL_Window* window) {
    int hz = 0;
    SDL_DisplayMode mode;
    if (window) {
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
            hz = mode.refresh_rate;
    }
    if (hz <= 0)
        hz = 60;
    return kSecondNs / hz;
}

} // namespace plat
