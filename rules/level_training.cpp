// The level's tutorial: its steps from the script's training nodes, the
// arrow over the level, and the clicks a shown step lets through.

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "engine/game.h"
#include "engine/text_dictionary.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "rules/training_conditions.h"

// The old steps go first, so a level without nodes, or a game with tips off, is left with no
// tutorial at all. Targets are looked up here and not when a step is shown, so the level's objects
// and the windows must exist before the call.
void cMagicWidget::BuildTrainingSteps() {
    m_Training.Clear();
    std::vector<TrainingNode>& nodes = GetLevelScriptLists().m_vTrainingNodes;
    // Without a game object the tips count as on. This return leaves the script's nodes in their
    // list.
    if ((qim::g_pGame && !qim::g_pGame->m_bShowTips) || nodes.empty())
        return;
    for (const TrainingNode& node : nodes) {
        if (node.m_iKind != TrainingNode::KIND_NAME && node.m_iKind != TrainingNode::KIND_CONTROL)
            continue;
        TrainingStep step(&m_Training, FindTrainingCondition(node.m_sShowCondition),
                          FindTrainingCondition(node.m_sDoneCondition), node.m_sTextKey,
                          ParseTrainingAlign(node.m_sWindowAlign), ParseTrainingAlign(node.m_sArrowAlign),
                          node.m_bClickToContinue, node.m_fDelay);
        if (node.m_iKind == TrainingNode::KIND_NAME)
            step.FindTargetObject(node.m_sTarget);
        else
            step.m_pTargetControl = FindControl(node.m_sWindow, node.m_sTarget, true);
        m_Training.AddStep(step);
    }
    // The nodes are used up, those of skipped kinds included. A second call without a new script
    // run finds the list empty and builds nothing.
    nodes.clear();
}

void cMagicWidget::RenderOverlayHook(qim::cRenderBatch* batch) {
    cLevelWidget::RenderOverlayHook(batch);
    if (!qim::g_pGame || !qim::g_pGame->m_bHideGui)
        m_Training.RenderArrow(batch);
}

// A current step that is not in its shown state counts as no text.
bool cMagicWidget::IsTutorialTextShown() {
    TrainingStep* step = m_Training.GetCurrent();
    return step && step->m_iState == TrainingStep::SHOWN;
}

bool cMagicWidget::TutorialLetsClickThrough(cObject* clicked) {
    // The step comes from the application object, not from m_Training. The cast is unchecked, so
    // nothing but a TrainingStep may be stored there.
    TrainingStep* step = g_pMiddle ? static_cast<TrainingStep*>(g_pMiddle->m_pCurrentTutorialStep) : nullptr;
    if (!step || step->m_iState != TrainingStep::SHOWN)
        return true;
    if (step->m_pTargetObject) {
        if (step->m_pTargetObject == clicked)
            return true;
        if (step->m_pTargetObject->GetName() != clicked->GetName()) {
            // For the first moments of a tip a click elsewhere still goes through, so one made
            // just as the tip appears is not refused.
            if (step->m_fShownSeconds < TrainingStep::kGraceSeconds)
                return true;
            // Refused, but never in silence: the player learns the tip
            // comes first.
            if (clicked->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                ShowObjectHint(static_cast<cGameObject*>(clicked),
                               qim::GetLocalizedText(step->m_bClickToContinue ? "TutorialReadFirst"
                                                                              : "TutorialFollowFirst"),
                               kClickHintSeconds);
            return false;
        }
        // Any object of the target's name will do. The clicked one takes over as target, and later
        // clicks are compared with it first.
        step->m_pTargetObject = clicked;
        return true;
    }
    // Reached only when the step has no target object, so a step that points at a window control
    // comes here too. The click ends the tip and still acts on what was clicked.
    if (step->m_bClickToContinue) {
        step->m_Timer.Reset(0.0f);
        step->m_Timer.SetTarget(cObject::kTickSeconds);
    }
    return true;
}
