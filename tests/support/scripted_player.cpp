#include "tests/support/scripted_player.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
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
// The key that sends a tutorial text away: the space bar.
const int kContinueKey = 32;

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

cObject* cScriptedPlayer::Find(const cMagicWidget& level, const std::string& name) const {
    if (!name.empty() && name[0] == '#')
        return level.FindObjectById(std::atoi(name.c_str() + 1), -1);
    const ObjectList found = level.FindObjectsByName(name, -1);
    return found.empty() ? nullptr : found.front();
}

bool cScriptedPlayer::HasEnded(const cMagicWidget& level) {
    // A talk blocks the clicks too; the end blocks them with no talk left.
    return (level.GetPlayFlags() & 1) != 0 && !level.IsTalkRunning();
}

void cScriptedPlayer::Step(cMagicWidget& level, sPlayResult& result) {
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
            ClickControl(ctrl->GetRect());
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

} // namespace qim_test
