// The data set's window scripts as the program meets them: every window of
// the registry is made by its own script without an error, holds controls,
// and none of the game's window functions finds a control missing.

#include <gtest/gtest.h>

#include <string>

#include "app/window_registry.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "tests/support/startup_fixture.h"

namespace {

class DataSetWindows : public qim_test::cStartupFixture {};

TEST_F(DataSetWindows, EveryRegisteredWindowIsFilledByItsScriptAndNoneIsBroken) {
    StartToMenu();
    const sWindowEntry* entries = GetWindowRegistry();
    for (size_t i = 0; i < GetWindowRegistrySize(); ++i) {
        const std::string name = entries[i].m_pName;
        qim::cWindow* window = Gui().FindWindow(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->m_vControls.empty()) << name;
    }
    for (const std::string& line : Log()) {
        // A script's own error names its file ("@...lua:line:") or its function.
        EXPECT_EQ(line.find(".lua:"), std::string::npos) << line;
        EXPECT_EQ(line.find("FillWindow:"), std::string::npos) << line;
        EXPECT_EQ(line.find("FindControl"), std::string::npos) << line;
        // The game's window functions report a missing control as "[window] text".
        EXPECT_EQ(line.find("] Some controls"), std::string::npos) << line;
        EXPECT_EQ(line.find("] Task controls"), std::string::npos) << line;
        EXPECT_EQ(line.find("] List or Slider"), std::string::npos) << line;
    }
}

} // namespace
