#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"

// The silent output: no thread and no device. With the test clock, time
// passes only when a test advances it, and the frames mixed meanwhile can be
// read back. With the steady clock (the program without a sound device),
// every call of the API first mixes the time since the call before, so that
// sounds end and slides finish as they would on a device.
namespace plat {

class cNullAudioOutput : public cAudioOutput {
public:
    enum class Clock { Test, Steady };
    explicit cNullAudioOutput(Clock clock);
    ~cNullAudioOutput() override;

    bool Open(std::string& reason) override;
    void Close() override;
    std::string Name() const override;
    void OnApiCall() override;

    Clock GetClock() const { return m_eClock; }
    // Mixes frames (with the lock held); kept for NullAudioTakeMixed on the
    // test clock.
    void Mix(size_t frames);
    std::vector<float> TakeMixed();

private:
    Clock m_eClock;
    int64_t m_iLastNs = 0;
    std::vector<float> m_Mixed;
};

// The test clock: advance the open silent output. False when the open output
// is not the silent one on the test clock. Milliseconds round to frames with
// the remainder carried to the next call.
bool NullAudioAdvanceMs(uint32_t milliseconds);
bool NullAudioAdvanceFrames(size_t frames);
// The frames mixed since the last take, interleaved left and right.
std::vector<float> NullAudioTakeMixed();

// Tests: while it lives, the default device opens the silent output on the
// test clock.
class cScopedNullAudio {
public:
    cScopedNullAudio();
    ~cScopedNullAudio();
    cScopedNullAudio(const cScopedNullAudio&) = delete;
    cScopedNullAudio& operator=(const cScopedNullAudio&) = delete;
};

} // namespace plat
