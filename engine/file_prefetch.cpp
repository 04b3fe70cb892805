/*
 * Reads images and compiles scripts on background threads before they are asked for. The Prefetch
 * functions queue files in one shared cPrefetcher, whose workers decode them, and the Take
 * functions hand each result out once. A take waits for a file being worked on but gives up on one
 * not yet begun, and a result is dropped when the file's size or time has changed since it was
 * queued. False from a Take function means the caller has to load the file itself.
 */
#include "engine/file_prefetch.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/file_system.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "platform/host/files.h"

namespace qim {

namespace {

// What identifies a file's content cheaply: size and modification time.
struct sStamp {
    bool m_bFound = false;
    long long m_iSize = 0;
    long long m_iModified = 0;
    // An entry's stamp is always of a file that was found, so a file deleted since compares as
    // different.
    bool operator==(const sStamp& o) const {
        return m_bFound == o.m_bFound && m_iSize == o.m_iSize && m_iModified == o.m_iModified;
    }
};

// Reads the stamp from the opened file, so it belongs to the very file that OpenFile finds for the
// path. If opening or fstat fails, m_bFound stays false.
sStamp StampOf(const cPath& path) {
    sStamp stamp;
    FILE* f = plat::OpenFile(path.GetFullPath(), "rb");
    if (!f)
        return stamp;
    struct stat st {};
    if (fstat(fileno(f), &st) == 0) {
        stamp.m_bFound = true;
        stamp.m_iSize = static_cast<long long>(st.st_size);
        // Whole nanoseconds: 5 s and 20 ns become 5000000020. Two writes within the same second
        // can thus still be told apart.
        stamp.m_iModified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    std::fclose(f);
    return stamp;
}

// Shared by the map, the queue, a worker and a taker, so it outlives its removal from the map. The
// state changes only under the mutex. The worker fills the results without the lock while running,
// and a taker reads them only after seeing kDone.
struct sEntry {
    enum class eState { kWaiting, kRunning, kDone };
    cPath m_Path;
    bool m_bScript = false;
    sStamp m_Stamp;
    eState m_eState = eState::kWaiting;
    int m_iResult = IMAGE_FILE_FAILED;
    cImageData m_Image;
    cLogLines m_Log;
    // A script's compiled chunk; empty when the text did not compile here.
    std::string m_sChunk;
};

// lua_dump calls this for each piece of the chunk; a result other than 0 would stop the dump.
int AppendChunk(lua_State*, const void* bytes, size_t size, void* into) {
    static_cast<std::string*>(into)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// The script's text compiled in a state of its own, as luafile would
// compile it; a text that does not compile (or is empty) gives nothing,
// and luafile then reads it itself and reports what it finds.
std::string CompileScript(const cPath& path) {
    std::string chunk;
    std::string text;
    if (ReadTextFileUtf8(text, path) != 0 || text.empty())
        return chunk;
    // A Lua state must not be used by two threads at once, so each compilation gets its own.
    lua_State* L = luaL_newstate();
    if (!L)
        return chunk;
    // The leading @ tells Lua that the name is a file name, which is how it then appears in error
    // messages.
    const std::string name = "@" + path.GetFullPath();
    // The text ends at its first zero byte, and mode "t" accepts source text only, not a
    // precompiled chunk. A dump that fails halfway may leave a partial chunk, hence the clear.
    if (luaL_loadbufferx(L, text.c_str(), std::strlen(text.c_str()), name.c_str(), "t") == LUA_OK &&
        lua_dump(L, AppendChunk, &chunk) != 0)
        chunk.clear();
    lua_close(L);
    return chunk;
}

class cPrefetcher {
public:
    ~cPrefetcher() { Stop(); }

    // A later request is wanted sooner: its files go before those waiting,
    // in their own order (from the position given).
    void Add(const cPath& path, bool script, size_t& front) {
        // Files in archives and names without an extension are not prefetched; front does not move
        // for them.
        if (!path.GetArchive().empty() || path.GetExtension().empty())
            return;
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Entries.count(path.GetFullPath()))
            return;
        // The file is opened without the lock, so workers and takers are not held up by the disk.
        // Another thread may add the same path meanwhile, and the emplace below then lets the
        // first one win.
        lock.unlock();
        const sStamp stamp = StampOf(path);
        if (!stamp.m_bFound)
            return;
        auto entry = std::make_shared<sEntry>();
        entry->m_Path = path;
        entry->m_bScript = script;
        entry->m_Stamp = stamp;
        lock.lock();
        if (!m_Entries.emplace(path.GetFullPath(), entry).second)
            return;
        // With x and y waiting and front at 0, adding a and then b gives a, b, x, y. Workers may
        // have shortened the queue between two calls, so the position is limited to its size.
        m_Pending.insert(m_Pending.begin() + static_cast<std::ptrdiff_t>(std::min(front, m_Pending.size())), entry);
        ++front;
        // Threads start with the first file queued. One core is left free, with at least one
        // thread and at most eight: 4 cores give 3, 16 give 8, and an unknown count of 0 gives 1.
        if (m_vThreads.empty()) {
            m_bStop = false;
            const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            const unsigned count = std::min(8u, cores - 1);
            for (unsigned i = 0; i < count; ++i)
                m_vThreads.emplace_back([this] { Work(); });
        }
        m_Wake.notify_one();
    }

    bool Take(cImageData* image, const cPath& path, int& result) {
        const std::shared_ptr<sEntry> entry = TakeEntry(path, false);
        if (!entry)
            return false;
        // The worker's log lines were held back and appear now, as if the file had been decoded
        // here.
        entry->m_Log.Replay();
        // A failed decode is an answer too: true is returned with the failure in result, and the
        // image is left untouched.
        result = entry->m_iResult;
        if (result == IMAGE_FILE_OK)
            *image = std::move(entry->m_Image);
        return true;
    }

    bool TakeScript(const cPath& path, std::string& chunk) {
        const std::shared_ptr<sEntry> entry = TakeEntry(path, true);
        // An empty chunk counts as nothing prefetched, though the entry is already used up.
        if (!entry || entry->m_sChunk.empty())
            return false;
        chunk.swap(entry->m_sChunk);
        return true;
    }

    // The finished entry of the file, unchanged since; null otherwise.
    std::shared_ptr<sEntry> TakeEntry(const cPath& path, bool script) {
        std::shared_ptr<sEntry> entry;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            auto it = m_Entries.find(path.GetFullPath());
            if (it == m_Entries.end())
                return nullptr;
            if (it->second->m_bScript != script)
                return nullptr;
            entry = it->second;
            // Removed before its outcome is known, so an entry is handed out at most once and the
            // path can be queued again.
            m_Entries.erase(it);
            if (entry->m_eState == sEntry::eState::kWaiting) {
                // Not begun: decoded here, as if never prefetched.
                m_Pending.erase(std::remove(m_Pending.begin(), m_Pending.end(), entry), m_Pending.end());
                return nullptr;
            }
            // Already running: waiting avoids doing the same work twice. The wait lets go of the
            // mutex, which the worker needs to mark the entry done.
            m_Done.wait(lock, [&] { return entry->m_eState == sEntry::eState::kDone; });
        }
        // Compared with the stamp from when the file was queued, so a change before, during or
        // after the decode makes the result unusable.
        if (!(StampOf(path) == entry->m_Stamp))
            return nullptr;
        return entry;
    }

    // A decode running goes on and is dropped when it ends.
    void Drop() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending.clear();
        m_Entries.clear();
    }

    void Stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
            m_Pending.clear();
            m_Entries.clear();
            threads.swap(m_vThreads);
            m_Wake.notify_all();
        }
        // Joined after the lock is released: a worker needs the mutex to see m_bStop, so joining
        // while holding it would deadlock. A decode in progress is finished first.
        for (std::thread& t : threads)
            t.join();
    }

    size_t Count() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.size();
    }

private:
    void Work() {
        // A guess at what comes next yields to the work of now: the main
        // thread and the driver's threads get the cores first. On Linux the
        // nice value of a thread id is that thread's alone.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_bStop || !m_Pending.empty(); });
            if (m_bStop)
                return;
            std::shared_ptr<sEntry> entry = m_Pending.front();
            m_Pending.pop_front();
            // Set under the same lock that takes the entry off the queue, so TakeEntry never finds
            // a waiting entry that a worker already holds.
            entry->m_eState = sEntry::eState::kRunning;
            lock.unlock();
            {
                // The inner block ends the capture before the entry is marked done, when a taker
                // may start to replay the log.
                cLogCapture capture(&entry->m_Log);
                try {
                    if (entry->m_bScript)
                        entry->m_sChunk = CompileScript(entry->m_Path);
                    else
                        entry->m_iResult = DecodeImageFile(&entry->m_Image, entry->m_Path);
                } catch (const std::bad_alloc&) {
                    // An exception leaving a thread function would end the process. Running out of
                    // memory becomes a failed image instead, or a script without a chunk.
                    entry->m_iResult = IMAGE_FILE_FAILED;
                }
            }
            lock.lock();
            entry->m_eState = sEntry::eState::kDone;
            // Takers of different files share this condition, so all are woken and each checks its
            // own entry.
            m_Done.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::map<std::string, std::shared_ptr<sEntry>> m_Entries;
    std::deque<std::shared_ptr<sEntry>> m_Pending;
    std::vector<std::thread> m_vThreads;
    bool m_bStop = false;
};

// Created on first use; its destructor stops and joins the workers when the process exits.
cPrefetcher& Prefetcher() {
    static cPrefetcher prefetcher;
    return prefetcher;
}

bool IsImageFileName(const cPath& path) {
    const std::string& e = path.GetExtension();
    return e == "png" || e == "jpg" || e == "pvr";
}

} // namespace

void PrefetchImageFiles(const std::vector<cPath>& files) {
    size_t front = 0;
    for (const cPath& file : files)
        Prefetcher().Add(file, false, front);
}

void PrefetchFiles(const std::vector<cPath>& images, const std::vector<cPath>& scripts) {
    size_t front = 0;
    // Takes turns between the lists until both run out: images a, b, c and script s are queued as
    // a, s, b, c, so scripts do not wait behind all the images.
    for (size_t i = 0; i < images.size() || i < scripts.size(); ++i) {
        if (i < images.size())
            Prefetcher().Add(images[i], false, front);
        if (i < scripts.size())
            Prefetcher().Add(scripts[i], true, front);
    }
}

void PrefetchImageFolder(const cPath& folder) {
    if (!folder.GetArchive().empty())
        return;
    cFileFinder finder;
    std::vector<cPath> files;
    for (cPath entry = finder.FindFirst(folder); !entry.IsEmpty(); entry = finder.FindNext())
        if (IsImageFileName(entry))
            files.push_back(entry);
    PrefetchImageFiles(files);
}

void DropPrefetchedFiles() { Prefetcher().Drop(); }

// Counts entries waiting, running and finished but not yet taken.
size_t GetPrefetchedFileCount() { return Prefetcher().Count(); }

bool TakePrefetchedImage(cImageData* image, const cPath& path, int& result) {
    return Prefetcher().Take(image, path, result);
}

bool TakePrefetchedScript(const cPath& path, std::string& chunk) { return Prefetcher().TakeScript(path, chunk); }

} // namespace qim
