#pragma once

// The application object's data layer over a temporary {AppPath} and
// {StaticPath}, with an engine core (log, script host, sound manager on the
// silent output) and a stand-in for the game's class that records the
// popups and sounds of unlocks.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/middle.h"
#include "app/player.h"
#include "engine/game.h"
#include "platform/audio/audio_null.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "tests/support/core_fixture.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

class cTestMiddle : public cMiddle {
public:
    int Init() override {
        CreateFolders();
        CreateLevelBuffers();
        return 0;
    }
    int GetLevelCount() override { return 70; }
    void PopupAchieve(const std::string& id) override { m_vPopups.push_back(id); }
    void PlayAchievementSound() override {
        ++m_iSounds;
        cMiddle::PlayAchievementSound();
    }

    std::vector<std::string> m_vPopups;
    int m_iSounds = 0;
};

class cPlayersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetHostBackend(&m_Host);
        m_pGame = std::make_unique<qim::cGame>();
        m_pMiddle = std::make_unique<cTestMiddle>();
        m_pMiddle->Init();
    }
    void TearDown() override {
        m_pMiddle.reset();
        m_pGame.reset();
        plat::SetHostBackend(nullptr);
    }

    cTestMiddle& Middle() { return *m_pMiddle; }
    // A new application object over the same folders, as at the next start.
    void Restart() {
        m_pMiddle.reset();
        m_pMiddle = std::make_unique<cTestMiddle>();
        m_pMiddle->Init();
        m_pMiddle->LoadPlayers();
    }

    // OS paths below {AppPath} and {StaticPath}.
    std::string AppFile(const std::string& relative) const { return m_Folders.App() + "/" + relative; }
    std::string StaticFile(const std::string& relative) const { return m_Folders.Static() + "/" + relative; }
    static std::string Read(const std::string& path) { return cTempFolders::ReadFile(path); }
    static bool Exists(const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    }
    // Every file below a folder, relative path -> bytes.
    static std::vector<std::pair<std::string, std::string>> Tree(const std::string& folder) {
        std::vector<std::pair<std::string, std::string>> out;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string rel = std::filesystem::relative(it->path(), folder, ec).string();
            out.emplace_back(rel, it->is_regular_file() ? Read(it->path().string()) : std::string("<dir>"));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<std::string> Lines() const { return ConsoleLines(); }
    bool Logged(const std::string& text) const { return LoggedSince(0, text); }
    // Among the lines after the first `from` ones.
    bool LoggedSince(size_t from, const std::string& text) const {
        const std::vector<std::string> lines = Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return true;
        return false;
    }
    size_t LineCount() const { return Lines().size(); }

    Json::Value& Data() { return Middle().GetPlayer()->GetData(); }

    cTempFolders m_Folders;
    plat::fake::cFakeHost m_Host;
    cRecordingGfxOverride m_Gfx;
    plat::cScopedNullAudio m_Audio;
    std::unique_ptr<qim::cGame> m_pGame;
    std::unique_ptr<cTestMiddle> m_pMiddle;
};

} // namespace qim_test
