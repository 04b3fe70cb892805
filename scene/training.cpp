#include "scene/training.h"

#include <cmath>

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "scene/object.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;

qim::cGUI* GetGui() { return qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr; }

bool TipsOn() { return !qim::g_pGame || qim::g_pGame->m_bShowTips; }

bool TutorialHeld() { return g_pMiddle && g_pMiddle->m_bTutorialHold; }

void SetShownStep(TrainingStep* step) {
    if (g_pMiddle)
        g_pMiddle->m_pCurrentTutorialStep = step;
}

// The entry of the key; empty when the dictionary has none.
std::string DictionaryText(const std::string& key) {
    const qim::TextDictionary* texts = qim::g_pTextDictionary;
    if (!texts)
        return std::string();
    const auto found = texts->find(key);
    return found != texts->end() ? found->second : std::string();
}

// The window's text control; a missing window or control is logged.
qim::cCtrl* FindTextControl() { return FindControl(cTraining::kWindow, cTraining::kTextControl, true); }

void RestartTimer(qim::FloatTween& timer, float seconds) {
    timer.Reset(0.0f);
    timer.SetTarget(seconds);
}

} // namespace

int32_t ParseTrainingAlign(const std::string& letters) {
    const auto has = [&](char c) { return letters.find(c) != std::string::npos; };
    int32_t flags = has('B') ? TRAINING_ALIGN_BOTTOM : has('T') ? TRAINING_ALIGN_TOP : 0;
    flags += has('L') ? TRAINING_ALIGN_LEFT : has('R') ? TRAINING_ALIGN_RIGHT : 0;
    if (has('F'))
        flags += TRAINING_ALIGN_FAR;
    return flags;
}

void HideTrainingWindow() {
    qim::cGUI* gui = GetGui();
    if (gui && gui->FindWindow(cTraining::kWindow))
        gui->CloseWindow(cTraining::kWindow);
    SetShownStep(nullptr);
}

// --- TrainingStep -----------------------------------------------------------

TrainingStep::TrainingStep(cTraining* owner, TrainingCondition show, TrainingCondition done, const std::string& textKey,
                           int32_t windowFlags, int32_t arrowFlags, bool clickToContinue, float delay)
    : m_fnShowCondition(std::move(show)),
      m_fnDoneCondition(std::move(done)),
      m_sTextKey(textKey),
      m_iWindowFlags(windowFlags),
      m_iArrowFlags(arrowFlags),
      m_bClickToContinue(clickToContinue),
      m_fDelay(delay),
      m_pTargetObject(nullptr),
      m_pTargetControl(nullptr),
      m_iState(WAITING),
      m_Timer(1.0f),
      m_pOwner(owner) {
    RestartTimer(m_Timer, delay);
}

void TrainingStep::FindTargetObject(const std::string& name) {
    cBaseWidget* scene = m_pOwner ? m_pOwner->GetOwner() : nullptr;
    if (!scene)
        return;
    for (cObject* object : scene->FindObjectsByName(name, -1))
        if (object->IsAvailable()) {
            m_pTargetObject = object;
            return;
        }
}

bool TrainingStep::IsShowable() { return !m_fnShowCondition || m_fnShowCondition(*this); }

bool TrainingStep::IsDone() { return m_fnDoneCondition && m_fnDoneCondition(*this); }

bool TrainingStep::Update() {
    if (m_iState == WAITING) {
        if (m_fDelay != 0.0f) {
            const int timer = m_Timer.Update(kTick);
            if (timer == qim::TWEEN_RUNNING)
                return true;
            if (timer == qim::TWEEN_IDLE) {
                RestartTimer(m_Timer, m_fDelay);
                // A delay too short to run counts as waited out; otherwise
                // the step would wait for ever.
                if (m_Timer.m_fDuration != 0.0f)
                    return true;
            }
            m_fDelay = 0.0f;
        }
        if (!m_pTargetObject && !m_pTargetControl) {
            if (!m_fnTargetFinder)
                return false;
            m_pTargetObject = m_fnTargetFinder(*this);
            return true;
        }
        if (!IsShowable())
            return true;
        if (IsDone()) {
            HideTrainingWindow();
            return false;
        }
        m_iState = SHOWN;
        if (m_pOwner)
            m_pOwner->ShowStep();
        return true;
    }

    if (m_bClickToContinue) {
        const int timer = m_Timer.Update(kTick);
        if (timer == qim::TWEEN_IDLE) {
            RestartTimer(m_Timer, kClickSeconds);
        } else if (timer == qim::TWEEN_FINISHED) {
            HideTrainingWindow();
            return false;
        }
    }
    if (IsDone()) {
        HideTrainingWindow();
        return false;
    }
    return true;
}

// --- cTraining --------------------------------------------------------------

const char* const cTraining::kWindow = "training";
const char* const cTraining::kTextControl = "text";

cTraining::cTraining(cBaseWidget* owner) : m_pOwner(owner), m_iCurrentStep(-1) {
    m_Arrow.Init("gui_arrow", ANIMATION_LOOP, true);
    m_Arrow.m_Animation.Reset(true, ANIMATION_LOOP);
}

TrainingStep* cTraining::GetCurrent() {
    if (m_iCurrentStep < 0 || m_iCurrentStep >= static_cast<int>(m_vSteps.size()))
        return nullptr;
    return &m_vSteps[static_cast<size_t>(m_iCurrentStep)];
}

void cTraining::Clear() {
    // A shown text must not stay up over whatever comes next.
    const TrainingStep* step = GetCurrent();
    if (step && step->m_iState == TrainingStep::SHOWN)
        HideTrainingWindow();
    m_vSteps.clear();
    m_iCurrentStep = -1;
    SetShownStep(nullptr);
}

void cTraining::End() {
    Clear();
    if (qim::cGUI* gui = GetGui())
        gui->HideWindow(kWindow);
}

void cTraining::EraseCurrent() {
    if (GetCurrent()) {
        // The application may hold this step; it must not outlive it.
        if (g_pMiddle && g_pMiddle->m_pCurrentTutorialStep == GetCurrent())
            SetShownStep(nullptr);
        m_vSteps.erase(m_vSteps.begin() + m_iCurrentStep);
    }
    m_iCurrentStep = -1;
}

void cTraining::Update() {
    if (!TipsOn()) {
        Clear();
        return;
    }
    if (m_vSteps.empty() || TutorialHeld())
        return;
    TrainingStep* step = GetCurrent();
    if (!step) {
        for (size_t i = 0; i < m_vSteps.size() && !step; ++i)
            if (!m_vSteps[i].m_fnShowCondition || m_vSteps[i].m_fnShowCondition(m_vSteps[i])) {
                m_iCurrentStep = static_cast<int>(i);
                step = GetCurrent();
            }
        if (!step)
            return;
    } else if (step->m_pTargetObject && !step->m_pTargetObject->IsAvailable()) {
        HideTrainingWindow();
        EraseCurrent();
        return;
    }
    m_Arrow.m_Animation.Advance(kTick);
    if (!step->Update()) {
        EraseCurrent();
        return;
    }
    qim::cGUI* gui = GetGui();
    if (step->m_iState == TrainingStep::SHOWN && gui && !gui->IsWindowShown(kWindow)) {
        gui->ShowWindow(kWindow);
        if (g_pMiddle)
            g_pMiddle->OnWindowOpened();
    }
}

void cTraining::ShowStep() {
    HideTrainingWindow();
    TrainingStep* step = GetCurrent();
    if (!step)
        return;
    SetShownStep(step);
    std::string text = DictionaryText(step->m_sTextKey);
    if (step->m_bClickToContinue)
        text += "\n" + DictionaryText("ClickToContinue");
    qim::cGUI* gui = GetGui();
    if (qim::cCtrl* control = FindTextControl()) {
        control->SetText(text);
        const sRectF rect = control->GetRect();
        int left = 0, right = 0;
        qim::GetVisibleEdges(left, right);
        const float x = static_cast<float>(left) + (static_cast<float>(right - left) - rect.width) / 2.0f;
        qim::cWindow* window = gui->FindWindow(kWindow);
        if (step->m_iWindowFlags == TRAINING_ALIGN_TOP)
            window->SetPosition(x, 484.0f);
        else if (step->m_iWindowFlags == TRAINING_ALIGN_BOTTOM)
            window->SetPosition(x, 384.0f - rect.height - 200.0f);
    }
    if (gui && gui->FindWindow(kWindow))
        gui->ShowWindow(kWindow);
    // A popup up where the text now stands moves off it.
    if (g_pMiddle)
        g_pMiddle->OnWindowOpened();
    qim::PlaySoundOnce("hint");
}

vec2 cTraining::GetArrowTarget() const {
    const TrainingStep* step = const_cast<cTraining*>(this)->GetCurrent();
    if (step && step->m_pTargetObject) {
        const sRectF r = step->m_pTargetObject->GetRect(-1);
        return vec2{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    if (step && step->m_pTargetControl) {
        const sRectF r = step->m_pTargetControl->GetRect();
        return vec2{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    return vec2{0.0f, 0.0f};
}

void cTraining::RenderArrow(qim::cRenderBatch* batch) {
    const TrainingStep* step = GetCurrent();
    if (!step || step->m_iState != TrainingStep::SHOWN || (!step->m_pTargetObject && !step->m_pTargetControl))
        return;
    const int frame = m_Arrow.m_Animation.m_iFrame;
    if (!m_Arrow.HasFrame(frame) || !m_Arrow.m_Info.m_pSizes)
        return;
    const vec2 p = GetArrowTarget();
    float w = std::trunc(m_Arrow.m_Info.m_pSizes[frame].x);
    float h = std::trunc(m_Arrow.m_Info.m_pSizes[frame].y);
    if (step->m_iArrowFlags & TRAINING_ALIGN_FAR) {
        w = std::trunc(w * 1.5f);
        h = std::trunc(h * 1.5f);
    }
    vec2 at{p.x + w, p.y + h};
    vec2 scale{1.0f, 1.0f};
    if (step->m_iArrowFlags & TRAINING_ALIGN_LEFT) {
        at.x = p.x - w;
        scale.x = -1.0f;
    }
    if (step->m_iArrowFlags & TRAINING_ALIGN_BOTTOM) {
        at.y = p.y - h;
        scale.y = -1.0f;
    }
    m_Arrow.DrawTransformed(0.0f, batch, at, scale, 0xFFFFFFFFu);
}

void cTraining::ContinueCurrent() {
    TrainingStep* step = GetCurrent();
    HideTrainingWindow();
    RestartTimer(step->m_Timer, kTick);
    m_iCurrentStep = -1;
}

void cTraining::OnClick() {
    TrainingStep* step = GetCurrent();
    if (!step || step->m_iState != TrainingStep::SHOWN)
        return;
    qim::cCtrl* control = FindTextControl();
    if (!control || !step->m_bClickToContinue)
        return;
    const vec2 cursor = GetMiddleServices()->GetCursorPosition();
    const sRectF r = control->GetRect();
    if (cursor.x > r.x && cursor.x < r.x + r.width && cursor.y > r.y && cursor.y < r.y + r.height)
        ContinueCurrent();
}

void cTraining::ContinueStep() {
    TrainingStep* step = GetCurrent();
    if (step && step->m_iState == TrainingStep::SHOWN && step->m_bClickToContinue)
        ContinueCurrent();
}
