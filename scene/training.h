#pragma once

// The tutorial of a level: steps shown one at a time, each a short text in
// the GUI window "training" and an animated arrow at an object of the level
// or at a control of a window. A step waits for its delay, its target and
// its show condition, is shown until its done condition holds (or, for a
// click-to-continue step, until the player clicks its text, presses a key
// or 8 seconds pass), and is then erased. The level screen builds the
// steps from its script's training nodes and drives the runner from its
// play tick, its overlay drawing and its input.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "engine/tween.h"
#include "scene/sprite.h"

class cBaseWidget;
class cObject;
class cTraining;
struct TrainingStep;

namespace qim {
class cCtrl;
}

// Placement flags of an alignment string.
enum TrainingAlign : int32_t {
    TRAINING_ALIGN_LEFT = 1,
    TRAINING_ALIGN_RIGHT = 4,
    TRAINING_ALIGN_TOP = 8,
    TRAINING_ALIGN_BOTTOM = 32,
    TRAINING_ALIGN_FAR = 0x100,
};

// 32 for a "B", else 8 for a "T"; plus 1 for an "L", else 4 for an "R";
// plus 0x100 for an "F".
int32_t ParseTrainingAlign(const std::string& letters);

// A condition reads the step (its target object, target control, text key)
// and may move its target; an empty one is not given.
typedef std::function<bool(TrainingStep&)> TrainingCondition;
typedef std::function<cObject*(TrainingStep&)> TrainingTargetFinder;

struct TrainingStep {
    enum State : int32_t { WAITING = 0, SHOWN = 1 };
    // Seconds a shown click-to-continue step waits for its click.
    static constexpr float kClickSeconds = 8.0f;

    // Waiting, without targets, the timer running from 0 toward the delay.
    TrainingStep(cTraining* owner, TrainingCondition show, TrainingCondition done, const std::string& textKey,
                 int32_t windowFlags, int32_t arrowFlags, bool clickToContinue, float delay);

    // The first available object of that name in the owner's scene becomes
    // the target; unchanged when there is none.
    void FindTargetObject(const std::string& name);
    // One fixed step; false when the step has ended.
    bool Update();

    TrainingTargetFinder m_fnTargetFinder;
    TrainingCondition m_fnShowCondition; // empty: true
    TrainingCondition m_fnDoneCondition; // empty: false
    std::string m_sTextKey;
    int32_t m_iWindowFlags;
    int32_t m_iArrowFlags;
    bool m_bClickToContinue;
    float m_fDelay; // 0 once waited out
    cObject* m_pTargetObject;
    qim::cCtrl* m_pTargetControl;
    int32_t m_iState;
    qim::FloatTween m_Timer;
    cTraining* m_pOwner;

private:
    bool IsShowable();
    bool IsDone();
};

class cTraining {
public:
    // The window and its text control.
    static const char* const kWindow;
    static const char* const kTextControl;

    // The arrow "gui_arrow" looping over its frames, its texture loaded.
    explicit cTraining(cBaseWidget* owner);

    // Once per fixed step of the level's play.
    void Update();
    // The arrow at the shown step's target into the batch.
    void RenderArrow(qim::cRenderBatch* batch);
    // A left-button press: a shown click-to-continue step whose text was
    // clicked ends at its next update.
    void OnClick();
    // A key press: a shown click-to-continue step ends at its next update.
    void ContinueStep();

    // The window shows the current step's text, placed by its flags.
    void ShowStep();
    // The centre of the current step's target, (0, 0) without one.
    qim::vec2 GetArrowTarget() const;

    // Steps in node order; the current one, -1 for none.
    void AddStep(const TrainingStep& step) { m_vSteps.push_back(step); }
    // No steps, none current, the application's shown step forgotten.
    void Clear();
    // The level is over: as Clear, and the text taken down at once rather
    // than faded, since a result window comes up where it stood.
    void End();
    std::vector<TrainingStep>& GetSteps() { return m_vSteps; }
    int GetCurrentStep() const { return m_iCurrentStep; }
    TrainingStep* GetCurrent();
    cBaseWidget* GetOwner() const { return m_pOwner; }
    const cSprite& GetArrow() const { return m_Arrow; }

private:
    void EraseCurrent();
    void ContinueCurrent();

    std::vector<TrainingStep> m_vSteps;
    cSprite m_Arrow;
    cBaseWidget* m_pOwner;
    int m_iCurrentStep;
};

// Closes the window "training" when it exists (it fades out) and forgets
// the application's shown step.
void HideTrainingWindow();
