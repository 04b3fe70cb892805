/*
 * Drives a list of tutorial steps, one current step at a time. cTraining::Update picks the first
 * step whose show condition holds and calls its Update, which waits out the delay, finds a target,
 * tests the conditions and then calls back into ShowStep to fill, place and open the text window.
 * A false return from the step's Update makes cTraining erase it and choose again later.
 * RenderArrow draws the pointer beside the target while the step is shown. The application object
 * holds a raw pointer to the shown step, so it has to be cleared when the step leaves the list.
 */
#include "scene/training.h"

#include <algorithm>
#include <cmath>

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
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

// The heads-up display: the arrow keeps out from under its panels.
const char* const kHudWindow = "level";
// The box's two places, above and below the middle of the screen.
const float kTopY = 484.0f;
// The taller the text, the lower the window's y: a height of 84 gives 384 - 84 - 200 = 100.
float BottomY(float textHeight) { return 384.0f - textHeight - 200.0f; }

bool Overlap(const sRectF& a, const sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The rectangles of what the shown window draws: its visible controls,
// labels without text left out.
void AddDrawnControls(const char* name, std::vector<sRectF>& out) {
    qim::cGUI* gui = GetGui();
    qim::cWindow* window = gui && gui->IsWindowShown(name) ? gui->FindWindow(name) : nullptr;
    for (int i = 0; window && i < window->GetControlCount(); ++i) {
        const qim::cCtrl* ctrl = window->GetControl(i);
        if (!ctrl || !ctrl->TestFlags(qim::CTRL_VISIBLE))
            continue;
        const auto* label = dynamic_cast<const qim::cLabelCtrl*>(ctrl);
        if (label && label->GetShownText().empty())
            continue;
        const sRectF r = ctrl->GetRect();
        if (r.width > 0.0f && r.height > 0.0f)
            out.push_back(r);
    }
}

// Around every control of the window, shown or not (the box is placed
// before it shows).
bool WindowBounds(const qim::cWindow* window, sRectF& out) {
    bool any = false;
    for (int i = 0; window && i < window->GetControlCount(); ++i) {
        const qim::cCtrl* ctrl = window->GetControl(i);
        if (!ctrl)
            continue;
        const sRectF r = ctrl->GetRect();
        if (!any) {
            out = r;
        } else {
            // The far edges are taken before x and y move, since they are sums with the old x and
            // y. Joining x 0, width 15 to x 10, width 20 gives right 30, x 0 and width 30.
            const float right = std::max(out.x + out.width, r.x + r.width);
            const float top = std::max(out.y + out.height, r.y + r.height);
            out.x = std::min(out.x, r.x);
            out.y = std::min(out.y, r.y);
            out.width = right - out.x;
            out.height = top - out.y;
        }
        any = true;
    }
    return any;
}

// Where the step's target is on the screen, in GUI units.
bool TargetOnScreen(const TrainingStep& step, const cBaseWidget* scene, sRectF& out) {
    // An object's rectangle is in world units and goes through the camera; a control's is in GUI
    // units already. When both are set, the object wins.
    if (step.m_pTargetObject) {
        const sRectF r = step.m_pTargetObject->GetRect(-1);
        vec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
        if (scene) {
            a = scene->WorldToVirtual(a);
            b = scene->WorldToVirtual(b);
        }
        // The mapping may swap the corners' order, so the rectangle is built from minima and
        // absolute differences.
        out = sRectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        return true;
    }
    if (step.m_pTargetControl) {
        out = step.m_pTargetControl->GetRect();
        return true;
    }
    return false;
}

// A box over what its step points at hides the very thing it speaks of:
// it goes to the other of its two places, or, when both cover the target,
// to the one that covers less of it.
void KeepBoxOffTarget(const TrainingStep& step, const cBaseWidget* scene) {
    qim::cGUI* gui = GetGui();
    qim::cWindow* window = gui ? gui->FindWindow(cTraining::kWindow) : nullptr;
    qim::cCtrl* text = window ? window->FindControl(cTraining::kTextControl) : nullptr;
    sRectF target{}, box{};
    if (!text || !TargetOnScreen(step, scene, target) || !WindowBounds(window, box) || !Overlap(box, target))
        return;
    const float x = window->m_fX;
    const auto covered = [&](float y) {
        // The controls move along with the window, so the bounds at a trial y are the present ones
        // shifted by the difference.
        const sRectF at{box.x, box.y + (y - window->m_fY), box.width, box.height};
        const float w = std::min(at.x + at.width, target.x + target.width) - std::max(at.x, target.x);
        const float h = std::min(at.y + at.height, target.y + target.height) - std::max(at.y, target.y);
        return w > 0.0f && h > 0.0f ? w * h : 0.0f;
    };
    const float places[] = {kTopY, BottomY(text->GetRect().height)};
    float best = window->m_fY, least = covered(best);
    // The present place is the starting best and only a strictly smaller cover beats it, so a tie
    // does not make the box jump to and fro between ticks.
    for (float y : places)
        if (covered(y) < least) {
            best = y;
            least = covered(y);
        }
    if (best != window->m_fY)
        window->SetPosition(x, best);
}

} // namespace

int32_t ParseTrainingAlign(const std::string& letters) {
    const auto has = [&](char c) { return letters.find(c) != std::string::npos; };
    // B wins over T and L over R when both appear: "BTL" gives bottom and left. Letters not tested
    // for are ignored, and an empty string gives 0.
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
      m_fShownSeconds(0.0f),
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

// True keeps the step in the list, false tells cTraining::Update to erase it. A waiting step goes
// through the gates below in order and is shown only after passing them all, which can take
// several ticks.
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
            // A zero delay marks the wait as over, so later calls pass this block by and the timer
            // is free for the click timeout.
            m_fDelay = 0.0f;
        }
        // A step with neither a target nor a finder is dropped. With a finder, a null result is
        // tried again on the next call, and a found target is used from the next call on.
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
        m_fShownSeconds = 0.0f;
        if (m_pOwner)
            m_pOwner->ShowStep();
        return true;
    }

    // Counted before the done test, so a condition that reads it sees this tick included.
    m_fShownSeconds += kTick;
    // Such a step also ends without a click: an idle timer is started for kClickSeconds, and its
    // finish drops the step.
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

// The pointer goes into the list and is good until the list changes; an index outside the list,
// such as -1, gives null.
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
    // Clear closes the window only for a current step that is shown; this hides it in the other
    // cases too.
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
    // Back to -1, so that the next Update searches from the front of the shortened list.
    m_iCurrentStep = -1;
}

void cTraining::Update() {
    if (!TipsOn()) {
        // Switching tips off discards the steps for good; switching them on again does not bring
        // these back.
        Clear();
        return;
    }
    // A hold stops picking, delays, timeouts and the arrow animation alike.
    if (m_vSteps.empty() || TutorialHeld())
        return;
    TrainingStep* step = GetCurrent();
    if (!step) {
        // List order is priority. The pick stays current until it is erased or continued, even
        // while its own show condition turns false.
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
        // After this, step points at an erased element, hence the return.
        EraseCurrent();
        return;
    }
    qim::cGUI* gui = GetGui();
    // A target that walks keeps out from under the box.
    if (step->m_iState == TrainingStep::SHOWN)
        KeepBoxOffTarget(*step, m_pOwner);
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
    // Has to follow HideTrainingWindow, which clears the same pointer.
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
        // Centred between the visible edges: with edges -100 and 1124 and a width of 400, x is
        // -100 + 824 / 2 = 312.
        const float x = static_cast<float>(left) + (static_cast<float>(right - left) - rect.width) / 2.0f;
        qim::cWindow* window = gui->FindWindow(kWindow);
        // The flags are compared whole, so top or bottom combined with a side leaves the window
        // where it stands.
        if (step->m_iWindowFlags == TRAINING_ALIGN_TOP)
            window->SetPosition(x, kTopY);
        else if (step->m_iWindowFlags == TRAINING_ALIGN_BOTTOM)
            window->SetPosition(x, BottomY(rect.height));
        // Comes after the placing, so keeping the target in view overrules the step's own choice.
        KeepBoxOffTarget(*step, m_pOwner);
    }
    if (gui && gui->FindWindow(kWindow))
        gui->ShowWindow(kWindow);
    // A popup up where the text now stands moves off it.
    if (g_pMiddle)
        g_pMiddle->OnWindowOpened();
    qim::PlaySoundOnce("hint");
}

// The result is in the target's units, world for an object and GUI for a control, and callers have
// to tell them apart. Without a target it is the origin.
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
    // The distance from the target's centre is the frame's size, or one and a half times that: 33
    // becomes 49.5, cut to 49.
    if (step->m_iArrowFlags & TRAINING_ALIGN_FAR) {
        w = std::trunc(w * 1.5f);
        h = std::trunc(h * 1.5f);
    }
    // The step's own side first; where the arrow would lie under the box,
    // off the screen or, pointing at an object, under a panel of the
    // display, the first of the other sides that keeps it in sight.
    std::vector<sRectF> covers;
    // The box of a shown step is up, or coming up.
    sRectF box{};
    qim::cGUI* gui = GetGui();
    if (WindowBounds(gui ? gui->FindWindow(kWindow) : nullptr, box))
        covers.push_back(box);
    // A control target may itself sit in this window, so the panels count as covers for objects
    // alone.
    if (step->m_pTargetObject)
        AddDrawnControls(kHudWindow, covers);
    int left = 0, right = 0;
    qim::GetVisibleEdges(left, right);
    const vec2 pivot = m_Arrow.m_Info.m_pPivots ? m_Arrow.m_Info.m_pPivots[frame] : vec2{0.0f, 0.0f};
    const vec2 size = m_Arrow.m_Info.m_pSizes[frame];
    // Right and top need no bits here: they are the absence of left and bottom. With own left and
    // bottom, the tries are left-bottom, bottom, left, then neither.
    const int32_t own = step->m_iArrowFlags & (TRAINING_ALIGN_LEFT | TRAINING_ALIGN_BOTTOM);
    const int32_t sides[] = {own, own ^ TRAINING_ALIGN_LEFT, own ^ TRAINING_ALIGN_BOTTOM,
                             own ^ (TRAINING_ALIGN_LEFT | TRAINING_ALIGN_BOTTOM)};
    vec2 at{}, scale{};
    for (int i = 0; i < 4; ++i) {
        const bool mirrored = (sides[i] & TRAINING_ALIGN_LEFT) != 0;
        const bool flipped = (sides[i] & TRAINING_ALIGN_BOTTOM) != 0;
        // Left of a target at x 500 with w 40, the arrow stands at 460 and is mirrored; otherwise
        // it stands at 540.
        at = vec2{mirrored ? p.x - w : p.x + w, flipped ? p.y - h : p.y + h};
        scale = vec2{mirrored ? -1.0f : 1.0f, flipped ? -1.0f : 1.0f};
        // The frame's corners about its pivot, scaled, where the camera
        // shows them.
        const float x0 = -pivot.x * scale.x, x1 = (size.x - pivot.x) * scale.x;
        // A negative scale swaps the edges: pivot 10, size 40 and scale -1 give 10 and -30, hence
        // the minima and maxima below.
        const float y0 = -pivot.y * scale.y, y1 = (size.y - pivot.y) * scale.y;
        vec2 a{at.x + std::min(x0, x1), at.y + std::min(y0, y1)};
        vec2 b{at.x + std::max(x0, x1), at.y + std::max(y0, y1)};
        if (m_pOwner && step->m_pTargetObject) {
            a = m_pOwner->WorldToVirtual(a);
            b = m_pOwner->WorldToVirtual(b);
        }
        const sRectF drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        bool clear = drawn.x >= static_cast<float>(left) && drawn.x + drawn.width <= static_cast<float>(right) &&
                     drawn.y >= 0.0f && drawn.y + drawn.height <= qim::kVirtualHeight;
        for (const sRectF& cover : covers)
            clear = clear && !Overlap(drawn, cover);
        if (clear)
            break;
        // No side was clear. By now at and scale hold the last try, so the step's own side is
        // worked out again.
        if (i == 3) {
            at = vec2{own & TRAINING_ALIGN_LEFT ? p.x - w : p.x + w, own & TRAINING_ALIGN_BOTTOM ? p.y - h : p.y + h};
            scale = vec2{own & TRAINING_ALIGN_LEFT ? -1.0f : 1.0f, own & TRAINING_ALIGN_BOTTOM ? -1.0f : 1.0f};
        }
    }
    // Drawn in the target's own units, world or GUI; the mapped rectangles served the test alone.
    m_Arrow.DrawTransformed(0.0f, batch, at, scale, 0xFFFFFFFFu);
}

// Needs a current step, which both callers have checked. The step is not erased here: it stays in
// the list as shown, with one tick on its timer, and when Update picks it again that timer runs
// out and the step is erased.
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

// Does what a click on the text does, without looking at the cursor.
void cTraining::ContinueStep() {
    TrainingStep* step = GetCurrent();
    if (step && step->m_iState == TrainingStep::SHOWN && step->m_bClickToContinue)
        ContinueCurrent();
}
