#pragma once

// A player going through the whole game on the running program: naming the
// first player, the map from the main menu, a level opened by a double
// click on its point, the first level won by clicking its fallen tree, the
// finish window closed. The host it plays on gives the frames and carries
// the player's pointer, buttons and keys: the fake host in the headless
// tests, the real window in the display tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/math2d.h"
#include "platform/host/fake/fake_host.h"
#include "tests/support/scripted_player.h"
#include "tests/support/startup_fixture.h"

class cMagicWidget;
class cMapPoint;
class cObject;

namespace play_test {

// The host's side of a player.
class cPlayerHands {
public:
    virtual ~cPlayerHands() = default;
    // One frame of the main loop.
    virtual void Frame() = 0;
    // Client pixels, y down.
    virtual void MovePointer(int x, int y) = 0;
    virtual void Button(bool down, int x, int y) = 0;
    // Down and up, then a frame.
    virtual void Key(int vk) = 0;
    // Typed text, then a frame.
    virtual void Type(const std::string& utf8) = 0;
};

// The player's hands on the fake host; the frame is the fixture's.
class cFakeHands : public cPlayerHands {
public:
    cFakeHands(plat::fake::cFakeHost& host, std::function<void()> frame)
        : m_Host(host),
          m_Pointer(qim_test::FakeHostPointer(host)),
          m_fnFrame(std::move(frame)) {}
    void Frame() override { m_fnFrame(); }
    void MovePointer(int x, int y) override { m_Pointer.m_fnMove(x, y); }
    void Button(bool down, int x, int y) override { m_Pointer.m_fnButton(down, 0, x, y); }
    void Key(int vk) override;
    void Type(const std::string& utf8) override;

private:
    plat::fake::cFakeHost& m_Host;
    qim_test::sPointer m_Pointer;
    std::function<void()> m_fnFrame;
};

class cPlayThrough {
public:
    explicit cPlayThrough(cPlayerHands& hands) : m_Hands(hands) {}

    void Frames(int count);
    // Frames until the condition holds; false when it did not within the count.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    bool RunUntilFocused(const std::string& screen, int maxFrames);

    // A left click at a GUI point (x right, y up), then two frames.
    void ClickAt(float x, float y);
    bool ClickControl(const std::string& window, const std::string& control);

    // The first start's name entry filled and confirmed: the menu is up.
    void NameFirstPlayer(const std::string& name);
    // From the menu's play button to the map in play with its window open.
    void EnterMapFromMenu();
    // The map in play again after a level, its window open.
    void WaitForMap();
    // Two quick clicks on the map's point; the level in play.
    void OpenLevel(const std::string& name);
    // The pointer rests on the level object until the level sees it under
    // the pointer, then the left button goes down and up.
    void ClickObject(cObject* object);
    // The pointer moved onto the level object; true once the level sees it
    // under the pointer.
    bool RestOnObject(cObject* object);
    // Level 600 to its end: the fallen tree on the road cleared by a worker,
    // the exit reached, the parade hurried by a click; the finish window up.
    void WinFirstLevel();
    // The finish window's show waited out: the score counted to its end and
    // the stars that fly in landed (at most the frames given).
    void WaitForFinishShow(int maxFrames);
    // "close" until the map has the focus: a click skips what is left of the
    // show, the next one leaves.
    void LeaveFinish();

    static std::string FocusedName();
    static bool Shown(const std::string& window);
    static std::string Text(const std::string& window, const std::string& control);
    static bool Visible(const std::string& window, const std::string& control);
    static cMapPoint* Point(const std::string& name);

    cMagicWidget* Level() const { return m_pLevel; }

private:
    void PointAt(const qim::vec2& at, int& x, int& y);

    cPlayerHands& m_Hands;
    cMagicWidget* m_pLevel = nullptr;
};

// The program on the fake host with a player's hands on it.
class cPlayFixture : public qim_test::cStartupFixture {
protected:
    // Started, the menu shown a moment, and the first player named.
    void StartNamed() {
        Start();
        ASSERT_TRUE(RunUntilFocused("menu"));
        Frames(40);
        ASSERT_NO_FATAL_FAILURE(m_Play.NameFirstPlayer("Ann"));
    }

    cFakeHands m_Hands{m_Host, [this] { Frame(); }};
    cPlayThrough m_Play{m_Hands};
};

} // namespace play_test
