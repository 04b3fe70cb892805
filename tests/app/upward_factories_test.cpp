/*
 * Checks the two exchangeable factories that hand out window functions and screens. The test
 * remembers the default factories, installs its own, creates objects through the getters and then
 * passes null to get the defaults back. The installed factory is a global pointer, so an installed
 * object has to outlive its use and be taken out before it is destroyed.
 */
#include <gtest/gtest.h>

#include "app/screen_factory.h"
#include "app/window_function_factory.h"
#include "engine/widget.h"
#include "engine/window.h"

namespace {

// Returns a real object and records the requested name, so the test can tell that the call arrived
// here with its argument intact.
class cNamedWindowFunctions : public cWindowFunctionFactory {
public:
    qim::cWindowFunction* CreateWindowFunction(const std::string& windowName) override {
        m_sAsked = windowName;
        return new qim::cWindowFunction();
    }
    std::string m_sAsked;
};

// Appends the kind's name and makes no screen; the joined text shows which calls came in and in
// what order.
class cCountingScreens : public cScreenFactory {
public:
    qim::cWidget* CreateScreen(ScreenKind kind) override {
        m_sAsked += GetScreenKindName(kind);
        return nullptr;
    }
    std::string m_sAsked;
};

// The application object calls through these before anything is installed
// (tests, an engine run) and after; neither may ever hand it null.
TEST(UpwardFactories, DefaultsMakeNothingAndInstalledFactoriesAnswerUntilTakenBack) {
    cWindowFunctionFactory* defaultWindows = GetWindowFunctionFactory();
    cScreenFactory* defaultScreens = GetScreenFactory();
    ASSERT_NE(defaultWindows, nullptr);
    ASSERT_NE(defaultScreens, nullptr);
    // The factory itself is never null, but what it creates may be, so callers still have to check
    // the result.
    EXPECT_EQ(defaultWindows->CreateWindowFunction("options"), nullptr);
    EXPECT_EQ(defaultScreens->CreateScreen(ScreenKind::Level), nullptr);

    cNamedWindowFunctions windows;
    cCountingScreens screens;
    SetWindowFunctionFactory(&windows);
    SetScreenFactory(&screens);
    qim::cWindowFunction* made = GetWindowFunctionFactory()->CreateWindowFunction("options");
    EXPECT_NE(made, nullptr);
    // The window function comes back as a raw pointer from new and belongs to the caller.
    delete made;
    EXPECT_EQ(windows.m_sAsked, "options");
    GetScreenFactory()->CreateScreen(ScreenKind::Splash);
    GetScreenFactory()->CreateScreen(ScreenKind::Map);
    EXPECT_EQ(screens.m_sAsked, "splashmap");

    // Both factories are locals of this test. Without these two calls the globals would point to
    // dead objects once it returns.
    SetWindowFunctionFactory(nullptr);
    SetScreenFactory(nullptr);
    EXPECT_EQ(GetWindowFunctionFactory(), defaultWindows);
    EXPECT_EQ(GetScreenFactory(), defaultScreens);
}

} // namespace
