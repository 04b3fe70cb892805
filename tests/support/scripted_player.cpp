#include "tests/support/scripted_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/ctrl.h"
#include "engine/ctrl_textbox.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "objects/units/man.h"
#include "platform/host/fake/fake_host.h"
#include "rules/magic_widget.h"
#include "scene/training.h"

namespace qim_test {

namespace {

const int kFramesPerSecond = 30;
// Frames a pointer waits over an object for the hover test to pick it.
const int kHoverFrames = 3;
// Windows that pause a level and are answered by their one button; a
// talk, by a click on it.
const char* const kPausingWindows[] = {"training"};
const char* const kAnswerButtons[] = {"ok", "next", "close", "bt_ok", "bt_next"};
const char* const kTalkWindow = "talk";
const char* const kTalkFace = "left_face";
// The menus a click on a plot or a building opens, and the frames a menu
// may take to show.
const char* const kMenuWindows[] = {"build", "build_update"};
const int kMenuFrames = 15;
// The host's right button.
const int kRightButton = 2;
// The key that sends a tutorial text away: the space bar.
const int kContinueKey = 32;

// The talk's text controls, one of them shown with the line.
const char* const kTalkTexts[] = {"left_text", "right_text", "dialog_text"};

// The lines a text control of the window shows; 0 when it is hidden.
size_t ShownLines(const char* window, const char* control) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    qim::cWindow* found = gui && gui->IsWindowShown(window) ? gui->FindWindow(window) : nullptr;
    const auto* box = dynamic_cast<const qim::cTextBoxSysCtrl*>(found ? found->FindControl(control) : nullptr);
    return box && box->TestFlags(qim::CTRL_VISIBLE) ? box->GetLines().size() : 0;
}

// The tutorial text the level shows now: its step, or null.
const TrainingStep* ShownTutorialText(cMagicWidget& level) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    const TrainingStep* step = level.GetTraining().GetCurrent();
    return step && step->m_iState == TrainingStep::SHOWN && gui && gui->IsWindowShown(cTraining::kWindow) ? step
                                                                                                          : nullptr;
}

std::string HoveredName(const cMagicWidget& level) {
    const cObject* hovered = level.GetHoveredObject();
    if (!hovered)
        return "nothing";
    return hovered->GetName().empty() ? "#" + std::to_string(hovered->GetId()) : hovered->GetName();
}

bool AnyMenuShown() {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    for (const char* menu : kMenuWindows)
        if (gui && gui->IsWindowShown(menu))
            return true;
    return false;
}

class cHash {
public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            m_uValue ^= byte;
            m_uValue *= 1099511628211ull;
        }
    }
    uint64_t Value() const { return m_uValue; }

private:
    uint64_t m_uValue = 14695981039346656037ull;
};

} // namespace

const char* const kIllPerson = "?ill";
const char* const kFire = "?fire";

sPointer FakeHostPointer(plat::fake::cFakeHost& host) {
    sPointer pointer;
    pointer.m_fnMove = [&host](int x, int y) {
        host.SetCursorClientPos(x, y);
        host.PushMouseMove(x, y);
    };
    pointer.m_fnButton = [&host](bool down, int button, int x, int y) { host.PushButton(down, button, x, y); };
    pointer.m_fnWidth = [&host] { return host.ClientWidth(); };
    pointer.m_fnHeight = [&host] { return host.ClientHeight(); };
    pointer.m_fnKey = [&host](int vk) {
        host.PushKeyDown(vk);
        host.PushKeyUp(vk);
    };
    return pointer;
}

void LevelClientPixel(const cMagicWidget& level, const sPointer& pointer, const qim::vec2& world, int& x, int& y) {
    const qim::vec2 at = level.WorldToVirtual(world);
    x = static_cast<int>(std::lround(at.x * static_cast<float>(pointer.m_fnWidth()) / qim::kVirtualWidth));
    y = static_cast<int>(std::lround((1.0f - at.y / qim::kVirtualHeight) * static_cast<float>(pointer.m_fnHeight())));
}

bool PointAndClick(cMagicWidget& level, cObject* object, const qim::vec2& world, int button, const sPointer& pointer,
                   int hoverFrames, const std::function<void()>& frame) {
    int x = 0, y = 0;
    LevelClientPixel(level, pointer, world, x, y);
    pointer.m_fnMove(x, y);
    for (int i = 0; i < hoverFrames && level.GetHoveredObject() != object; ++i)
        frame();
    if (level.GetHoveredObject() != object)
        return false;
    pointer.m_fnButton(true, button, x, y);
    frame();
    pointer.m_fnButton(false, button, x, y);
    frame();
    return true;
}

cScriptedPlayer::cScriptedPlayer(plat::fake::cFakeHost& host, std::function<void()> frame)
    : cScriptedPlayer(FakeHostPointer(host), std::move(frame)) {}

cScriptedPlayer::cScriptedPlayer(sPointer pointer, std::function<void()> frame)
    : m_Pointer(std::move(pointer)),
      m_fnFrame(std::move(frame)) {}

uint64_t cScriptedPlayer::HashLevelState(const cMagicWidget& level) {
    cHash hash;
    hash.Add(level.GetElapsedTime());
    hash.Add(level.GetPlayFlags());
    for (int kind = RESOURCE_FOOD; kind <= RESOURCE_BONE; ++kind)
        hash.Add(level.GetResources().Get(kind));
    for (const LevelTask& task : level.GetTasks())
        hash.Add(task.m_iProgress);
    hash.Add(level.GetJobs().size());
    for (int layer = 0; layer < 10; ++layer)
        for (cObject* object : level.GetLayer(layer)) {
            hash.Add(object->GetId());
            hash.Add(object->GetType());
            hash.Add(object->GetState());
            const qim::vec2 at = object->GetPosition();
            hash.Add(at.x);
            hash.Add(at.y);
            hash.Add(object->GetFrame());
        }
    return hash.Value();
}

void cScriptedPlayer::ClientPixel(const cMagicWidget& level, const qim::vec2& world, int& x, int& y) const {
    LevelClientPixel(level, m_Pointer, world, x, y);
}

cObject* FindScriptedObject(const cMagicWidget& level, const std::string& name) {
    if (!name.empty() && name[0] == '#')
        return level.FindObjectById(std::atoi(name.c_str() + 1), -1);
    // The first person lying ill, or the first fire, that no unit is on
    // its way to or at: what the player sees waiting for help.
    if (name == kIllPerson || name == kFire) {
        const bool ill = name == kIllPerson;
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level.GetLayer(layer)) {
                if (!object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                    continue;
                cGameObject* game = static_cast<cGameObject*>(object);
                const bool waits = ill ? object->GetType() == OBJECT_TYPE_PERSON && object->GetState() == UNIT_ILL
                                       : game->GetNeededUnitType() == OBJECT_TYPE_FIREFIGHTER;
                if (waits && game->GetOnTheWay() == 0 && game->GetArrived() == 0)
                    return object;
            }
        return nullptr;
    }
    const ObjectList found = level.FindObjectsByName(name, -1);
    return found.empty() ? nullptr : found.front();
}

cObject* cScriptedPlayer::Find(const cMagicWidget& level, const std::string& name) const {
    return FindScriptedObject(level, name);
}

bool cScriptedPlayer::HasEnded(const cMagicWidget& level) {
    // A talk blocks the clicks too; the end blocks them with no talk left.
    return (level.GetPlayFlags() & 1) != 0 && !level.IsTalkRunning();
}

void cScriptedPlayer::Step(cMagicWidget& level, sPlayResult& result) {
    if (m_Pace.m_bNewcomer) {
        NewcomerStep(level, result);
        return;
    }
    if (level.IsTalkRunning())
        ++result.m_iTalkFrames;
    m_fnFrame();
    if (m_pObserver)
        m_pObserver->OnFrame(level);
    AnswerPausingWindows();
    result.m_vFrameHashes.push_back(HashLevelState(level));
    ++result.m_iFrames;
}

void cScriptedPlayer::AnswerPausingWindows() {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (!gui)
        return;
    // A click anywhere else would close an open build menu.
    for (const char* menu : kMenuWindows)
        if (gui->IsWindowShown(menu))
            return;
    for (const char* name : kPausingWindows) {
        if (!gui->IsWindowShown(name))
            continue;
        qim::cWindow* window = gui->FindWindow(name);
        for (const char* button : kAnswerButtons) {
            qim::cCtrl* ctrl = window ? window->FindControl(button) : nullptr;
            if (!ctrl)
                continue;
            ClickControl(ctrl->GetRect());
            break;
        }
    }
    // A talk moves on with a click anywhere on it: on its speaker. Its
    // window closes a moment after the last line; a click then would end
    // the talk again.
    const cMagicWidget* level = GetMagicWidget();
    if (level && level->IsTalkRunning() && gui->IsWindowShown(kTalkWindow)) {
        qim::cWindow* window = gui->FindWindow(kTalkWindow);
        if (qim::cCtrl* face = window ? window->FindControl(kTalkFace) : nullptr)
            ClickControl(face->GetRect());
    }
}

void cScriptedPlayer::ClickControl(const qim::sRectF& rect) {
    const float x = rect.x + rect.width / 2.0f;
    const float y = rect.y + rect.height / 2.0f;
    const int px = static_cast<int>(std::lround(x * static_cast<float>(m_Pointer.m_fnWidth()) / qim::kVirtualWidth));
    const int py =
        static_cast<int>(std::lround((1.0f - y / qim::kVirtualHeight) * static_cast<float>(m_Pointer.m_fnHeight())));
    m_Pointer.m_fnMove(px, py);
    Click(0, px, py);
}

void cScriptedPlayer::Click(int button, int x, int y) {
    m_Pointer.m_fnButton(true, button, x, y);
    m_Pointer.m_fnButton(false, button, x, y);
}

bool cScriptedPlayer::PressMenuControl(cMagicWidget& level, const std::string& control, sPlayResult& result) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    for (int i = 0; gui && i < kMenuFrames; ++i) {
        for (const char* name : kMenuWindows) {
            qim::cWindow* window = gui->IsWindowShown(name) ? gui->FindWindow(name) : nullptr;
            qim::cCtrl* ctrl = window ? window->FindControl(control) : nullptr;
            if (!ctrl || !ctrl->TestFlags(qim::CTRL_VISIBLE))
                continue;
            // Its place is set when the menu opens around its object.
            Step(level, result);
            // A newcomer looks for the button before he presses it.
            while (m_Pace.m_bNewcomer && !HandIsFree())
                Step(level, result);
            ClickControl(ctrl->GetRect());
            m_iLastClick = m_iFrame;
            Step(level, result);
            Step(level, result);
            return true;
        }
        Step(level, result);
    }
    return false;
}

void cScriptedPlayer::DismissTutorialFor(cMagicWidget& level, const cObject* object, sPlayResult& result) {
    const TrainingStep* step = level.GetTraining().GetCurrent();
    if (!m_Pointer.m_fnKey || !step || step->m_iState != TrainingStep::SHOWN || !step->m_bClickToContinue ||
        !step->m_pTargetObject || step->m_pTargetObject == object ||
        step->m_pTargetObject->GetName() == object->GetName())
        return;
    m_Pointer.m_fnKey(kContinueKey);
    Step(level, result);
    Step(level, result);
}

bool cScriptedPlayer::ClickObject(cMagicWidget& level, cObject* object, int button, sPlayResult& result) {
    // A newcomer has read the tutorial's text and sent it away by a click.
    if (!m_Pace.m_bNewcomer)
        DismissTutorialFor(level, object, result);
    // Where to point: the object's own point, then the middle and the inner
    // points of its picture, the first the hover test gives to the object.
    std::vector<qim::vec2> candidates{object->GetPosition()};
    const qim::sRectF rect = object->GetRect(-1);
    for (float fy : {0.5f, 0.3f, 0.7f})
        for (float fx : {0.5f, 0.3f, 0.7f})
            candidates.push_back(qim::vec2{rect.x + rect.width * fx, rect.y + rect.height * fy});
    for (const qim::vec2& world : candidates) {
        if (object->HitTest(world) != 0 &&
            PointAndClick(level, object, world, button, m_Pointer, kHoverFrames, [&] { Step(level, result); }))
            return true;
    }
    return false;
}

sPlayResult cScriptedPlayer::Play(const tClickScript& script, int maxFrames) {
    sPlayResult result;
    cMagicWidget* level = GetMagicWidget();
    for (int i = 0; i < 3000 && !(level && level->GetMode() == WIDGET_MODE_PLAY && qim::g_pGame &&
                                  qim::g_pGame->GetFocused() == level);
         ++i) {
        m_fnFrame();
        level = GetMagicWidget();
    }
    if (!level || level->GetMode() != WIDGET_MODE_PLAY)
        return result;
    if (m_Pace.m_bNewcomer)
        return PlayAsNewcomer(*level, script, maxFrames);

    // The clicks still to come, each with the frame it is due at and the
    // frame its retries end.
    struct sPending {
        const sScriptedClick* m_pClick;
        int m_iDue;
        int m_iLast;
    };
    std::vector<sPending> pending;
    for (const sScriptedClick& click : script) {
        const int due = static_cast<int>(std::lround(click.m_fAtSecond * kFramesPerSecond));
        pending.push_back(
            sPending{&click, due, due + static_cast<int>(std::lround(click.m_fRetryFor * kFramesPerSecond))});
    }
    auto jobsFor = [&level](const cObject* object) {
        int count = 0;
        for (const auto& job : level->GetJobs())
            count += job->m_pObject == object ? 1 : 0;
        return count;
    };
    // The level's own clock for the clicks: frames of play, not of a talk.
    auto playFrame = [&result] { return result.m_iFrames - result.m_iTalkFrames; };
    while (result.m_iFrames < maxFrames && !HasEnded(*level)) {
        bool clicked = false;
        for (size_t i = 0; i < pending.size() && !clicked && !level->IsTalkRunning(); ++i) {
            if (playFrame() < pending[i].m_iDue)
                continue;
            clicked = true;
            const sScriptedClick& click = *pending[i].m_pClick;
            cObject* object = Find(*level, click.m_sObject);
            const int before = object ? jobsFor(object) : 0;
            const int id = object ? object->GetId() : -1;
            bool pointed = object && ClickObject(*level, object, click.m_iButton, result);
            bool taken = false;
            if (pointed && !click.m_sControl.empty()) {
                // A plot gives its name to the building the menu puts on it,
                // and a building torn down gives its name back to its plot.
                pointed = PressMenuControl(*level, click.m_sControl, result);
                cObject* served = pointed ? Find(*level, click.m_sObject) : nullptr;
                const bool tornDown = pointed && !level->FindObjectById(id, -1);
                taken = tornDown || (served && jobsFor(served) > (served == object ? before : 0));
            } else {
                taken = pointed && (click.m_fRetryFor <= 0.0f || jobsFor(object) > before);
            }
            if (!taken && playFrame() < pending[i].m_iLast) {
                pending[i].m_iDue = playFrame() + kFramesPerSecond / 2;
                continue;
            }
            if (!taken)
                result.m_vMissed.push_back(click.m_sObject);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!clicked)
            Step(*level, result);
    }
    result.m_bEnded = HasEnded(*level);
    result.m_bFailed = level->IsFailed();
    result.m_iStars = level->GetStars();
    result.m_fElapsed = level->GetElapsedTime();
    return result;
}

sPlayerPace NewcomerPace() {
    sPlayerPace pace;
    pace.m_bNewcomer = true;
    return pace;
}

int cScriptedPlayer::ReadFrames(size_t lines) const {
    const float seconds = std::max(m_Pace.m_fMinReadSeconds, m_Pace.m_fReadSecondsPerLine * static_cast<float>(lines));
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

bool cScriptedPlayer::HandIsFree() const {
    return m_iFrame >= m_iReadUntil &&
           m_iFrame - m_iLastClick >= static_cast<int>(std::lround(m_Pace.m_fClickGap * kFramesPerSecond));
}

void cScriptedPlayer::Trace(const cMagicWidget& level, sPlayResult& result, const std::string& what) const {
    char at[64];
    std::snprintf(at, sizeof at, "%6.1f s, clock %5.1f s: ", static_cast<double>(m_iFrame) / kFramesPerSecond,
                  static_cast<double>(level.GetElapsedTime()));
    result.m_vTrace.push_back(at + what);
}

void cScriptedPlayer::NewcomerStep(cMagicWidget& level, sPlayResult& result) {
    if (level.IsTalkRunning())
        ++result.m_iTalkFrames;
    if (ShownTutorialText(level))
        ++result.m_iTutorialFrames;
    m_fnFrame();
    if (m_pObserver)
        m_pObserver->OnFrame(level);
    ++m_iFrame;
    result.m_vFrameHashes.push_back(HashLevelState(level));
    ++result.m_iFrames;
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    // A new talk line: read for its time before the click that moves on.
    if (level.IsTalkRunning() && gui && gui->IsWindowShown(kTalkWindow)) {
        const int line = level.GetTalkSelector() * 1000 + level.GetTalkIndex();
        if (line != m_iTalkLine) {
            m_iTalkLine = line;
            size_t lines = 0;
            for (const char* text : kTalkTexts)
                lines = std::max(lines, ShownLines(kTalkWindow, text));
            m_iReadUntil = std::max(m_iReadUntil, m_iFrame + ReadFrames(lines));
            Trace(level, result, "reads a talk line of " + std::to_string(lines) + " lines");
        }
    } else if (!level.IsTalkRunning()) {
        m_iTalkLine = -1;
    }
    // A new tutorial text: read before anything else is clicked.
    const TrainingStep* step = ShownTutorialText(level);
    const std::string box = step ? step->m_sTextKey : std::string();
    if (!box.empty() && box != m_sBox) {
        const size_t lines = ShownLines(cTraining::kWindow, cTraining::kTextControl);
        m_iReadUntil = std::max(m_iReadUntil, m_iFrame + ReadFrames(lines));
        Trace(level, result, "reads the tutorial text " + box + " of " + std::to_string(lines) + " lines");
    }
    m_sBox = box;
}

bool cScriptedPlayer::AnswerReadText(cMagicWidget& level, const tClickScript& orders, size_t& followed,
                                     sPlayResult& result) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (!gui)
        return false;
    if (level.IsTalkRunning() && gui->IsWindowShown(kTalkWindow)) {
        qim::cWindow* window = gui->FindWindow(kTalkWindow);
        qim::cCtrl* face = window ? window->FindControl(kTalkFace) : nullptr;
        if (!face)
            return false;
        ClickControl(face->GetRect());
        m_iLastClick = m_iFrame;
        return true;
    }
    // A text that points at an order still to come is followed: that order
    // comes next, when its object can be ordered now (a text may say what
    // must come first). One that waits for its click and points at nothing
    // the player can do now is clicked away.
    const TrainingStep* step = ShownTutorialText(level);
    if (!step)
        return false;
    const std::string target = step->m_pTargetObject ? step->m_pTargetObject->GetName() : std::string();
    for (size_t i = 0; i < orders.size() && !target.empty(); ++i) {
        cObject* named = Find(level, orders[i].m_sObject);
        if (orders[i].m_sObject != target && named != step->m_pTargetObject)
            continue;
        cGameObject* game =
            named && named->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(named) : nullptr;
        if (game && game->GetActionStatus() != ACTION_POSSIBLE)
            break;
        followed = i;
        return false;
    }
    if (!step->m_bClickToContinue)
        return false;
    qim::cWindow* window = gui->FindWindow(cTraining::kWindow);
    qim::cCtrl* text = window ? window->FindControl(cTraining::kTextControl) : nullptr;
    if (!text)
        return false;
    Trace(level, result,
          "clicks the tutorial text " + step->m_sTextKey +
              (step->m_pTargetObject ? " away from " + step->m_pTargetObject->GetName() : std::string()));
    ClickControl(text->GetRect());
    m_iLastClick = m_iFrame;
    return true;
}

sPlayResult cScriptedPlayer::PlayAsNewcomer(cMagicWidget& level, const tClickScript& plan, int maxFrames) {
    sPlayResult result;
    // The orders in the order the player means to give them; a tutorial
    // text may bring one forward.
    tClickScript script = plan;
    m_iFrame = 0;
    m_iLastClick = -1000000;
    m_iReadUntil = 0;
    m_iTalkLine = -1;
    m_sBox.clear();
    auto jobsFor = [&level](const cObject* object) {
        int count = 0;
        for (const auto& job : level.GetJobs())
            count += job->m_pObject == object ? 1 : 0;
        return count;
    };
    auto playFrame = [&result] { return result.m_iFrames - result.m_iTalkFrames; };
    const int gap = static_cast<int>(std::lround(m_Pace.m_fClickGap * kFramesPerSecond));
    // Per order: the frame before which it is not tried again, and the
    // frame its tries end (-1 before its first try).
    std::vector<int> notBefore(script.size(), 0);
    std::vector<int> lastTry(script.size(), -1);
    // The first frame is the level's first: what it shows is read.
    NewcomerStep(level, result);
    while (result.m_iFrames < maxFrames && !HasEnded(level)) {
        size_t followed = script.size();
        if (!HandIsFree() || AnswerReadText(level, script, followed, result) || level.IsTalkRunning()) {
            NewcomerStep(level, result);
            continue;
        }
        // A menu the player did not mean to open is sent away with a right
        // click.
        if (AnyMenuShown()) {
            Trace(level, result, "closes a menu");
            const int x = m_Pointer.m_fnWidth() / 2, y = m_Pointer.m_fnHeight() / 2;
            m_Pointer.m_fnButton(true, kRightButton, x, y);
            m_Pointer.m_fnButton(false, kRightButton, x, y);
            m_iLastClick = m_iFrame;
            NewcomerStep(level, result);
            continue;
        }
        if (followed < script.size() && followed > 0) {
            Trace(level, result, "follows the tutorial text to " + script[followed].m_sObject);
            auto forward = [followed](auto& list) {
                std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(followed),
                            list.begin() + static_cast<std::ptrdiff_t>(followed) + 1);
            };
            forward(script);
            forward(notBefore);
            forward(lastTry);
        }
        // The order that is due (its time has come, what the player waits
        // for is there, it was not just refused) and has waited longest:
        // the first not yet tried, else the one refused longest ago.
        size_t i = script.size();
        for (size_t j = 0; j < script.size() && !AnyMenuShown(); ++j) {
            const sScriptedClick& click = script[j];
            if (j > 0 && script[j - 1].m_bFirst)
                break;
            if (m_iFrame >= notBefore[j] &&
                playFrame() >= static_cast<int>(std::lround(click.m_fAtSecond * kFramesPerSecond)) &&
                (!click.m_fnWhen || click.m_fnWhen(level)) && (i == script.size() || notBefore[j] < notBefore[i]))
                i = j;
        }
        if (i >= script.size() || AnyMenuShown()) {
            NewcomerStep(level, result);
            continue;
        }
        const sScriptedClick click = script[i];
        if (lastTry[i] < 0)
            lastTry[i] = m_iFrame + static_cast<int>(std::lround(click.m_fRetryFor * kFramesPerSecond));
        cObject* object = Find(level, click.m_sObject);
        const int before = object ? jobsFor(object) : 0;
        const int id = object ? object->GetId() : -1;
        cGameObject* game =
            object && object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(object) : nullptr;
        const int status = game ? game->GetActionStatus() : -100;
        bool pointed = object && ClickObject(level, object, click.m_iButton, result);
        if (pointed)
            m_iLastClick = m_iFrame;
        bool taken = false;
        if (pointed && !click.m_sControl.empty()) {
            pointed = PressMenuControl(level, click.m_sControl, result);
            cObject* served = pointed ? Find(level, click.m_sObject) : nullptr;
            const bool tornDown = pointed && !level.FindObjectById(id, -1);
            taken = tornDown || (served && jobsFor(served) > (served == object ? before : 0));
        } else {
            taken = pointed && (click.m_fRetryFor <= 0.0f || jobsFor(object) > before);
        }
        if (taken || m_iFrame >= lastTry[i]) {
            Trace(level, result, (taken ? "orders " : "gives up on ") + click.m_sObject);
            if (!taken)
                result.m_vMissed.push_back(click.m_sObject);
            script.erase(script.begin() + static_cast<std::ptrdiff_t>(i));
            notBefore.erase(notBefore.begin() + static_cast<std::ptrdiff_t>(i));
            lastTry.erase(lastTry.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Tried again at the pace of the hand; an object not there to
            // be pointed at yet is looked for again sooner.
            if (notBefore[i] == 0)
                Trace(level, result,
                      click.m_sObject + (object ? pointed ? " refused, status " + std::to_string(status)
                                                          : " not under the pointer (" + HoveredName(level) + ")"
                                                : std::string(" not there yet")));
            notBefore[i] = m_iFrame + (pointed ? gap : kFramesPerSecond / 2);
        }
        NewcomerStep(level, result);
    }
    result.m_bEnded = HasEnded(level);
    result.m_bFailed = level.IsFailed();
    result.m_iStars = level.GetStars();
    result.m_fElapsed = level.GetElapsedTime();
    return result;
}

} // namespace qim_test
