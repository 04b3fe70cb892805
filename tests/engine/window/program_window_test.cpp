// The program itself on a private X server: one window with its title, the
// OpenGL device, frames on the screen, the start-up and shutdown lines of the
// log, a second start that raises the first, and exit code 0 on a close
// request from the desktop.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kTitle = "Fairhaven Keepsake Edition";

// A clean home for one run of the program.
class cCleanHome {
public:
    cCleanHome() {
        std::string pattern = (fs::temp_directory_path() / "fairhaven-home-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_sRoot = made;
    }
    ~cCleanHome() {
        std::error_code ec;
        if (!m_sRoot.empty())
            fs::remove_all(m_sRoot, ec);
    }
    const std::string& Root() const { return m_sRoot; }
    std::string AppPath() const { return m_sRoot + "/data/QuillonEntertainment/Merrowind/Fairhaven_VX/VX"; }
    std::string Log() const {
        std::ifstream in(AppPath() + "/_log.html", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_sRoot;
};

pid_t StartProgram(const cCleanHome& home) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.Root().c_str(), 1);
        setenv("XDG_DATA_HOME", (home.Root() + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.Root() + "/config").c_str(), 1);
        unsetenv("FAIRHAVEN_GFX");
        unsetenv("FAIRHAVEN_DEVELOPER");
        execl(FAIRHAVEN_PROGRAM, FAIRHAVEN_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The exit code, or -1 when the process did not end in time (it is killed).
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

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

template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return pred();
}

// The pixel at the window's centre as 0xRRGGBB.
uint32_t CentrePixel(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0xFFFFFFFF;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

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
    cCleanHome home;
    ASSERT_FALSE(home.Root().empty());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";

    const pid_t first = StartProgram(home);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return !ProgramWindows(display).empty(); }, std::chrono::seconds(20)))
        << "no window titled " << kTitle;
    // Frames reach the screen: with no screen focused the engine clears to
    // its background colour.
    const Window window = ProgramWindows(display).front();
    EXPECT_TRUE(WaitFor([&] { return CentrePixel(display, window) == 0x003F3F; }, std::chrono::seconds(10)))
        << std::hex << CentrePixel(display, window);
    std::this_thread::sleep_for(std::chrono::milliseconds(700)); // past the first timer tick
    EXPECT_EQ(ProgramWindows(display).size(), 1u);

    // A second start while the first runs: it raises the first and ends with 0.
    Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0xFFFFFF);
    XMapRaised(display, cover);
    XSync(display, False);
    ASSERT_TRUE(WaitFor([&] { return StackIndex(display, cover) > StackIndex(display, window); },
                        std::chrono::seconds(5)));
    const pid_t second = StartProgram(home);
    EXPECT_EQ(WaitExit(second, std::chrono::seconds(10)), 0);
    EXPECT_TRUE(WaitFor([&] { return StackIndex(display, window) > StackIndex(display, cover); },
                        std::chrono::seconds(5)))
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
    EXPECT_EQ(WaitExit(first, std::chrono::seconds(15)), 0);
    XCloseDisplay(display);

    const std::string log = home.Log();
    EXPECT_TRUE(InOrder(log, {"System paths:", "{AppPath} = ", "CreateScript: Ok", "CreateRender", "Ok",
                              "CreateSoundManager", "Ok", "settings.lua",
                              "Attempt #0 to create Direct3D device", "Depth&amp;stencil surface not used",
                              "Change viewport. Ok", "Set hardware defaults - ok"}));
    // The OpenGL device came at the first attempt.
    EXPECT_EQ(log.find("Attempt #1"), std::string::npos);
    EXPECT_TRUE(InOrder(log, {"Set hardware defaults - ok", "Render is Free", "DestroyWindow... Ok",
                              "Clear message&#39;s queue... Ok", "Destroyed.", "DestroyRender", "DestroyScript",
                              "DestroySoundManager", "</html>"}));
}

} // namespace
