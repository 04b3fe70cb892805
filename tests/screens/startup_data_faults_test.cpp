// A data set with a file or folder missing or cut short: the start-up goes
// on to the menu, and the log names what it could not read in one line,
// once, however often the program meets the fault: each damaged file is
// read a second time, the way the program reads it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/load_tasks.h"
#include "app/middle.h"
#include "engine/console.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/script.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

namespace fs = std::filesystem;

enum class eFault { Missing, Cut, Empty };

// How the program meets the file again after the start.
enum class eAgain {
    // The loading script's sounds and music loaded once more through the
    // loading's own tasks: their readers name a bad file once, however
    // many reads meet it.
    SoundLoading,
    // The map entered, a level opened and left and the map entered again:
    // the level applies the locale again (its fonts), the map reads its
    // records again.
    MapAndLevel,
    // Every level file read into memory again, as the start-up does.
    LevelFiles,
    // Nothing reads it again: the atlases are read by the loading, a
    // window's script runs when the windows are made.
    Never,
};

struct sDataFault {
    const char* m_sRelative;
    eFault m_eFault;
    // What the line must hold to name it.
    const char* m_sNamed;
    eAgain m_eAgain;
};

const char* FaultName(eFault fault) {
    return fault == eFault::Missing ? "missing" : fault == eFault::Empty ? "empty" : "cut";
}

// The case as the test runner prints it, the same in every build.
void PrintTo(const sDataFault& fault, std::ostream* out) {
    *out << FaultName(fault.m_eFault) << " " << fault.m_sRelative;
}

// The loading's sound and music tasks run as they are queued; the others
// are dropped.
class cLoadSoundsAtOnce : public cLoadQueue {
public:
    void AddTask(cLoadData* task) override {
        if (dynamic_cast<cLoadSound*>(task) || dynamic_cast<cLoadStream*>(task) || dynamic_cast<cLoadMusic*>(task))
            task->Load();
        delete task;
    }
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

    void MeetAgain(eAgain again) {
        switch (again) {
        case eAgain::SoundLoading: {
            cLoadSoundsAtOnce queue;
            SetLiveLoadQueue(&queue);
            const int result = qim::luafile(qim::cPath("{StaticPath}/conf/loading_extra.lua"));
            SetLiveLoadQueue(nullptr);
            ASSERT_EQ(result, 0);
            break;
        }
        case eAgain::MapAndLevel:
            ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
            ASSERT_NO_FATAL_FAILURE(m_Play.OpenLevel("600"));
            Garden().SwitchWidget("map", "level");
            ASSERT_NO_FATAL_FAILURE(m_Play.WaitForMap());
            break;
        case eAgain::LevelFiles:
            ASSERT_TRUE(g_pMiddle->LoadLevelFiles());
            break;
        case eAgain::Never:
            break;
        }
    }

    // Warnings and errors that name the file: "^5" and "^4" after the sender.
    static std::vector<std::string> Naming(const std::string& named) {
        std::vector<std::string> found;
        for (std::string line : qim::g_pLog->GetConsole()->GetLines()) {
            std::replace(line.begin(), line.end(), '\\', '/');
            if (line.find(named) != std::string::npos &&
                (line.find("^5") != std::string::npos || line.find("^4") != std::string::npos))
                found.push_back(line);
        }
        return found;
    }
};

TEST_P(StartupDataFaults, TheStartReachesTheMenuAndTheLogNamesWhatCouldNotBeReadOnce) {
    const sDataFault& fault = GetParam();
    ASSERT_NO_FATAL_FAILURE(UseDamagedData(fault));
    ASSERT_NO_FATAL_FAILURE(StartNamed());
    // The map's file is read whole at the start and its records when the
    // map opens: it is met first there.
    if (fault.m_eAgain == eAgain::MapAndLevel) {
        ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
        Garden().SwitchWidget("menu", "map");
        ASSERT_TRUE(RunUntilFocused("menu", 100));
        Frames(20);
    }
    const std::vector<std::string> first = Naming(fault.m_sNamed);
    ASSERT_FALSE(first.empty()) << "the log does not name " << fault.m_sNamed;

    ASSERT_NO_FATAL_FAILURE(MeetAgain(fault.m_eAgain));
    Frames(10);
    std::string all;
    const std::vector<std::string> named = Naming(fault.m_sNamed);
    for (const std::string& line : named)
        all += line + "\n";
    EXPECT_EQ(named.size(), 1u) << all;
}

const sDataFault kFaults[] = {
    {"texture/atlas/menu.png", eFault::Missing, "atlas/menu.png", eAgain::Never},
    {"font/en/gui18.png", eFault::Missing, "gui18.png", eAgain::MapAndLevel},
    // Its picture stays: only the windows asking for the font can tell.
    {"font/en/gui18.lua", eFault::Missing, "'gui18' not found", eAgain::MapAndLevel},
    {"sound", eFault::Missing, "/sound", eAgain::SoundLoading},
    {"gui/options.lua", eFault::Missing, "gui/options.lua", eAgain::Never},
    {"level/level003.lvl", eFault::Missing, "level003.lvl", eAgain::LevelFiles},
    {"level/map.lvl", eFault::Cut, "level/map.lvl", eAgain::MapAndLevel},
    {"texture/atlas/menu.png", eFault::Cut, "atlas/menu.png", eAgain::Never},
    {"sound/typing.ogg", eFault::Empty, "sound/typing.ogg", eAgain::SoundLoading},
    {"music/music0.ogg", eFault::Empty, "music/music0.ogg", eAgain::SoundLoading},
};

INSTANTIATE_TEST_SUITE_P(Table, StartupDataFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<sDataFault>& row) {
                             std::string name =
                                 std::string(FaultName(row.param.m_eFault)) + "_" + row.param.m_sRelative;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// An empty map window: the map says why it has no buttons, and the box's
// Ok or Escape leads back to the menu.
class EmptyWindowScript : public StartupDataFaults {};

TEST_F(EmptyWindowScript, TheMapSaysWhyItHasNoButtonsAndLeadsBackToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(UseDamagedData({"gui/map.lua", eFault::Empty, "gui/map.lua", eAgain::Never}));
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
