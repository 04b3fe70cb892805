#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Samples decoded after their load: a sample's Ogg bytes wait here until a
// worker of the library takes them (from the sample's first channel on) or
// the first call that needs the frames decodes them itself. Nothing here
// touches the mixer, so no decode runs under its lock.
namespace plat {
namespace audio_detail {

class cSampleDecode {
public:
    cSampleDecode(std::vector<uint8_t> bytes, size_t maxFrames);
    cSampleDecode(const cSampleDecode&) = delete;
    cSampleDecode& operator=(const cSampleDecode&) = delete;

    // Decodes here unless a worker has begun, then waits for it. Any thread.
    void Finish();
    // A worker's turn: decodes when nobody has begun.
    void RunIfWaiting();
    // After Finish: the frames, empty when the data broke off before any
    // (or gave more than the maximum).
    std::vector<int16_t> TakePcm();

private:
    enum class eState { kWaiting, kRunning, kDone };
    // With the state taken as running; unlocked.
    void Decode();

    std::mutex m_Mutex;
    std::condition_variable m_Done;
    eState m_eState = eState::kWaiting;
    std::vector<uint8_t> m_Bytes;
    size_t m_uMaxFrames;
    std::vector<int16_t> m_Pcm;
};

// Hands the decode to the library's workers (started on the first call).
// They hold it weakly: a sample freed before its turn costs nothing.
void StartSampleDecode(const std::shared_ptr<cSampleDecode>& decode);

} // namespace audio_detail
} // namespace plat
