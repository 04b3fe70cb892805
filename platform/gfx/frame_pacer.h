#pragma once

// Presents of a device bound to a window are held to the display's refresh,
// as the desktop's compositor held the Windows device's windowed presents:
// a game at rest then costs little. With vertical sync the driver's swap
// already waits and the pacer finds its deadline met; without it, the pacer
// sleeps until the next refresh. FAIRHAVEN_PACING=off turns it off, for the
// tests and benchmarks that measure speed.

#include <cstdint>
#include <functional>

struct SDL_Window;

namespace plat {

class cFramePacer {
public:
    // Nanoseconds of a monotonic clock, and a sleep until such a time.
    using tNow = std::function<int64_t()>;
    using tSleepUntil = std::function<void(int64_t)>;

    cFramePacer(); // the system's monotonic clock
    cFramePacer(tNow now, tSleepUntil sleepUntil);

    // After a present: waits until one period after the previous present's
    // deadline. A frame that came later than one whole period starts the
    // schedule afresh instead of hurrying to catch up.
    void Wait(int64_t periodNs);
    // Forgets the schedule (the next Wait does not sleep).
    void Reset() { m_iNext = 0; }

private:
    tNow m_fnNow;
    tSleepUntil m_fnSleepUntil;
    int64_t m_iNext = 0;
};

// False when FAIRHAVEN_PACING is "off" or "0".
bool IsPacingWanted();

// One refresh of the window's display; 60 Hz when the rate is unknown.
int64_t RefreshPeriodNs(SDL_Window* window);

} // namespace plat
