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

// The names of a click on the first person lying ill, and on the first
// fire, that no unit is on its way to or at.
extern const char* const kIllPerson;
extern const char* const kFire;

// One click: at a second of play (counted in frames from the level's entry
// into play, without the frames of a talk), on the object of that name;
// "#N" names the object of id N, kIllPerson a person lying ill, kFire a
// fire.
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
    // What the player waits to see before the click (nightfall, a person
    // brought out of a ruin); empty: nothing.
    std::function<bool(cMagicWidget&)> m_fnWhen = {};
    // At a newcomer's pace: told to do this first, the player gives none
    // of the later orders before this one is taken or given up.
    bool m_bFirst = false;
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
    // At a newcomer's pace: frames in which a tutorial text was shown, and
    // what the player read and did, in order, with the second of play.
    int m_iTutorialFrames = 0;
    std::vector<std::string> m_vTrace = {};
};

// How fast the hand and the eye are. The default is the machine's: a talk
// or a tutorial text answered at once, clicks as soon as they are due,
// retried twice a second, a later click given while an earlier one waits.
// A newcomer reads every talk line and tutorial text for its time on the
// screen, clicks at most every so often, and tries the orders in their
// order: the first that is due and was not just refused; a refused one is
// tried again at the hand's pace until it is taken or its retry time is
// over. A tutorial text that points at the object of an order brings that
// order forward when the object can be ordered now; one that waits for its
// click and points at nothing the player can do now is clicked away. The clicks' seconds are then the
// earliest seconds of play for them.
struct sPlayerPace {
    bool m_bNewcomer = false;
    // A text is read for max(minimum, per line x its displayed lines).
    float m_fReadSecondsPerLine = 2.0f;
    float m_fMinReadSeconds = 2.0f;
    // Between any two clicks, and between two tries of one order.
    float m_fClickGap = 1.5f;
};

// A careful newcomer: two seconds a line, a click every second and a half.
sPlayerPace NewcomerPace();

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

// The object a click of that name is on, or null.
cObject* FindScriptedObject(const cMagicWidget& level, const std::string& name);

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
    // The pace of the plays that follow; the machine's by default.
    void SetPace(const sPlayerPace& pace) { m_Pace = pace; }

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

    // The newcomer's play: reading, the clicks' gap and the orders in turn.
    sPlayResult PlayAsNewcomer(cMagicWidget& level, const tClickScript& script, int maxFrames);
    // One frame of the newcomer's play: the frame, then what the newcomer
    // sees of talks and tutorial texts starts his reading.
    void NewcomerStep(cMagicWidget& level, sPlayResult& result);
    // Frames a text of that many displayed lines is read for.
    int ReadFrames(size_t lines) const;
    // The newcomer's hand is free: nothing left to read, the last click
    // long enough ago.
    bool HandIsFree() const;
    // Answers a talk line or a tutorial text that the newcomer has read;
    // true when it clicked. A text pointing at the object of one of the
    // orders gives that order's index in followed: it comes next.
    bool AnswerReadText(cMagicWidget& level, const tClickScript& orders, size_t& followed, sPlayResult& result);
    void Trace(const cMagicWidget& level, sPlayResult& result, const std::string& what) const;

    sPointer m_Pointer;
    std::function<void()> m_fnFrame;
    cFrameObserver* m_pObserver = nullptr;
    sPlayerPace m_Pace;
    // The newcomer's frames so far, the frame of his last click and the
    // frame until which he reads; the talk line and the tutorial text he
    // saw last (-1 and empty: none).
    int m_iFrame = 0;
    int m_iLastClick = -1000000;
    int m_iReadUntil = 0;
    int m_iTalkLine = -1;
    std::string m_sBox;
};

} // namespace qim_test
