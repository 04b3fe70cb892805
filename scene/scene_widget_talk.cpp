// Talk dialogs: a level's opening and closing talks in the window "talk",
// one line per click, with the scene paused while a talk runs.

#include <algorithm>

#include "app/middle_services.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "scene/game_object.h"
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

// The talk as its script lays it out stands along the foot of the
// screen; raised by this much it stands along its top, where the display
// it hides leaves the sky.
const float kRaisedTalk = 466.0f;
// GUI units an object may reach under the talk before it counts as hidden.
const float kHiddenDepth = 12.0f;

// How many of the level's objects that wait for an order the talk would
// hide, laid out with its window at y.
int HiddenObjects(const cBaseWidget& scene, const qim::cWindow& window, float y) {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool any = false;
    for (int i = 0; i < window.GetControlCount(); ++i)
        if (const qim::cCtrl* ctrl = window.GetControl(i)) {
            const qim::sRectF r = ctrl->GetRect();
            const float dy = y - window.m_fY;
            left = any ? std::min(left, r.x) : r.x;
            right = any ? std::max(right, r.x + r.width) : r.x + r.width;
            bottom = any ? std::min(bottom, r.y + dy) : r.y + dy;
            top = any ? std::max(top, r.y + r.height + dy) : r.y + r.height + dy;
            any = true;
        }
    int hidden = 0;
    for (cObject* object : scene.FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1)) {
        // What takes an order now, and every fire, which calls for a
        // firefighter whether he can reach it yet or not.
        cGameObject* game = static_cast<cGameObject*>(object);
        const int need = game->IsAvailable() ? game->GetNeededUnitType() : 0;
        if (need == 0 || (need != OBJECT_TYPE_FIREFIGHTER && game->GetActionStatus() != 0))
            continue;
        const qim::sRectF r = object->GetRect(-1);
        const qim::vec2 a = scene.WorldToVirtual(qim::vec2{r.x, r.y});
        const qim::vec2 b = scene.WorldToVirtual(qim::vec2{r.x + r.width, r.y + r.height});
        const float w = std::min(right, std::max(a.x, b.x)) - std::max(left, std::min(a.x, b.x));
        const float h = std::min(top, std::max(a.y, b.y)) - std::max(bottom, std::min(a.y, b.y));
        if (w > kHiddenDepth && h > kHiddenDepth)
            ++hidden;
    }
    return hidden;
}

// The talk goes up where it hides fewer of what the player is about to
// act on than down.
void PlaceTalk(const cBaseWidget& scene) {
    qim::cWindow* window =
        qim::g_pGame && qim::g_pGame->m_pGUI ? qim::g_pGame->m_pGUI->FindWindow(kTalkWindow) : nullptr;
    if (!window)
        return;
    const float y = HiddenObjects(scene, *window, kRaisedTalk) < HiddenObjects(scene, *window, 0.0f) ? kRaisedTalk
                                                                                                    : 0.0f;
    if (y != window->m_fY)
        window->SetPosition(window->m_fX, y);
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
    PlaceTalk(*this);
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
