#pragma once

// The load tasks of the start-up loading screen: one file each (a texture,
// a sound, a module music or a stream), queued by the resource scripts'
// load functions and run one per frame by the loading screen, which lives
// in the scene framework above and takes the tasks through cLoadQueue.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/path.h"

namespace qim {
class cImageData;
struct sDecodedSound;
} // namespace qim

class cLoadData {
public:
    explicit cLoadData(const qim::cPath& path);
    virtual ~cLoadData();
    cLoadData(const cLoadData&) = delete;
    cLoadData& operator=(const cLoadData&) = delete;

    virtual void Load();
    // Whether LoadAhead has work for this task; asked on the main thread
    // when it is queued.
    virtual bool CanLoadAhead() const;
    // The task's pure share, done before its turn on a worker thread (or at
    // its turn): it reads and decodes the file and keeps what it logs, and
    // touches nothing else. Load then uses the result, and behaves just as
    // it would have without it. May throw only std::bad_alloc, which
    // leaves the task to do everything at its turn.
    virtual void LoadAhead();

    const qim::cPath& GetPath() const { return m_Path; }

protected:
    // Runs a subclass's ahead work once, keeping what it logs; a throw
    // leaves it not done.
    template <class Work>
    void DoAheadOnce(Work work) {
        if (m_bAheadDone)
            return;
        qim::cLogLines log;
        {
            qim::cLogCapture capture(&log);
            work();
        }
        m_AheadLog = std::move(log);
        m_bAheadDone = true;
    }
    bool AheadDone() const { return m_bAheadDone; }
    // At the task's turn: what the ahead work logged, at the moment it would
    // have logged it.
    void ReplayAheadLog() const { m_AheadLog.Replay(); }

    qim::cPath m_Path;

private:
    bool m_bAheadDone = false;
    qim::cLogLines m_AheadLog;
};

// Registered under the file's name unless that name is registered already;
// parameter 1 makes it a texture loaded when first wanted.
class cLoadTexture : public cLoadData {
public:
    explicit cLoadTexture(const qim::cPath& path);
    ~cLoadTexture() override;
    void Load() override;
    // Not for a texture loaded when first wanted, nor for a file inside an
    // archive (the archive index serves the main thread only).
    bool CanLoadAhead() const override;
    void LoadAhead() override;
    virtual void SetParam(int32_t param);
    int32_t GetParam() const { return m_iParam; }

private:
    int32_t m_iParam;
    // LoadAhead's result.
    int m_iAheadResult;
    std::unique_ptr<qim::cImageData> m_pAheadImage;
};

// A sample under the file's name; the parameter is how many channels may
// play it at once.
class cLoadSound : public cLoadData {
public:
    explicit cLoadSound(const qim::cPath& path);
    ~cLoadSound() override;
    void Load() override;
    // Not for a file inside an archive, nor without a sound manager.
    bool CanLoadAhead() const override;
    void LoadAhead() override;
    virtual void SetParam(int32_t param);
    int32_t GetParam() const { return m_iParam; }

private:
    int32_t m_iParam;
    // LoadAhead's result.
    std::unique_ptr<qim::sDecodedSound> m_pAhead;
};

// A module under the file's name, and a music of it: the whole module, or
// with a music name the part from a start order of that length.
class cLoadMusic : public cLoadData {
public:
    explicit cLoadMusic(const qim::cPath& path);
    void Load() override;

    std::string m_sMusicName;
    int32_t m_iStartOrder;
    int32_t m_iLength;
};

// A stream under the file's name and a streamed music of the same name.
class cLoadStream : public cLoadData {
public:
    explicit cLoadStream(const qim::cPath& path);
    void Load() override;
};

// What takes the tasks: the loading screen while it lives.
class cLoadQueue {
public:
    virtual ~cLoadQueue();
    // The queue owns the task from here on.
    virtual void AddTask(cLoadData* task) = 0;
};

// The loading screen while it lives; null before and after.
cLoadQueue* GetLiveLoadQueue();
void SetLiveLoadQueue(cLoadQueue* queue);

// Hands the task to the live queue. Without one the task is refused with a
// warning, deleted, and false is returned.
bool QueueLoadTask(std::unique_ptr<cLoadData> task);
