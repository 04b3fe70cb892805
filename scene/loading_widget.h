#pragma once

// The start-up loading screen: it shows the window "loading", runs
// conf/loading_extra.lua, whose load functions fill its queue, and works the
// queue off one task per two frames (one showing the task's path and the
// progress, the next loading it); on the frame after the last task the
// application object completes its start-up. It takes no input. Every
// queued task is read and decoded meanwhile on worker threads, in the
// queue's order.

#include <chrono>
#include <deque>
#include <memory>

#include "app/load_ahead.h"
#include "app/load_tasks.h"
#include "engine/widget.h"

class cMiddle;

// Where the last loading screen's time went, in milliseconds: for the log
// (a line per task and a summary, under the developer flag) and for the
// start-up benchmark.
struct sLoadingTimes {
    double m_dScript = 0.0;   // the loading script, queueing the tasks
    double m_dWait = 0.0;     // waiting for the workers' decoding
    double m_dLoad = 0.0;     // the tasks' own work on the main thread
    double m_dFrames = 0.0;   // the rest between two updates: drawing and showing
    double m_dComplete = 0.0; // the application object's completion
    double m_dTotal = 0.0;    // from the focus to the completion's end
    int m_iTasks = 0;
    int m_iFrames = 0;
};
const sLoadingTimes& GetLastLoadingTimes();

namespace qim {
class cCtrl;
class cProgressBarSysCtrl;
} // namespace qim

class cLoadingWidget : public qim::cWidget, public cLoadQueue {
public:
    // The live queue from here on; creates the window "loading" from
    // gui/game_loading.lua with its window function.
    explicit cLoadingWidget(cMiddle* application);
    // Tasks left over are reported and deleted.
    ~cLoadingWidget() override;

    void Render() override;
    void Tick() override;
    void Update(float dt) override;
    void OnFocus() override;
    void OnLostFocus() override;
    int OnInput(int event, intptr_t value) override;

    void AddTask(cLoadData* task) override;

    size_t GetQueueLength() const { return m_Queue.size(); }
    float GetDone() const { return m_fDone; }
    float GetTotal() const { return m_fTotal; }
    bool IsCompletionPending() const { return m_bCompletionPending; }
    const cLoadData* GetCurrentTask() const { return m_pCurrent.get(); }

private:
    cMiddle* m_pApplication;
    // Starts the ahead work of the tasks not yet offered.
    void StartAhead();

    // Milliseconds since the focus.
    double Now() const;

    std::deque<std::unique_ptr<cLoadData>> m_Queue;
    // The queue's first tasks that were already offered to the workers.
    size_t m_uAheadOffered;
    // Taken off the queue, shown, and run on the next frame.
    std::unique_ptr<cLoadData> m_pCurrent;
    qim::cProgressBarSysCtrl* m_pProgress;
    qim::cCtrl* m_pLabel;
    float m_fDone;
    float m_fTotal;
    bool m_bCompletionPending;
    sLoadingTimes m_Times;
    std::chrono::steady_clock::time_point m_FocusTime;
    double m_dLastUpdateEnd;
    bool m_bLogTimes;
    // Last, so that it is gone (its workers joined) before the tasks.
    cLoadAhead m_Ahead;
};
