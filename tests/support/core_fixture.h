#pragma once

// Doubles and fixtures for the engine core, the device set-up and the
// platform layer: a screen that records what it is asked, a fake host with
// the recording device, and a temporary {StaticPath} and {AppPath}.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/product_identity.h"
#include "engine/console.h"
#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "platform/gfx/recording_device.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

// A screen that records every call; OnInput answers m_iAnswer.
class cScreenDouble : public qim::cWidget {
public:
    explicit cScreenDouble(const std::string& name, std::vector<std::string>* journal = nullptr)
        : qim::cWidget(name),
          m_pJournal(journal) {}
    ~cScreenDouble() override {
        if (m_pJournal)
            m_pJournal->push_back("delete " + m_sName);
    }

    void Render() override {
        ++m_iRenders;
        qim::cWidget::Render();
    }
    void Tick() override { ++m_iTicks; }
    void Update(float dt) override {
        ++m_iUpdates;
        m_fLastDt = dt;
    }
    void OnFocus() override {
        ++m_iFocus;
        if (m_pJournal)
            m_pJournal->push_back("focus " + m_sName);
    }
    void OnLostFocus() override {
        ++m_iLostFocus;
        if (m_pJournal)
            m_pJournal->push_back("lost " + m_sName);
    }
    int OnInput(int event, intptr_t value) override {
        m_Inputs.emplace_back(event, value);
        if (m_pJournal)
            m_pJournal->push_back("screen");
        return m_iAnswer;
    }

    int m_iRenders = 0;
    int m_iTicks = 0;
    int m_iUpdates = 0;
    int m_iFocus = 0;
    int m_iLostFocus = 0;
    float m_fLastDt = -1.0f;
    std::vector<std::pair<int, intptr_t>> m_Inputs;
    int m_iAnswer = 0;

private:
    std::vector<std::string>* m_pJournal;
};

// A console line without its colour codes ("^7cGame^6: ^5text" -> "cGame: text").
std::string Plain(const std::string& line);

std::vector<std::string> ConsoleLines();

bool HasLine(const std::vector<std::string>& lines, const std::string& text);

int CountLines(const std::vector<std::string>& lines, const std::string& text);

// The device object the next DX8Create loads is a recording one.
class cRecordingGfxOverride {
public:
    cRecordingGfxOverride() { Install(); }
    // (Again) the factory of the next DX8Create.
    void Install();
    ~cRecordingGfxOverride() { plat::SetGfxFactoryOverride(nullptr); }
    cRecordingGfxOverride(const cRecordingGfxOverride&) = delete;
    cRecordingGfxOverride& operator=(const cRecordingGfxOverride&) = delete;

    // Scripted before the device object exists.
    void FailNext(const std::string& call, plat::HRes result, int times = 1) {
        m_Failures.push_back({call, {result, times}});
    }
    void UseDesktop16() { m_bDesktop16 = true; }
    // Forgets the scripted failures and the desktop, for the next device object.
    void Reset() {
        m_Failures.clear();
        m_bDesktop16 = false;
        m_pGfx = nullptr;
    }

    // Valid while the device object lives (between DX8Create and DX8Destroy).
    plat::cRecordingGfx* Gfx() const { return m_pGfx; }
    plat::cRecordingDevice* Device() const { return m_pGfx ? m_pGfx->LastDevice() : nullptr; }
    std::vector<std::string> Calls() const { return m_pGfx ? m_pGfx->Log().Lines() : std::vector<std::string>(); }

private:
    plat::cRecordingGfx* m_pGfx = nullptr;
    bool m_bDesktop16 = false;
    std::vector<std::pair<std::string, std::pair<plat::HRes, int>>> m_Failures;
};

int CountCalls(const std::vector<std::string>& calls, const std::string& prefix);

// The platform layer on the fake host with the recording device, driven one
// pass at a time. The settings keep the window windowed unless a test writes
// its own before Start.
class cPlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Setup.m_pBackend = &m_Host; // every start begins from a fresh host
        m_Setup.m_bInitPaths = false;
        m_Setup.m_Identity = GetProductIdentity();
        m_Setup.m_Identity.m_sInstanceName = std::string("FairhavenTest.") + std::to_string(getpid()) + "." +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        WriteSettings("runWindowed = true\n");
    }
    void TearDown() override { qim::PlatformReleaseAll(); }

    void WriteSettings(const std::string& text) { m_Folders.WriteFile("app/conf/settings.lua", text); }
    void RemoveSettings() { std::remove((m_Folders.App() + "/conf/settings.lua").c_str()); }

    int StartCode() { return qim::PlatformStart(m_Setup); }
    void Start() { ASSERT_EQ(StartCode(), qim::kPlatformRunning); }

    // A focused screen, made once the engine core exists.
    cScreenDouble& FocusScreen(const std::string& name = "level") {
        cScreenDouble* screen = new cScreenDouble(name);
        qim::g_pGame->SetFocus(name);
        return *screen;
    }

    bool Pass() { return qim::MainLoopPass(); }
    bool MessageWaiting() {
        plat::MSG msg;
        return plat::PeekMessage(msg, plat::PM_NOREMOVE);
    }
    // Handles every message waiting now.
    void Settle() {
        for (int i = 0; i < 100 && MessageWaiting(); ++i)
            Pass();
    }
    // Advances the clock, then runs one pass.
    bool PassAfter(int64_t ms) {
        m_Host.AdvanceMs(ms);
        return Pass();
    }

    qim_test::cTempFolders m_Folders;
    plat::fake::cFakeHost m_Host;
    cRecordingGfxOverride m_Gfx;
    qim::cPlatformSetup m_Setup;
};

} // namespace qim_test
