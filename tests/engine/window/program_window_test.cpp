// The program itself on a private X server: one window with its title, the
// OpenGL device, frames on the screen, the start-up and shutdown lines of the
// log, a second start that raises the first, and exit code 0 on a close
// request from the desktop.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace {

const char* const kTitle = "Fairhaven Keepsake Edition";

using qim_test::cProgramHome;
using qim_test::cProgramRun;
using qim_test::WaitFor;

// Top-level windows named kTitle, bottom first.
std::vector<Window> ProgramWindows(Display* display) {
    std::vector<Window> out;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return out;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, kTitle) == 0)
                out.push_back(children[i]);
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return out;
}

// Position of a window in the stacking order of the root's children.
int StackIndex(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int index = -1;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == window)
                index = static_cast<int>(i);
        XFree(children);
    }
    return index;
}

// The pixel at the window's centre as 0xRRGGBB.
uint32_t CentrePixel(Display* display, Window window) {
    XWindowAttributes attributes;
    // A window that is not on the screen yet has no pixels to read.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0xFFFFFFFF;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// The program's window can be mapped, unmapped or gone between two requests
// of ours: an error on this connection is an answer, not a reason to end.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The log lines' texts in order: each must follow the one before.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const std::string& text : texts) {
        const size_t found = log.find(text, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: " << text;
        at = found + text.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(ProgramWindow, RunsOneWindowRaisedBySecondStartAndEndsCleanlyOnClose) {
    cProgramHome home;
    ASSERT_FALSE(home.Root().empty());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    XSetErrorHandler(&IgnoreXError);

    cProgramRun first(FAIRHAVEN_PROGRAM), second(FAIRHAVEN_PROGRAM);
    ASSERT_TRUE(first.Start(home));
    ASSERT_TRUE(WaitFor([&] { return !ProgramWindows(display).empty(); }, std::chrono::seconds(20)))
        << "no window titled " << kTitle;
    // Frames reach the screen: the splash clears to its dark teal.
    const Window window = ProgramWindows(display).front();
    EXPECT_TRUE(WaitFor([&] { return CentrePixel(display, window) == 0x0F1F28; }, std::chrono::seconds(10)))
        << std::hex << CentrePixel(display, window);
    std::this_thread::sleep_for(std::chrono::milliseconds(700)); // past the first timer tick
    EXPECT_EQ(ProgramWindows(display).size(), 1u);

    // A second start while the first runs: it raises the first and ends with 0.
    Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0xFFFFFF);
    XMapRaised(display, cover);
    XSync(display, False);
    ASSERT_TRUE(
        WaitFor([&] { return StackIndex(display, cover) > StackIndex(display, window); }, std::chrono::seconds(5)));
    ASSERT_TRUE(second.Start(home));
    EXPECT_EQ(second.WaitExit(std::chrono::seconds(10)), 0);
    EXPECT_TRUE(
        WaitFor([&] { return StackIndex(display, window) > StackIndex(display, cover); }, std::chrono::seconds(5)))
        << "the first window was not raised";
    EXPECT_EQ(ProgramWindows(display).size(), 1u);
    XDestroyWindow(display, cover);

    // The desktop's close request.
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    EXPECT_EQ(first.WaitExit(std::chrono::seconds(15)), 0);
    XCloseDisplay(display);

    const std::string log = home.Log();
    EXPECT_TRUE(
        InOrder(log, {"System paths:", "{AppPath} = ", "CreateScript: Ok", "CreateRender", "Ok", "CreateSoundManager",
                      "Ok", "Attempt #0 to create Direct3D device", "Depth&amp;stencil surface not used",
                      "Change viewport. Ok", "Set hardware defaults - ok"}));
    // The OpenGL device came at the first attempt.
    EXPECT_EQ(log.find("Attempt #1"), std::string::npos);
    EXPECT_TRUE(InOrder(log, {"Set hardware defaults - ok", "Render is Free", "DestroyWindow... Ok",
                              "Clear message&#39;s queue... Ok", "Destroyed.", "DestroyRender", "DestroyScript",
                              "DestroySoundManager", "</html>"}));
}

TEST(ProgramWindow, AWindowDestroyedFromOutsideEndsTheProgramThroughItsShutdown) {
    cProgramHome home;
    ASSERT_FALSE(home.Root().empty());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    XSetErrorHandler(&IgnoreXError);
    cProgramRun run(FAIRHAVEN_PROGRAM);
    ASSERT_TRUE(run.Start(home));
    ASSERT_TRUE(WaitFor(
        [&] {
            return home.Log().find("Set hardware defaults") != std::string::npos && !ProgramWindows(display).empty();
        },
        std::chrono::seconds(20)));
    XDestroyWindow(display, ProgramWindows(display).front());
    XSync(display, False);
    // Not Xlib's exit 1: the error is logged and the shutdown runs.
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(15)), 0) << run.Stderr();
    XCloseDisplay(display);
    const std::string log = home.Log();
    EXPECT_TRUE(InOrder(log, {"X error: ", "The window was destroyed from outside", "Render is Free",
                              "DestroySoundManager", "</html>"}))
        << log;
}

} // namespace
