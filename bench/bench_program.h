#pragma once

// The whole program as main.cpp wires it, on the fake host with the software
// device and the silent audio output, over the built data set, driven a
// frame at a time by a benchmark; it starts up to the first game's map.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/app_layer.h"
#include "app/game_ctrl_factory.h"
#include "app/product_identity.h"
#include "app/screen_factory.h"
#include "app/weather_hooks.h"
#include "app/window_function_factory.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "objects/objects_layer.h"
#include "platform/audio/audio_null.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "rules/rules_layer.h"
#include "scene/scene_layer.h"
#include "screens/main_wf.h"
#include "screens/screens_layer.h"

namespace qim_bench {

// A count option: 1 to 100000.
inline bool ParseCount(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 1 || value > 100000)
        return false;
    out = static_cast<int>(value);
    return true;
}

class cBenchProgram {
public:
    // `name` goes into the temporary folder's name, the instance name and the
    // RESULT line of a start that stopped short.
    cBenchProgram(const std::string& name, int frameMs) : m_sName(name), m_iFrameMs(frameMs) {}

    ~cBenchProgram() {
        if (m_bStarted)
            qim::PlatformReleaseAll();
        SetScreenFactory(nullptr);
        SetWindowFunctionFactory(nullptr);
        SetGameCtrlFactory(nullptr);
        SetWeatherHooks(nullptr);
        plat::SetGfxFactoryOverride(nullptr);
        plat::SetGfxConfig(plat::GfxConfig());
        plat::SetHostBackend(nullptr);
        if (!m_sFolder.empty())
            std::system(("rm -rf '" + m_sFolder + "'").c_str());
    }

    std::string Focused() const {
        const qim::cWidget* focused = qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr;
        return focused ? focused->GetName() : std::string();
    }

    void Frame() { Frame(m_iFrameMs); }

    void Frame(int milliseconds) {
        plat::MSG msg;
        for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
            qim::MainLoopPass();
        m_Host.AdvanceMs(milliseconds);
        for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
            qim::MainLoopPass();
        qim::MainLoopPass();
    }

    bool RunUntilFocused(const std::string& name, int frames) {
        for (int i = 0; i < frames && Focused() != name; ++i)
            Frame();
        return Focused() == name;
    }

    // Up to the first game's map; `beforeStart` runs once the device is
    // chosen (a benchmark's device proxy). False, said, where it stopped.
    bool StartToMap(const std::function<void()>& beforeStart = nullptr) {
        std::string pattern = "/tmp/fh-bench-" + m_sName + "-XXXXXX";
        if (!mkdtemp(&pattern[0]))
            return false;
        m_sFolder = pattern;
        qim::SetPathMacro(qim::PathMacro::StaticPath, FAIRHAVEN_BUILT_DATA);
        qim::SetPathMacro(qim::PathMacro::AppPath, m_sFolder);
        RegisterAppLayer();
        RegisterSceneLayer();
        RegisterObjectsLayer();
        RegisterRulesLayer();
        RegisterScreensLayer();
        plat::GfxConfig config;
        config.eBackend = plat::GfxBackend::Software;
        plat::SetGfxConfig(config);
        if (beforeStart)
            beforeStart();
        m_Host.SetScreen(1366, 768);
        m_Host.SetPreferredLanguage("en");
        m_Setup.m_pBackend = &m_Host;
        m_Setup.m_bInitPaths = false;
        m_Setup.m_fnCreateApplication = &CreateApplication;
        m_Setup.m_Identity = GetProductIdentity();
        m_Setup.m_Identity.m_sInstanceName = "FairhavenBench." + m_sName + "." + std::to_string(getpid());
        if (qim::PlatformStart(m_Setup) != qim::kPlatformRunning)
            return Say("the program did not start");
        m_bStarted = true;
        if (!RunUntilFocused("menu", 3000))
            return Say("no menu");
        for (int i = 0; i < 40; ++i)
            Frame();
        StartGameInMode(0);
        if (!RunUntilFocused("map", 100))
            return Say("no map");
        return true;
    }

    bool Say(const std::string& what) {
        std::printf("RESULT %s incomplete (%s)\n", m_sName.c_str(), what.c_str());
        return false;
    }

    const std::string& Folder() const { return m_sFolder; }

protected:
    plat::fake::cFakeHost m_Host;

private:
    plat::cScopedNullAudio m_Audio;
    qim::cPlatformSetup m_Setup;
    std::string m_sName;
    std::string m_sFolder;
    int m_iFrameMs;
    bool m_bStarted = false;
};

} // namespace qim_bench
