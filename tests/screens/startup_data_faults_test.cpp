// A data set with a file or folder missing or cut short: the start-up goes
// on, and the log names what it could not read in one line, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

namespace fs = std::filesystem;

enum class eFault { Missing, Cut, Empty };

struct sDataFault {
    const char* m_sRelative;
    eFault m_eFault;
    // What the line must hold to name it.
    const char* m_sNamed;
    bool m_bOpenMap = false;
};

class StartupDataFaults : public play_test::cPlayFixture, public ::testing::WithParamInterface<sDataFault> {
protected:
    // The built data set copied into the fixture's folders with the fault
    // made in it, as {StaticPath}.
    void UseDamagedData(const sDataFault& fault) {
        const fs::path copy = fs::path(m_Folders.Root()) / "damaged_data";
        std::error_code ec;
        fs::copy(qim_test::BuiltDataFolder(), copy, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        const fs::path target = copy / fault.m_sRelative;
        ASSERT_TRUE(fs::exists(target)) << target;
        if (fault.m_eFault == eFault::Missing) {
            fs::remove_all(target, ec);
        } else if (fault.m_eFault == eFault::Empty) {
            fs::resize_file(target, 0, ec);
        } else {
            const auto size = fs::file_size(target);
            fs::resize_file(target, size / 2, ec);
        }
        ASSERT_FALSE(ec) << ec.message();
        qim::SetPathMacro(qim::PathMacro::StaticPath, copy.string());
    }
};

TEST_P(StartupDataFaults, TheLogNamesWhatCouldNotBeReadOnce) {
    const sDataFault& fault = GetParam();
    ASSERT_NO_FATAL_FAILURE(UseDamagedData(fault));
    Start();
    RunUntilFocused("menu");
    Frames(40);
    // The map's file is read whole at the start and its records when the
    // map opens.
    if (fault.m_bOpenMap) {
        play_test::cFakeHands hands(m_Host, [this] { Frame(); });
        play_test::cPlayThrough play(hands);
        ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
        ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    }
    // Warnings and errors only: "^5" and "^4" after the sender.
    std::vector<std::string> named;
    for (std::string line : qim::g_pLog->GetConsole()->GetLines()) {
        std::replace(line.begin(), line.end(), '\\', '/');
        if (line.find(fault.m_sNamed) != std::string::npos &&
            (line.find("^5") != std::string::npos || line.find("^4") != std::string::npos))
            named.push_back(line);
    }
    std::string all;
    for (const std::string& line : named)
        all += line + "\n";
    EXPECT_EQ(named.size(), 1u) << all;
}

const sDataFault kFaults[] = {
    {"texture/atlas/menu.png", eFault::Missing, "atlas/menu.png"},
    {"font/en/gui18.png", eFault::Missing, "gui18.png"},
    // Its picture stays: only the windows asking for the font can tell.
    {"font/en/gui18.lua", eFault::Missing, "'gui18' not found"},
    {"sound", eFault::Missing, "/sound"},
    {"gui/options.lua", eFault::Missing, "gui/options.lua"},
    {"level/level003.lvl", eFault::Missing, "level003.lvl"},
    {"level/map.lvl", eFault::Cut, "level/map.lvl", true},
    {"texture/atlas/menu.png", eFault::Cut, "atlas/menu.png"},
    {"sound/typing.ogg", eFault::Empty, "sound/typing.ogg"},
    {"music/music0.ogg", eFault::Empty, "music/music0.ogg"},
};

INSTANTIATE_TEST_SUITE_P(Table, StartupDataFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<sDataFault>& row) {
                             std::string name =
                                 std::string(row.param.m_eFault == eFault::Missing ? "missing_"
                                             : row.param.m_eFault == eFault::Empty ? "empty_"
                                                                                   : "cut_") +
                                 row.param.m_sRelative;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// An empty map window: the map says why it has no buttons, and the box's
// Ok or Escape leads back to the menu.
class EmptyWindowScript : public StartupDataFaults {};

TEST_F(EmptyWindowScript, TheMapSaysWhyItHasNoButtonsAndLeadsBackToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(UseDamagedData({"gui/map.lua", eFault::Empty, "gui/map.lua"}));
    ASSERT_NO_FATAL_FAILURE(StartNamed());
    play_test::cPlayThrough& play = m_Play;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
        Frames(10);
        EXPECT_EQ(Gui().FindWindow("map")->FindControl("back"), nullptr);
        ASSERT_TRUE(Shown("messagebox"));
        auto* text = dynamic_cast<qim::cLabelCtrl*>(Gui().FindWindow("messagebox")->FindControl("text"));
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->GetShownText().find("gui/map.lua"), std::string::npos) << text->GetShownText();
        EXPECT_EQ(text->GetShownText().find('\\'), std::string::npos) << text->GetShownText();
        // The box's Ok the first time, Escape the second.
        Key(round == 0 ? 13 : 27);
        ASSERT_TRUE(RunUntilFocused("menu", 600));
        Frames(30);
        EXPECT_TRUE(Shown("menu"));
    }
}

} // namespace
