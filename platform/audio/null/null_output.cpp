/*
 * Drives the mixer without a sound device. Frames are mixed either for the steady time that has
 * passed, whenever OnApiCall runs, or on demand when a test advances its own clock. Both paths end
 * in Mix, which renders in blocks and, for the test clock, keeps the result until TakeMixed. The
 * free functions take the mixer's lock themselves, so the methods they call must not take it
 * again.
 */
#include <chrono>

#include "platform/audio/audio_null.h"
#include "platform/audio/mixer.h"

namespace plat {

using namespace audio_detail;

namespace {

// Mixed frames kept for a test that does not take them: a minute.
constexpr size_t kMaxKeptFloats = static_cast<size_t>(kAudioRate) * 2 * 60;
// The steady clock mixes at most this much at once; a longer gap between
// calls is skipped.
constexpr int64_t kMaxCatchUpNs = 2000000000;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Call with the mixer's lock held. The result is null unless the mixer is initialised and its
// output is this class on the test clock, so the functions that advance or take frames do nothing
// on a real device.
cNullAudioOutput* TestOutput() {
    cMixer& m = Mixer();
    cNullAudioOutput* out = dynamic_cast<cNullAudioOutput*>(m.m_pOutput.get());
    return m.m_bInit && out && out->GetClock() == cNullAudioOutput::Clock::Test ? out : nullptr;
}

} // namespace

cNullAudioOutput::cNullAudioOutput(Clock clock) : m_eClock(clock) {}

cNullAudioOutput::~cNullAudioOutput() = default;

bool cNullAudioOutput::Open(std::string&) {
    // Time counts from here, so whatever passed before opening is not mixed.
    m_iLastNs = NowNs();
    return true;
}

void cNullAudioOutput::Close() {}

std::string cNullAudioOutput::Name() const { return "null"; }

void cNullAudioOutput::OnApiCall() {
    if (m_eClock != Clock::Steady || !Mixer().m_bInit)
        return;
    const int64_t now = NowNs();
    if (now - m_iLastNs > kMaxCatchUpNs)
        m_iLastNs = now - kMaxCatchUpNs;
    // Rounded down: at 44.1 kHz, 1 ms gives 44 frames and the clock then moves by 997732 ns, which
    // leaves 2268 ns to count later.
    const size_t frames = static_cast<size_t>((now - m_iLastNs) * kAudioRate / 1000000000);
    if (frames == 0)
        return;
    // Only whole frames count; the rest waits for the next call.
    m_iLastNs += static_cast<int64_t>(frames) * 1000000000 / kAudioRate;
    Mix(frames);
}

void cNullAudioOutput::Mix(size_t frames) {
    std::vector<float> block;
    while (frames > 0) {
        const size_t n = frames < 4096 ? frames : 4096;
        block.resize(n * 2);
        AudioRenderFramesLocked(block.data(), n);
        // A block that would pass the limit is mixed but not kept, so channels still advance while
        // memory stays bounded.
        if (m_eClock == Clock::Test && m_Mixed.size() + block.size() <= kMaxKeptFloats)
            m_Mixed.insert(m_Mixed.end(), block.begin(), block.end());
        frames -= n;
    }
}

std::vector<float> cNullAudioOutput::TakeMixed() {
    std::vector<float> out;
    out.swap(m_Mixed);
    return out;
}

bool NullAudioAdvanceFrames(size_t frames) {
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    cNullAudioOutput* out = TestOutput();
    if (!out)
        return false;
    out->Mix(frames);
    return true;
}

bool NullAudioAdvanceMs(uint32_t milliseconds) {
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    cNullAudioOutput* out = TestOutput();
    if (!out)
        return false;
    cMixer& m = Mixer();
    // The remainder is carried in thousandths of a frame. At 44.1 kHz, 1 ms gives 44 frames and
    // leaves 100; the tenth such call reaches 45000 and gives 45, so ten calls make exactly 441
    // frames.
    const uint64_t scaled = static_cast<uint64_t>(milliseconds) * kAudioRate + m.m_uMsRemainder;
    m.m_uMsRemainder = scaled % 1000;
    out->Mix(static_cast<size_t>(scaled / 1000));
    return true;
}

std::vector<float> NullAudioTakeMixed() {
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    cNullAudioOutput* out = TestOutput();
    return out ? out->TakeMixed() : std::vector<float>();
}

cScopedNullAudio::cScopedNullAudio() {
    SetAudioOutputOverride(
        [] { return std::unique_ptr<cAudioOutput>(new cNullAudioOutput(cNullAudioOutput::Clock::Test)); });
}

cScopedNullAudio::~cScopedNullAudio() { SetAudioOutputOverride(nullptr); }

} // namespace plat
