/*
 * Decodes compressed samples to 16-bit PCM, on up to two background threads or on the thread that
 * first needs the result. The state decides who decodes: whoever moves it from waiting to running
 * under the object's lock does the work, and a later Finish waits on m_Done. Finish must have
 * returned before TakePcm gives the frames.
 */
#include "platform/audio/sample_decode.h"

#include <algorithm>
#include <deque>
#include <thread>

#include "platform/audio/vorbis_decoder.h"

namespace plat {
namespace audio_detail {

namespace {

// Two are plenty: a level asks for its sounds a few at a time.
constexpr unsigned kMaxWorkers = 2;

class cDecodeWorkers {
public:
    // A decode that is already running is completed before its thread can be joined; queued ones
    // are dropped. The lock must be free during the joins, because Work takes it again after a
    // decode.
    ~cDecodeWorkers() {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
            m_Queue.clear();
        }
        m_Wake.notify_all();
        for (std::thread& t : m_vThreads)
            t.join();
    }

    void Add(const std::shared_ptr<cSampleDecode>& decode) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bStop)
                return;
            m_Queue.push_back(decode);
            // A thread is added only while more decodes are queued than there are threads. The
            // first Add starts one; a second starts when two decodes wait at the same time.
            if (m_vThreads.size() < Wanted() && m_vThreads.size() < m_Queue.size()) {
                try {
                    m_vThreads.emplace_back(&cDecodeWorkers::Work, this);
                } catch (...) {
                    // Without a thread the first call that needs it decodes.
                }
            }
        }
        m_Wake.notify_one();
    }

private:
    // One core is left to the rest of the program: 1 or 2 cores, or an unknown count reported as
    // 0, give one worker, and 3 or more give two.
    static size_t Wanted() {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::max(1u, std::min(kMaxWorkers, cores > 1 ? cores - 1 : 1u));
    }

    void Work() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [&] { return m_bStop || !m_Queue.empty(); });
            if (m_bStop)
                return;
            // The shared pointer keeps the object alive through the decode; null means it was
            // freed while queued.
            std::shared_ptr<cSampleDecode> decode = m_Queue.front().lock();
            m_Queue.pop_front();
            if (!decode)
                continue;
            // Unlocked, so that Add and the other worker need not wait for a decode. The reference
            // is dropped before locking again, as it may be the last one and free the sample's
            // data.
            lock.unlock();
            decode->RunIfWaiting();
            decode.reset();
            lock.lock();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::weak_ptr<cSampleDecode>> m_Queue;
    std::vector<std::thread> m_vThreads;
    bool m_bStop = false;
};

cDecodeWorkers& Workers() {
    static cDecodeWorkers s_Workers;
    return s_Workers;
}

} // namespace

cSampleDecode::cSampleDecode(std::vector<uint8_t> bytes, size_t maxFrames)
    : m_Bytes(std::move(bytes)),
      m_uMaxFrames(maxFrames) {}

void cSampleDecode::Decode() {
    std::vector<int16_t> pcm;
    uint32_t channels = 1;
    int error = 0;
    // A failure also ends as kDone, with no frames, so that threads waiting in Finish wake up.
    if (!DecodeVorbisWhole(m_Bytes.data(), m_Bytes.size(), m_uMaxFrames, pcm, channels, error))
        pcm.clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pcm.swap(pcm);
    // Swapping with a temporary gives the memory of the compressed bytes back, which clear() need
    // not do.
    std::vector<uint8_t>().swap(m_Bytes);
    m_eState = eState::kDone;
    m_Done.notify_all();
}

void cSampleDecode::RunIfWaiting() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_eState != eState::kWaiting)
            return;
        m_eState = eState::kRunning;
    }
    Decode();
}

void cSampleDecode::Finish() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_eState == eState::kWaiting) {
        // Taken before unlocking, so a worker that comes now finds the state changed and returns.
        m_eState = eState::kRunning;
        lock.unlock();
        Decode();
        return;
    }
    m_Done.wait(lock, [&] { return m_eState == eState::kDone; });
}

std::vector<int16_t> cSampleDecode::TakePcm() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::move(m_Pcm);
}

void StartSampleDecode(const std::shared_ptr<cSampleDecode>& decode) {
    if (decode)
        Workers().Add(decode);
}

} // namespace audio_detail
} // namespace plat
