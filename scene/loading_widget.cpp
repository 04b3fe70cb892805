/*
 * Runs the loading screen: it works through a queue of load tasks while showing the progress, then
 * tells the application once that loading is complete. Gaining focus resets the timings and runs
 * the loading script. After that Update spends two calls on each task, one to take it from the
 * queue and show its path, the next to load it. Tasks that allow it are handed to workers
 * beforehand, and Update finishes that work before it calls Load on the main thread.
 */
#include "scene/loading_widget.h"

#include "app/loading_preview.h"
#include "app/middle.h"
#include "app/window_function_factory.h"
#include "engine/ctrl.h"
#include "engine/ctrl_progress.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/window.h"

namespace {

const char kWindow[] = "loading";

qim::cGUI* Gui() { return qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr; }

// A copy taken at completion, so the figures can be read after the widget is gone.
sLoadingTimes g_LastTimes;

} // namespace

cLoadingWidget::cLoadingWidget(cMiddle* application)
    : qim::cWidget(kWindow),
      m_pApplication(application),
      m_uAheadOffered(0),
      m_pProgress(nullptr),
      m_pLabel(nullptr),
      m_fDone(0.0f),
      m_fTotal(0.0f),
      m_bCompletionPending(true),
      m_dLastUpdateEnd(-1.0),
      m_bLogTimes(false),
      m_Ahead(GetLoadAheadWorkers()) {
    SetLiveLoadQueue(this);
    qim::cWindowFunction* function = GetWindowFunctionFactory()->CreateWindowFunction(kWindow);
    // The window function goes along with LoadWindow; without an application nothing would take
    // it, so it is deleted here.
    if (m_pApplication)
        m_pApplication->LoadWindow(kWindow, "{StaticPath}/gui/game_loading.lua", function);
    else
        delete function;
}

cLoadingWidget::~cLoadingWidget() {
    if (!m_Queue.empty() || m_pCurrent)
        qim::Log("cLoadingWidget", QIM_LOG_WARNING, "~cLoadingWidget: not all data was loaded.");
    // Another widget may have registered itself since; its entry must stay.
    if (GetLiveLoadQueue() == this)
        SetLiveLoadQueue(nullptr);
}

// Takes ownership of the task: the queue deletes it if it is never loaded.
void cLoadingWidget::AddTask(cLoadData* task) {
    m_Queue.emplace_back(task);
    m_fTotal = static_cast<float>(m_Queue.size());
    StartAhead();
}

void cLoadingWidget::StartAhead() {
    // Everything queued goes to the workers at once, in the queue's order:
    // the pictures are all wanted before the menu anyway, so holding them
    // decoded early costs no more at the menu, and the workers never wait
    // for the main thread.
    if (m_Ahead.GetWorkerCount() <= 0)
        return;
    // m_uAheadOffered counts the entries at the queue's front that were already looked at,
    // including those that cannot load ahead. With 5 queued and 3 offered, only entries 3 and 4
    // are visited.
    while (m_uAheadOffered < m_Queue.size()) {
        cLoadData* task = m_Queue[m_uAheadOffered++].get();
        if (task->CanLoadAhead())
            m_Ahead.Start(task);
    }
}

void cLoadingWidget::OnFocus() {
    qim::cGUI* gui = Gui();
    qim::cWindow* window = gui ? gui->FindWindow(kWindow) : nullptr;
    // Cleared before the lookup, so a missing window or control leaves null and Update skips it.
    m_pProgress = nullptr;
    m_pLabel = nullptr;
    if (window) {
        m_pProgress = dynamic_cast<qim::cProgressBarSysCtrl*>(window->FindControl("progress"));
        if (m_pProgress)
            m_pProgress->SetProgress(0.0f);
        m_pLabel = window->FindControl("label");
    }
    if (gui)
        gui->ShowWindow(kWindow);
    m_Times = sLoadingTimes();
    m_FocusTime = std::chrono::steady_clock::now();
    // Negative means that no Update has run since the focus; the first frame is then measured from
    // the script's end.
    m_dLastUpdateEnd = -1.0;
    m_bLogTimes = qim::g_pGame && qim::g_pGame->m_bDeveloperRequested;
    qim::luafile(qim::cPath(kLoadingScript));
    m_Times.m_dScript = Now();
    m_fDone = 0.0f;
    m_bCompletionPending = true;
    if (qim::g_pGame)
        qim::g_pGame->m_bDrawAtRefreshOnly = true;
}

// Milliseconds since the last focus, on a clock that never runs backwards.
double cLoadingWidget::Now() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_FocusTime).count();
}

void cLoadingWidget::Update(float) {
    const double start = Now();
    if (m_bCompletionPending) {
        ++m_Times.m_iFrames;
        // Adds the time spent outside Update. If the script ended at 40 ms and the first Update
        // starts at 56, the frames get 16.
        m_Times.m_dFrames += start - (m_dLastUpdateEnd < 0.0 ? m_Times.m_dScript : m_dLastUpdateEnd);
    }
    m_dLastUpdateEnd = start;
    if (!m_pCurrent && !m_Queue.empty()) {
        m_pCurrent = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Removing the front shifts each entry down by one, and the count must follow or the next
        // task added would be skipped. It is 0 when there are no workers.
        if (m_uAheadOffered > 0)
            --m_uAheadOffered;
        if (m_pLabel)
            m_pLabel->SetText(m_pCurrent->GetPath().GetFullPath());
        // Shows the share done before this task: the third of four reads 2 / 4, a half.
        if (m_pProgress)
            m_pProgress->SetProgress(m_fTotal > 0.0f ? m_fDone / m_fTotal : 0.0f);
        m_fDone += 1.0f;
        // Loading waits for the next Update, so the new label can be drawn before Load holds up
        // the main thread.
        return;
    }
    if (m_pCurrent) {
        // The task may queue more; it is gone before they run.
        std::unique_ptr<cLoadData> task = std::move(m_pCurrent);
        // The worker's part must be over before Load uses the task; the time this takes is booked
        // as waiting, not loading.
        m_Ahead.Finish(task.get());
        const double waited = Now();
        task->Load();
        StartAhead();
        const double loaded = Now();
        m_Times.m_dWait += waited - start;
        m_Times.m_dLoad += loaded - waited;
        ++m_Times.m_iTasks;
        m_dLastUpdateEnd = loaded;
        if (m_bLogTimes)
            qim::Log("cLoadingWidget", QIM_LOG_INFO, "%s: wait %.2f ms, load %.2f ms", task->GetPath().GetFullPath(),
                     waited - start, loaded - waited);
        return;
    }
    if (m_bCompletionPending) {
        // Cleared before the call below, so completion is reported once per focus. Tasks queued
        // later are still loaded, but without another report.
        m_bCompletionPending = false;
        if (qim::g_pGame)
            qim::g_pGame->m_bDrawAtRefreshOnly = false;
        if (m_pApplication)
            m_pApplication->LoadingComplete();
        m_Times.m_dTotal = Now();
        // The completion's share is already inside the total: starting at 900 ms and ending at 950
        // gives 50 of 950.
        m_Times.m_dComplete = m_Times.m_dTotal - start;
        g_LastTimes = m_Times;
        if (m_bLogTimes)
            qim::Log("cLoadingWidget", QIM_LOG_INFO,
                     "%i tasks in %.1f ms: script %.1f, waiting %.1f, loading %.1f, frames %.1f, completion %.1f",
                     m_Times.m_iTasks, m_Times.m_dTotal, m_Times.m_dScript, m_Times.m_dWait, m_Times.m_dLoad,
                     m_Times.m_dFrames, m_Times.m_dComplete);
    }
}

const sLoadingTimes& GetLastLoadingTimes() { return g_LastTimes; }

void cLoadingWidget::Tick() {}

void cLoadingWidget::Render() {
    // Black when there is no application to supply a colour.
    const float* color = m_pApplication ? m_pApplication->m_afClearColor : nullptr;
    qim::ClearScreen(color ? color[0] : 0.0f, color ? color[1] : 0.0f, color ? color[2] : 0.0f, 1.0f);
    if (qim::g_pRender)
        qim::g_pRender->SetMaterialColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (qim::g_pGame && !qim::g_pGame->m_bHideGui && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->Render();
}

void cLoadingWidget::OnLostFocus() {
    // Also needed here because focus can be lost before the queue is empty, when Update has not
    // yet reset the flag.
    if (qim::g_pGame)
        qim::g_pGame->m_bDrawAtRefreshOnly = false;
    qim::cGUI* gui = Gui();
    if (qim::cWindow* window = gui ? gui->FindWindow(kWindow) : nullptr)
        window->SendMessage(qim::WMSG_CLOSE, 0, 0);
}

int cLoadingWidget::OnInput(int, intptr_t) { return 0; }
