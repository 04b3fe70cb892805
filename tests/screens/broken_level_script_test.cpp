// A level script that does not run at the set-up (a syntax error, an error
// while it runs) would leave an empty level that is won at once: the level
// is refused as a damaged level file is, with a message naming the script;
// the player is back on the map and nothing is recorded.

#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/console.h"
#include "engine/ctrl_label.h"
#include "engine/log.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

class BrokenLevelScript : public play_test::cPlayFixture {
protected:
    std::string BoxText() {
        qim::cWindow* box = Gui().FindWindow("messagebox");
        auto* label = box ? dynamic_cast<qim::cLabelCtrl*>(box->FindControl("text")) : nullptr;
        return label ? label->GetShownText() : std::string();
    }
    bool Logged(uint64_t mark, const std::string& text) {
        for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(mark))
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(BrokenLevelScript, IsRefusedWithAMessageAndRecordsNothing) {
    const std::string relative = "level/level600.lua";
    const std::string whole = qim_test::cTempFolders::ReadFile(qim_test::BuiltDataFolder() + "/" + relative);
    ASSERT_FALSE(whole.empty());
    const std::string fixture = m_Folders.Root() + "/level600.lua";
    std::ofstream(fixture, std::ios::binary) << whole << "\nthis line is no Lua at all\n";
    UseBuiltDataWith(relative, fixture);
    ASSERT_NO_FATAL_FAILURE(StartNamed());
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    const std::string copy = m_Folders.Root() + "/built_data/" + relative;

    struct sCase {
        const char* m_pName;
        std::string m_sScript;
    };
    const sCase cases[] = {
        {"a syntax error", whole + "\nthis line is no Lua at all\n"},
        {"an error while it runs", whole + "\nlocal missing = nil\nmissing.field = 1\n"},
        {"an error before it sets anything", "error('stop')\n" + whole},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << c.m_sScript;
        const uint64_t mark = qim::g_pLog->GetConsole()->GetTotalLines();
        Garden().SetCurLevel(0);
        Garden().SwitchWidget("level", "map");
        Frames(30);
        EXPECT_EQ(FocusedName(), "map");
        ASSERT_TRUE(Shown("messagebox"));
        EXPECT_NE(BoxText().find("script"), std::string::npos) << BoxText();
        EXPECT_NE(BoxText().find("level/level600.lua"), std::string::npos) << BoxText();
        EXPECT_FALSE(Shown("level"));
        EXPECT_TRUE(Logged(mark, "level600.lua does not run")) << "the log names the script";
        // A second later nothing has been won.
        Frames(60);
        EXPECT_FALSE(Shown("finish"));
        EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["passes"].asInt(), 0);
        EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["stars"].asInt(), 0);
        EXPECT_TRUE(Garden().GetPlayer()->GetData()["finish"].isNull());
        ASSERT_TRUE(ClickControl("messagebox", "ok"));
        for (int i = 0; i < 60 && Shown("messagebox"); ++i)
            Frame();
        ASSERT_FALSE(Shown("messagebox"));
    }

    // The script mended: the level is played with its tasks.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << whole;
    Garden().SetCurLevel(0);
    Garden().SwitchWidget("level", "map");
    EXPECT_TRUE(RunUntilFocused("level", 100));
    Frames(30);
    EXPECT_EQ(FocusedName(), "level");
    EXPECT_FALSE(Shown("messagebox"));
}

} // namespace
