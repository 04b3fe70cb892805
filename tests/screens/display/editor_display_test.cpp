// The level editor on a real window with the OpenGL device (a private X
// server through with-xvfb): the program started with FAIRHAVEN_DEVELOPER=1
// on a copy of the data set, level 600 in play, Tab opens the editor, a
// designer's scripted input picks the house, moves it and saves, and the
// level file on disk holds the house at its new place and nothing else
// changed but the poses of the decor in motion.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/garden.h"
#include "engine/game.h"
#include "engine/platform_layer.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "scene/object.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

// The real window, with a designer's input queued in front of the real
// events: keys, clicks, the pointer and the held keys.
class cDesignerHost : public plat::sdl::cSdlHost {
public:
    bool PollEvent(plat::HostEvent& out) override {
        if (!m_qInput.empty()) {
            out = m_qInput.front();
            m_qInput.pop_front();
            return true;
        }
        return cSdlHost::PollEvent(out);
    }
    void GetCursorClientPos(int& x, int& y) override {
        x = m_iX;
        y = m_iY;
    }
    bool IsKeyDown(int vk) override { return m_Held.count(vk) != 0 || cSdlHost::IsKeyDown(vk); }

    void Key(int vk) {
        plat::HostEvent e;
        e.m_eType = plat::HostEvent::Type::KeyDown;
        e.m_iKey = vk;
        m_qInput.push_back(e);
        e.m_eType = plat::HostEvent::Type::KeyUp;
        m_qInput.push_back(e);
    }
    void Click(int x, int y) {
        Move(x, y);
        plat::HostEvent e;
        e.m_iX = x;
        e.m_iY = y;
        e.m_eType = plat::HostEvent::Type::ButtonDown;
        e.m_uButtons = plat::BUTTON_LEFT;
        m_qInput.push_back(e);
        e.m_eType = plat::HostEvent::Type::ButtonUp;
        e.m_uButtons = 0;
        m_qInput.push_back(e);
    }
    void Move(int x, int y) {
        m_iX = x;
        m_iY = y;
        plat::HostEvent e;
        e.m_eType = plat::HostEvent::Type::MouseMove;
        e.m_iX = x;
        e.m_iY = y;
        m_qInput.push_back(e);
    }
    void Hold(int vk, bool held) {
        if (held)
            m_Held.insert(vk);
        else
            m_Held.erase(vk);
    }
    bool Idle() const { return m_qInput.empty(); }

private:
    std::deque<plat::HostEvent> m_qInput;
    std::set<int> m_Held;
    int m_iX = 683;
    int m_iY = 384;
};

std::string WithoutMovingDecor(const std::string& dump) {
    std::string kept;
    size_t start = 0;
    while (start < dump.size()) {
        size_t end = dump.find('\n', start);
        if (end == std::string::npos)
            end = dump.size();
        const std::string line = dump.substr(start, end - start);
        if (line.find(" id=12 ") == std::string::npos && line.find(" id=13 ") == std::string::npos)
            kept += line + "\n";
        start = end + 1;
    }
    return kept;
}

class EditorDisplay : public qim_test::cStartupFixture {
protected:
    void TearDown() override {
        unsetenv("FAIRHAVEN_DEVELOPER");
        cStartupFixture::TearDown();
    }
    void Pass(int frames) {
        plat::MSG msg;
        for (int n = 0; n < frames; ++n) {
            for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
                qim::MainLoopPass();
            qim::MainLoopPass();
        }
    }
    bool PassUntil(const std::function<bool()>& test, int frames) {
        for (int n = 0; n < frames && !test(); ++n)
            Pass(1);
        return test();
    }
    void Input(int frames = 3) {
        PassUntil([this] { return m_Designer.Idle(); }, 100);
        Pass(frames);
    }
    std::vector<uint8_t> LevelFile() {
        std::string bytes;
        levelc::ReadWholeFile(m_Folders.Static() + "/level/level000.lvl", bytes);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    std::string Dump(const std::vector<uint8_t>& bytes) {
        std::string text, error;
        EXPECT_TRUE(levelc::DumpLevel(bytes, text, error)) << error;
        return text;
    }

    cDesignerHost m_Designer;
};

TEST_F(EditorDisplay, ADesignerMovesTheHouseOfLevel600AndSavesIt) {
    std::filesystem::copy(qim_test::BuiltDataFolder(), m_Folders.Static(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::string before = Dump(LevelFile());
    setenv("FAIRHAVEN_DEVELOPER", "1", 1);
    ASSERT_EQ(qim_test::StartOnSdlWindow(m_Setup, m_Designer), qim::kPlatformRunning);
    m_bStarted = true;

    ASSERT_TRUE(PassUntil([this] { return FocusedName() == "menu"; }, 3000));
    Pass(40);
    if (Shown("profile_new")) {
        m_Designer.Key(13);
        Input(30);
    }
    // Level 600 chosen on the map with a double click, as a player does.
    StartGameInMode(0);
    ASSERT_TRUE(PassUntil([] { return g_pMapWidget && g_pMapWidget->GetMode() == WIDGET_MODE_PLAY; }, 600));
    Pass(20);
    int width = 0, height = 0;
    m_Designer.GetClientSize(width, height);
    auto* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint("600"));
    ASSERT_NE(point, nullptr);
    const qim::vec2 mapAt = g_pMapWidget->WorldToVirtual(point->GetPosition());
    const int px = static_cast<int>(mapAt.x * width / 1366.0f);
    const int py = static_cast<int>((768.0f - mapAt.y) * height / 768.0f);
    m_Designer.Move(px, py);
    Input();
    // A double click that the map took for two single ones (the two clicks
    // fell on either side of a slow frame) is given again, as a player does.
    const auto inPlay = [] { return GetMagicWidget() && GetMagicWidget()->GetMode() == WIDGET_MODE_PLAY; };
    for (int attempt = 0; attempt < 3 && !inPlay(); ++attempt) {
        if (FocusedName() == "map") {
            m_Designer.Click(px, py);
            m_Designer.Click(px, py);
            Input();
        }
        PassUntil(inPlay, 200);
    }
    ASSERT_TRUE(inPlay());
    cMagicWidget* level = GetMagicWidget();
    ASSERT_EQ(level->GetLevelName(), "600");

    // Tab: the editor with its toolbars.
    m_Designer.Key(9);
    Input();
    ASSERT_EQ(level->GetMode(), WIDGET_MODE_EDITOR);
    EXPECT_TRUE(Shown("editor"));

    // The house picked by a click, ten units right with Ctrl and the arrow,
    // two up, saved with Ctrl+S.
    cObject* house = level->FindObjectById(8, -1);
    ASSERT_NE(house, nullptr);
    const qim::vec2 at = level->WorldToVirtual(house->GetPosition());
    m_Designer.Click(static_cast<int>(at.x * width / 1366.0f), static_cast<int>((768.0f - at.y) * height / 768.0f));
    Input();
    ASSERT_EQ(level->GetSelection(), std::vector<cObject*>{house});
    m_Designer.Hold(plat::VK_LCONTROL, true);
    m_Designer.Key(39);
    Input();
    m_Designer.Hold(plat::VK_LCONTROL, false);
    m_Designer.Key(38);
    m_Designer.Key(38);
    Input();
    m_Designer.Hold(plat::VK_LCONTROL, true);
    m_Designer.Key('S');
    Input();
    m_Designer.Hold(plat::VK_LCONTROL, false);

    // On disk: the house moved, every other line as it was.
    const std::string after = Dump(LevelFile());
    const std::string was = "build id=8 at=520,430 kind=\"house\"";
    const std::string now = "build id=8 at=530,432 kind=\"house\"";
    ASSERT_NE(before.find(was), std::string::npos);
    EXPECT_NE(after.find(now), std::string::npos) << after;
    // The rocking boat and the flying bird are saved as they stand at the
    // moment of the save: their lines are left out of the comparison.
    std::string expected = before;
    expected.replace(expected.find(was), was.size(), now);
    EXPECT_EQ(WithoutMovingDecor(after), WithoutMovingDecor(expected));

    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
