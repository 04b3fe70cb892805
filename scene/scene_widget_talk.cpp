// Talk dialogs: a level's opening and closing talks in the window "talk",
// one line per click, with the scene paused while a talk runs.

#include "app/middle_services.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "scene/scene_widget.h"
#include "scene/talk_portraits.h"

namespace {

const char* const kTalkWindow = "talk";
const char* const kLevelWindow = "level";
// Opened from a level.

// A control of the talk window; null when it or the window is missing.
qim::cCtrl* TalkControl(const std::string& name) {
    if (!qim::g_pGame || !qim::g_pGame->m_pGUI)
        return nullptr;
    qim::cWindow* window = qim::g_pGame->m_pGUI->FindWindow(kTalkWindow);
    return window ? window->FindControl(name) : nullptr;
}

void ShowControl(const char* name, bool show) {
    if (qim::cCtrl* ctrl = TalkControl(name))
        ctrl->Show(show);
}

void SetPortrait(const char* name, const TalkLine& line) {
    if (qim::cCtrl* ctrl = TalkControl(name))
        GetTalkPortraits()->SetFace(ctrl, line.m_sFace, line.m_sEye, line.m_sMouth, line.m_iSide);
}

void ClearPortrait(const char* name) { SetPortrait(name, TalkLine()); }

// The pause counter moves by one and never below 0.
void MovePause(int step) {
    if (!qim::g_pGame)
        return;
    int& counter = qim::g_pGame->m_iPauseCounter;
    counter += step;
    if (counter < 0)
        counter = 0;
}

} // namespace

std::string cBaseWidget::TalkText(const std::string& key) {
    if (!qim::g_pTextDictionary)
        return std::string();
    const auto it = qim::g_pTextDictionary->find(key);
    return it == qim::g_pTextDictionary->end() ? std::string() : it->second;
}

void cBaseWidget::ClearTalks() {
    m_avTalkLines[0].clear();
    m_avTalkLines[1].clear();
    m_iTalkSelector = 0;
    m_iTalkIndex = 0;
    m_bTalkRunning = false;
    for (const char* name : {"left_frame", "right_frame", "left_text", "right_text", "dialog_text"})
        ShowControl(name, false);
    ClearPortrait("left_face");
    ClearPortrait("right_face");
}

void cBaseWidget::AddTalkLine(const TalkLine& line) {
    GetTalkPortraits()->PrepareFaceSprites(line.m_sFace, line.m_sEye, line.m_sMouth);
    if (m_iTalkSelector == 0 || m_iTalkSelector == 1)
        m_avTalkLines[m_iTalkSelector].push_back(line);
}

void cBaseWidget::AddTalkMessage(int side, const std::string& character, const std::string& text) {
    TalkLine line;
    line.m_iSide = side;
    line.m_sFace = character + "_face";
    line.m_sText = text;
    AddTalkLine(line);
}

void cBaseWidget::AddTalkMessageAnimated(int side, const std::string& character, const std::string& eyes,
                                         const std::string& text) {
    TalkLine line;
    line.m_iSide = side;
    line.m_sFace = character + "_face";
    line.m_sEye = eyes.empty() ? character + "_eye" : character + "_eye_" + eyes;
    line.m_sMouth = character + "_mouth";
    line.m_sText = text;
    AddTalkLine(line);
}

bool cBaseWidget::IsTalkFinished() const {
    const std::vector<TalkLine>& lines = m_avTalkLines[m_iTalkSelector == 0 ? 0 : 1];
    return lines.empty() || m_iTalkIndex >= static_cast<int32_t>(lines.size());
}

void cBaseWidget::ShowNextTalkMessage() {
    if (IsTalkFinished())
        return;
    const TalkLine& line = m_avTalkLines[m_iTalkSelector == 0 ? 0 : 1][static_cast<size_t>(m_iTalkIndex)];
    const bool dialog = line.m_sFace.compare(0, 6, "dialog") == 0;
    ShowControl(dialog ? "left_text" : "dialog_text", false);
    const char* leftText = dialog ? "dialog_text" : "left_text";
    const bool left = line.m_iSide == 2 || line.m_iSide == 0;
    const bool right = line.m_iSide == 1;
    if (left || right) {
        SetPortrait(left ? "left_face" : "right_face", line);
        ShowControl(left ? "left_frame" : "right_frame", true);
        if (qim::cCtrl* text = TalkControl(left ? leftText : "right_text")) {
            text->SetText(TalkText(line.m_sText));
            text->Show(true);
        }
    }
    // The other side keeps its portrait; its frame and text go.
    if (!left) {
        ShowControl("left_frame", false);
        ShowControl(leftText, false);
    }
    if (!right) {
        ShowControl("right_frame", false);
        ShowControl("right_text", false);
    }
    ++m_iTalkIndex;
}

void cBaseWidget::StartTalk() {
    MovePause(1);
    m_bTalkRunning = true;
    bool leftSet = false;
    bool rightSet = false;
    for (const TalkLine& line : m_avTalkLines[m_iTalkSelector == 1 ? 1 : 0]) {
        if (!leftSet && (line.m_iSide == 0 || line.m_iSide == 2)) {
            SetPortrait("left_face", line);
            leftSet = true;
        } else if (!rightSet && line.m_iSide == 1) {
            SetPortrait("right_face", line);
            rightSet = true;
        }
        if (leftSet && rightSet)
            break;
    }
    BeginCutscene();
    // The scene stands still under the talk, so no tooltip would fade: the
    // hovered object lets go and every popup goes at once.
    ChangeHover(nullptr, 0);
    m_HintPopups.clear();
    GetMiddleServices()->ShowWindow(kTalkWindow, WINDOW_MODE_LEVEL);
    m_iTalkIndex = 0;
    ShowNextTalkMessage();
}

void cBaseWidget::EndTalk() {
    MovePause(-1);
    EndCutscene();
    GetMiddleServices()->ShowWindow(kLevelWindow, WINDOW_MODE_LEVEL);
    if (m_iTalkSelector == 0) {
        m_iTalkIndex = 0;
        m_iTalkSelector = 1;
        m_bTalkRunning = false;
    } else if (m_bTalkRunning) {
        m_bTalkRunning = false;
        PostEvent(SCENE_EVENT_LEVEL_END, 0);
    }
}
