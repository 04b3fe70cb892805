#pragma once

// A scripted player for the level screen: a list of timed clicks on level
// objects, fed as pointer moves and button presses through the host into the
// program's own main loop, one frame at a time. It knows nothing of a level's
// rules; it points, waits until the object under the pointer is the one it
// means, and clicks, as a player would. What it saw is kept as one hash of
// the level's state per frame, so that two plays of one script can be
// compared frame for frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math2d.h"

class cMagicWidget;
class cObject;

namespace qim {
struct sRectF;
}

namespace plat {
namespace fake {
class cFakeHost;
}
} // namespace plat

namespace qim_test {

// One click: at a second of play (counted in frames from the level's entry
// into play, without the frames of a talk), on the object of that name;
// "#N" names the object of id N.
struct sScriptedClick {
    float m_fAtSecond = 0.0f;
    std::string m_sObject;
    // 0 left, 1 right.
    int m_iButton = 0;
    // Seconds to keep clicking (twice a second) while the click gives the
    // object no job, as a player does until a worker is free; 0: once.
    float m_fRetryFor = 0.0f;
    // A button of the menu the click opens ("build" on a plot, "build_update"
    // on a building), pressed once the menu shows; the click is taken when
    // the level has one job more afterwards.
    std::string m_sControl = {};
};
using tClickScript = std::vector<sScriptedClick>;

struct sPlayResult {
    // The level reached its end (won or lost) within the frame limit.
    bool m_bEnded = false;
    bool m_bFailed = false;
    // The level's stars and clock at the end.
    int m_iStars = 0;
    float m_fElapsed = 0.0f;
    // Frames of play until the end (or the limit), and those of them in
    // which a talk ran (the clicks' times do not count them).
    int m_iFrames = 0;
    int m_iTalkFrames = 0;
    // Clicks whose object was never under the pointer, or that gave it no
    // job within their retry time; named in order.
    std::vector<std::string> m_vMissed;
    // One hash of the level's state after each frame of play.
    std::vector<uint64_t> m_vFrameHashes;
};

// How the player's hand reaches the program: the pointer moved to a
// client pixel (x right, y down), a button pressed or released there, and
// the client area's size.
struct sPointer {
    std::function<void(int x, int y)> m_fnMove;
    std::function<void(bool down, int button, int x, int y)> m_fnButton;
    std::function<int()> m_fnWidth;
    std::function<int()> m_fnHeight;
    // A key pressed and released (a virtual-key code); may be empty.
    std::function<void(int vk)> m_fnKey = {};
};

// The fake host's pointer.
sPointer FakeHostPointer(plat::fake::cFakeHost& host);

// Told of the frames a scripted play runs: once after each frame of play,
// with the level (the frame-sampling checks of tests/rules/frame_sampling.h
// watch the plays through it).
class cFrameObserver {
public:
    virtual ~cFrameObserver() = default;
    virtual void OnFrame(cMagicWidget& level) = 0;
};

// The client pixel under a point of the level, on a client area of the
// pointer's size.
void LevelClientPixel(const cMagicWidget& level, const sPointer& pointer, const qim::vec2& world, int& x, int& y);

// Points at a point of the level's object and waits (at most hoverFrames
// frames) until the level sees the object under the pointer; then the
// button goes down and up, a frame after each. False, and no click, when
// the object did not come under the pointer.
bool PointAndClick(cMagicWidget& level, cObject* object, const qim::vec2& world, int button, const sPointer& pointer,
                   int hoverFrames, const std::function<void()>& frame);

class cScriptedPlayer {
public:
    // frame runs one frame of the main loop on the host: the events the
    // host holds, then one fixed step of the clock (the caller's step must
    // give one tick a frame for the hashes to line up).
    cScriptedPlayer(plat::fake::cFakeHost& host, std::function<void()> frame);
    cScriptedPlayer(sPointer pointer, std::function<void()> frame);

    // Plays the level screen that has (or is about to get) the focus: waits
    // for play, then runs the clicks at their times and the frames after
    // them until the level ends or maxFrames of play have run. A window
    // that pauses the level and asks only to be closed (a tutorial's page)
    // is answered with a click on its button, a talk with a click on its
    // frame.
    sPlayResult Play(const tClickScript& script, int maxFrames);

    // A hash of what the level is: clock, stock, tasks, jobs and every
    // object's id, type, state, position and frame.
    static uint64_t HashLevelState(const cMagicWidget& level);
    // The level has ended, won or lost: its clicks are blocked and no talk
    // is left to run.
    static bool HasEnded(const cMagicWidget& level);

    // The client pixel under a point of the level.
    void ClientPixel(const cMagicWidget& level, const qim::vec2& world, int& x, int& y) const;

    // Told of every frame of play from now on; null: nobody.
    void SetFrameObserver(cFrameObserver* observer) { m_pObserver = observer; }

private:
    // Points at the object and clicks it; false when the object could not
    // be brought under the pointer.
    bool ClickObject(cMagicWidget& level, cObject* object, int button, sPlayResult& result);
    // Waits for one of the menus to show and presses its control; false
    // when no menu showed it.
    bool PressMenuControl(cMagicWidget& level, const std::string& control, sPlayResult& result);
    // Points at the middle of a control (GUI units, y up) and clicks it.
    void ClickControl(const qim::sRectF& rect);
    void Step(cMagicWidget& level, sPlayResult& result);
    void AnswerPausingWindows();
    // A tutorial text that waits for a click holds back the clicks on
    // other objects: read, and sent away with a key.
    void DismissTutorialFor(cMagicWidget& level, const cObject* object, sPlayResult& result);
    cObject* Find(const cMagicWidget& level, const std::string& name) const;

    void Click(int button, int x, int y);

    sPointer m_Pointer;
    std::function<void()> m_fnFrame;
    cFrameObserver* m_pObserver = nullptr;
};

} // namespace qim_test
