#include "screens/talk_wf.h"

#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/gui.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"
#include "scene/scene_widget.h"
#include "screens/face_ctrl.h"

namespace {

const float kFadeSpeed = 3.0f;
const int kCloseUpdates = 2;

cBaseWidget* FocusedScene() { return g_pMiddle ? dynamic_cast<cBaseWidget*>(g_pMiddle->GetFocusedWidget()) : nullptr; }

// The talk ended when the player confirms its skipping; a No leaves the
// talk where it was, under the box.
class SkipTalkAction : public MessageBoxAction {
public:
    void Run() override {
        if (cBaseWidget* scene = FocusedScene())
            scene->EndTalk();
    }
};

void FlushControls() {
    if (qim::cRenderBatch* batch = qim::GetCtrlBatch())
        batch->Flush();
}

} // namespace

int cTalkWF::Render(qim::cWindow* window) {
    for (qim::cCtrl* face : {static_cast<qim::cCtrl*>(m_pLeftFace), static_cast<qim::cCtrl*>(m_pRightFace)})
        if (face && face->TestFlags(qim::CTRL_VISIBLE))
            face->Render();
    FlushControls();
    const bool fading = m_fFade < 1.0f;
    if (fading)
        qim::SetModulateColor(qim::MakeColor(1.0f, 1.0f, 1.0f, m_fFade));
    for (qim::cCtrl* ctrl : window->m_vControls)
        if (ctrl != m_pLeftFace && ctrl != m_pRightFace && ctrl->TestFlags(qim::CTRL_VISIBLE))
            ctrl->Render();
    FlushControls();
    if (fading)
        qim::SetModulateColor(0xFFFFFFFFu);
    return 0;
}

void cTalkWF::MoveOn() {
    cBaseWidget* scene = FocusedScene();
    if (!scene)
        return;
    if (scene->IsTalkFinished()) {
        scene->EndTalk();
    } else {
        m_fFade = 0.0f;
        scene->ShowNextTalkMessage();
    }
}

int cTalkWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_LOADED:
        m_pLeftFace = dynamic_cast<cFaceCtrl*>(FindWindowControl(window, "left_face"));
        m_pRightFace = dynamic_cast<cFaceCtrl*>(FindWindowControl(window, "right_face"));
        break;
    case qim::WMSG_RENDER:
        return window ? Render(window) : 0;
    case qim::WMSG_TICK:
        // Not passed on: the controls of this window get no update, so a
        // portrait's mouth stands still here.
        if (m_iCloseCountdown > 0 && --m_iCloseCountdown == 0 && window && window->m_pOwner)
            window->m_pOwner->HideWindow(window->m_sName);
        if (m_fFade < 1.0f) {
            m_fFade += kFadeSpeed * static_cast<float>(a) / 1000.0f;
            if (m_fFade > 1.0f)
                m_fFade = 1.0f;
        }
        return 0;
    case qim::WMSG_SHOWN:
        m_fFade = 0.0f;
        break;
    case qim::WMSG_CLOSE:
        m_iCloseCountdown = kCloseUpdates;
        return 0;
    case qim::WMSG_KEY_DOWN:
        if (a == plat::VK_ESCAPE) {
            // Asked first: a stray Escape must not lose the rest of a talk.
            // Taken here, so that the level does not open its pause menu
            // over the talk as well.
            if (g_pMiddle && FocusedScene())
                g_pMiddle->ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO,
                                          qim::GetLocalizedText("TalkSkipConfirmation"), kSkipTalkId,
                                          new SkipTalkAction());
            return 1;
        }
        MoveOn();
        break;
    case qim::WMSG_LEFT_DOWN: {
        // The press that moves a running talk on is the talk's: passed on,
        // the last line's press would reach the level as it unpauses and
        // order whatever lies under the pointer.
        const cBaseWidget* scene = FocusedScene();
        const bool talking = scene && scene->IsTalkRunning();
        MoveOn();
        const int result = qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
        return talking ? 1 : result;
    }
    default:
        break;
    }
    return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}
